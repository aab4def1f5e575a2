/*
 * Turns item values into the texts of the printed item columns, following the switches in the
 * settings. Code and name pick one of two sources, while quantities and unit values go through
 * FormatarNumeroBR with either the configured mask or one built from a number of decimals. The
 * methods that take a commercial and a taxable figure build on the single-value ones and put the
 * taxable figure on a second line of the same text.
 */
#include "danfe/ConfiguracaoDANFE.h"

#include <cmath>

#include "danfe/FormatacaoDANFE.h"
#include "util/NumberFormat.h"

namespace {
const QString quebraDeLinha = QStringLiteral("\r\n");
}

QString TConfiguracaoDANFE::ManterCodigo(const QString& scEAN, const QString& scProd) const
{
    // Trimmed before the test, so an EAN of blanks counts as absent and the product code prints
    // instead.
    const QString ean = scEAN.trimmed();
    if (!ean.isEmpty() && UsaCodigoEanImpressao)
        return ean;
    return scProd.trimmed();
}

QString TConfiguracaoDANFE::ManterNomeImpresso(const QString& sXNome, const QString& sXFant) const
{
    if (ImprimeNomeFantasia && !sXFant.isEmpty())
        return sXFant;
    return sXNome;
}

QString TConfiguracaoDANFE::FormatQuantidade(double dValor, bool dForcarDecimais) const
{
    // With dForcarDecimais false, 3.0 leaves a fraction of 0 and prints as plain text with no
    // mask, while 3.5 leaves 0.5 and goes on to the formats below.
    const double fracao = dValor - std::trunc(dValor);
    if (fracao <= 0 && !dForcarDecimais)
        return util::FloatToStr(dValor);
    if (CasasDecimais.Formato == tdetMascara)
        return FormatarNumeroBR(CasasDecimais._Mask_qCom, dValor);
    return FormatarNumeroBR(MontarMascaraDecimais(CasasDecimais._qCom(), true), dValor);
}

QString TConfiguracaoDANFE::FormatValorUnitario(double dValor) const
{
    if (CasasDecimais.Formato == tdetMascara)
        return FormatarNumeroBR(CasasDecimais._Mask_vUnCom, dValor);
    return FormatarNumeroBR(MontarMascaraDecimais(CasasDecimais._vUnCom(), true), dValor);
}

QString TConfiguracaoDANFE::ManterUnidades(const QString& sUCom, const QString& sUTrib) const
{
    QString r = sUCom.trimmed();
    const QString trib = sUTrib.trimmed();
    if (!trib.isEmpty())
        r += quebraDeLinha + trib;
    return r;
}

QString TConfiguracaoDANFE::ManterQuantidades(double dQCom, double dQTrib) const
{
    QString r = FormatQuantidade(dQCom, true);
    // A taxable quantity of zero adds no line break, so the cell stays one line high.
    if (dQTrib > 0)
        r += quebraDeLinha + FormatQuantidade(dQTrib, true);
    return r;
}

QString TConfiguracaoDANFE::ManterValoresUnitarios(double dVCom, double dVTrib) const
{
    QString r = FormatValorUnitario(dVCom);
    if (dVTrib > 0)
        r += quebraDeLinha + FormatValorUnitario(dVTrib);
    return r;
}
