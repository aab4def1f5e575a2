#include "danfe/NFeDANFEClass.h"

#include <cmath>

#include "danfe/FormatacaoDANFE.h"
#include "danfe/LigacaoComponente.h"
#include "nfe/NFeException.h"
#include "util/NumberFormat.h"

namespace {
const QString quebraDeLinha = QStringLiteral("\r\n");
}

TNFeDANFEClass::TNFeDANFEClass()
    : FCasasDecimais(new TCasasDecimais)
    , FFonte(new TFonte)
{
}

TNFeDANFEClass::~TNFeDANFEClass()
{
    // A component must not keep pointing at a renderer that is gone.
    SetNFeComponent(nullptr);
    delete FFonte;
    delete FCasasDecimais;
}

void TNFeDANFEClass::NaoImplementado(const QString& operacao) const
{
    throw ENFeException(operacao + QStringLiteral(" não implementado em: ") + ClassName());
}

void TNFeDANFEClass::ImprimirDANFE(TNFe*) { NaoImplementado(QStringLiteral("Imprimir")); }
void TNFeDANFEClass::ImprimirDANFECancelado(TNFe*) { NaoImplementado(QStringLiteral("ImprimirCancelado")); }
void TNFeDANFEClass::ImprimirDANFEResumido(TNFe*) { NaoImplementado(QStringLiteral("ImprimirResumido")); }
void TNFeDANFEClass::ImprimirDANFEPDF(TNFe*) { NaoImplementado(QStringLiteral("ImprimirDANFEPDF")); }
void TNFeDANFEClass::ImprimirDANFEResumidoPDF(TNFe*) { NaoImplementado(QStringLiteral("ImprimirDANFEResumidoPDF")); }
void TNFeDANFEClass::ImprimirEVENTO(TNFe*) { NaoImplementado(QStringLiteral("Imprimir")); }
void TNFeDANFEClass::ImprimirEVENTOPDF(TNFe*) { NaoImplementado(QStringLiteral("ImprimirPDF")); }
void TNFeDANFEClass::ImprimirINUTILIZACAO(TNFe*) { NaoImplementado(QStringLiteral("Imprimir")); }
void TNFeDANFEClass::ImprimirINUTILIZACAOPDF(TNFe*) { NaoImplementado(QStringLiteral("ImprimirPDF")); }

void TNFeDANFEClass::SetNFeComponent(TNFeComponent* componente)
{
    if (componente == FNFeComponent)
        return;
    TNFeComponent* antigo = FNFeComponent;
    FNFeComponent = componente;
    if (antigo && danfe_ligacao::DANFEDo(antigo) == this)
        danfe_ligacao::LigarDANFE(antigo, nullptr);
    if (componente && danfe_ligacao::DANFEDo(componente) != this)
        danfe_ligacao::LigarDANFE(componente, this);
}

QString TNFeDANFEClass::GetPathPDF() const
{
    if (FPathPDF.trimmed().isEmpty())
        return QString();
    if (FPathPDF.endsWith(QLatin1Char('/')))
        return FPathPDF;
    return FPathPDF + QLatin1Char('/');
}

void TNFeDANFEClass::SetPathPDF(const QString& valor)
{
    if (valor.trimmed().isEmpty())
        return;
    FPathPDF = valor.endsWith(QLatin1Char('/')) ? valor : valor + QLatin1Char('/');
}

QString TNFeDANFEClass::ManterCodigo(const QString& scEAN, const QString& scProd) const
{
    const QString ean = scEAN.trimmed();
    if (!ean.isEmpty() && UsaCodigoEanImpressao)
        return ean;
    return scProd.trimmed();
}

QString TNFeDANFEClass::ManterNomeImpresso(const QString& sXNome, const QString& sXFant) const
{
    if (ImprimeNomeFantasia && !sXFant.isEmpty())
        return sXFant;
    return sXNome;
}

QString TNFeDANFEClass::FormatQuantidade(double dValor, bool dForcarDecimais) const
{
    const double fracao = dValor - std::trunc(dValor);
    if (fracao <= 0 && !dForcarDecimais)
        return util::FloatToStr(dValor);
    if (CasasDecimais().Formato == tdetMascara)
        return FormatarNumeroBR(CasasDecimais()._Mask_qCom, dValor);
    return FormatarNumeroBR(MontarMascaraDecimais(CasasDecimais()._qCom(), true), dValor);
}

QString TNFeDANFEClass::FormatValorUnitario(double dValor) const
{
    if (CasasDecimais().Formato == tdetMascara)
        return FormatarNumeroBR(CasasDecimais()._Mask_vUnCom, dValor);
    return FormatarNumeroBR(MontarMascaraDecimais(CasasDecimais()._vUnCom(), true), dValor);
}

QString TNFeDANFEClass::ManterUnidades(const QString& sUCom, const QString& sUTrib) const
{
    QString r = sUCom.trimmed();
    const QString trib = sUTrib.trimmed();
    if (!trib.isEmpty())
        r += quebraDeLinha + trib;
    return r;
}

QString TNFeDANFEClass::ManterQuantidades(double dQCom, double dQTrib) const
{
    QString r = FormatQuantidade(dQCom, true);
    if (dQTrib > 0)
        r += quebraDeLinha + FormatQuantidade(dQTrib, true);
    return r;
}

QString TNFeDANFEClass::ManterValoresUnitarios(double dVCom, double dVTrib) const
{
    QString r = FormatValorUnitario(dVCom);
    if (dVTrib > 0)
        r += quebraDeLinha + FormatValorUnitario(dVTrib);
    return r;
}
