/*
 * Fills the item table from one NF-e document and returns its header and totals as ready-made
 * texts. GerarDados appends and posts one record per item through gravarItem, with the issuer's
 * tax regime deciding which ICMS fields are read, then builds the header texts. Nothing here
 * empties the table, so records already in it stay ahead of the new ones.
 */
#include "app/dados/GerarDados.h"

#include <cmath>

#include "app/dados/TabelaMemoria.h"
#include "nfe/ConversaoNFe.h"
#include "nfe/NFe.h"
#include "nfe/NFeNotasFiscais.h"
#include "nfe/SituacaoNFe.h"
#include "util/DateFormat.h"
#include "util/IntegerText.h"
#include "util/NumberFormat.h"

// Both raw values carry the same scale, so it cancels and the quotient is the ST value over
// quantity times unit value. An ST of 1 on 3 units at 7 gives 1 / 21, or 4.7619...%; times 100 and
// cut that is 476, shown as 4.76 with the decimal separator in force.
QString percentualST(Currency vICMSST, Currency qCom, double vUnTrib)
{
    const long double V = static_cast<long double>(vICMSST.raw());
    const long double divisor = static_cast<long double>(qCom.raw()) * static_cast<long double>(vUnTrib);
    // No quantity or no taxable unit value leaves nothing to relate the ST value to: no ST
    // reads as 0%, an ST value without a base shows no percentage at all.
    if (divisor == 0 || !std::isfinite(divisor))
        return V == 0 ? QStringLiteral("0%") : QString();
    const double p = static_cast<double>(V / divisor * 100);
    // Cut, not rounded. p is already a double, so a quotient a hair below 4.75 in a wider type has
    // become 4.75 by now and keeps its last hundredth.
    const long double t = std::truncl(static_cast<long double>(p) * 100);
    return util::FloatToStr(t / 100) + QLatin1Char('%');
}

namespace {

QString textoTotal(Currency valor) { return QStringLiteral("R$ ") + util::FormatFloat(QStringLiteral("#0.00"), valor.toExtended()); }

void gravarItem(TTabelaMemoria& t, const TDetCollectionItem& item, bool regimeNormal)
{
    const TProd& Prod = item.Prod;
    const TICMS& ICMS = item.Imposto.ICMS;
    const TIPI& IPI = item.Imposto.IPI;
    t.Append();
    t.FieldByName(QStringLiteral("codigo")).SetAsString(Prod.cProd);
    t.FieldByName(QStringLiteral("ean")).SetAsString(Prod.cEAN);
    t.FieldByName(QStringLiteral("descricao")).SetAsString(Prod.xProd);
    t.FieldByName(QStringLiteral("ncm")).SetAsInteger(util::StrToInt(Prod.NCM));
    t.FieldByName(QStringLiteral("cfop")).SetAsInteger(util::StrToInt(Prod.CFOP));
    t.FieldByName(QStringLiteral("un")).SetAsString(Prod.uCom);
    t.FieldByName(QStringLiteral("quantidade")).SetAsCurrency(Prod.qCom);
    t.FieldByName(QStringLiteral("valorunit")).SetAsCurrency(Currency::fromDouble(Prod.vUnCom));
    t.FieldByName(QStringLiteral("desconto")).SetAsCurrency(Prod.vDesc);
    t.FieldByName(QStringLiteral("totalprod")).SetAsCurrency(Prod.vProd);
    if (regimeNormal) {
        t.FieldByName(QStringLiteral("cst")).SetAsString(CSTIcmsParaCodigo(ICMS.CST));
        t.FieldByName(QStringLiteral("icmsaliq")).SetAsCurrency(ICMS.pICMS);
    } else {
        // The cst field of the item table holds text, so the integer ends up as its decimal
        // digits: 102 is stored as "102".
        t.FieldByName(QStringLiteral("cst")).SetAsInteger(util::StrToInt(CSOSNIcmsParaCodigo(ICMS.CSOSN)));
        t.FieldByName(QStringLiteral("icmsaliq")).SetAsCurrency(ICMS.pCredSN);
    }
    t.FieldByName(QStringLiteral("icmsbc")).SetAsCurrency(ICMS.vBC);
    t.FieldByName(QStringLiteral("icmsvalor")).SetAsCurrency(ICMS.vICMS);
    t.FieldByName(QStringLiteral("substbc")).SetAsCurrency(ICMS.vBCST);
    t.FieldByName(QStringLiteral("substvalor")).SetAsCurrency(ICMS.vICMSST);
    t.FieldByName(QStringLiteral("credicms"))
        .SetAsString(regimeNormal ? percentualST(ICMS.vICMSST, Prod.qCom, Prod.vUnTrib) : QStringLiteral("0%"));
    t.FieldByName(QStringLiteral("ipialiq")).SetAsCurrency(IPI.pIPI);
    t.FieldByName(QStringLiteral("ipivalor")).SetAsCurrency(IPI.vIPI);
    t.FieldByName(QStringLiteral("seguro")).SetAsCurrency(Prod.vSeg);
    t.FieldByName(QStringLiteral("outros")).SetAsCurrency(Prod.vOutro);
    t.FieldByName(QStringLiteral("frete")).SetAsCurrency(Prod.vFrete);
    t.Post();
}

} // namespace

TextosCabecalho GerarDados(const TNFe& D, TTabelaMemoria& cds_prod)
{
    // CRT 3 is the normal regime of the NF-e layout; every other code takes the CSOSN branch for
    // all items.
    const bool regimeNormal = CRTParaCodigo(D.Emit.CRT) == QLatin1String("3");
    for (const auto& item : D.Det)
        gravarItem(cds_prod, item, regimeNormal);

    TextosCabecalho c;
    c.chave = ChaveDoDocumento(D).mid(3);
    if (D.Cancelamento.Cancelada)
        c.situacao = QStringLiteral("NF-e CANCELADA");
    c.emitente = D.Emit.xNome;
    c.destinatario = D.Dest.xNome;
    c.numero = QString::number(D.Ide.nNF);
    c.data = util::DateToStr(D.Ide.dEmi);
    c.observacao = D.InfAdic.infCpl;
    const TICMSTot& tot = D.Total.ICMSTot;
    // Matched to c.totais by position alone, so the order must be that of the labels in
    // TextosCabecalho: index 4 is vDesc for lbl_desc, index 10 is vNF for lbl_total_nota. A label
    // added there needs its value here, or the loop reads past the end.
    const Currency valores[] = {tot.vBC, tot.vICMS, tot.vBCST, tot.vST, tot.vDesc, tot.vProd,
                                tot.vFrete, tot.vSeg, tot.vOutro, tot.vIPI, tot.vNF};
    for (std::size_t i = 0; i < c.totais.size(); ++i)
        c.totais[i].texto = textoTotal(valores[i]);
    // Each Append moved the table to its new record, so without this the last item would stay
    // current.
    cds_prod.First();
    return c;
}

TextosCabecalho GerarDados(TNotasFiscais& notas, TTabelaMemoria& cds_prod)
{
    return GerarDados(notas.GetItem(0).NFe, cds_prod);
}
