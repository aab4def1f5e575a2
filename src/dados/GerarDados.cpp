#include "dados/GerarDados.h"

#include <cmath>

#include "dados/TextosCampo.h"
#include "nfe/ConversaoNFe.h"
#include "nfe/NFe.h"
#include "nfe/SituacaoNFe.h"
#include "util/DateFormat.h"
#include "util/NumberFormat.h"

QString percentualST(Currency vICMSST, Currency qCom, double vUnTrib)
{
    const long double V = static_cast<long double>(vICMSST.raw());
    const long double divisor = static_cast<long double>(qCom.raw()) * static_cast<long double>(vUnTrib);
    // No quantity or no taxable unit value leaves nothing to relate the ST value to: no ST
    // reads as 0%, an ST value without a base shows no percentage at all.
    if (divisor == 0 || !std::isfinite(divisor))
        return V == 0 ? QStringLiteral("0%") : QString();
    const double p = static_cast<double>(V / divisor * 100);
    const long double t = std::truncl(static_cast<long double>(p) * 100);
    // A whole number of hundredths, from one to 10^12, is an amount: its exact digits are what
    // the general format writes of t / 100, without the work on the binary fraction.
    if (std::fabs(t) >= 1 && std::fabs(t) <= 1e12) {
        const Currency centesimos = Currency::fromRaw(static_cast<int64_t>(t) * (Currency::Scale / 100));
        return util::FloatToStr(centesimos) + QLatin1Char('%');
    }
    return util::FloatToStr(t / 100) + QLatin1Char('%');
}

namespace {

ItemGrade item(const TDetCollectionItem& det, bool regimeNormal)
{
    const TProd& Prod = det.Prod;
    const TICMS& ICMS = det.Imposto.ICMS;
    const TIPI& IPI = det.Imposto.IPI;
    ItemGrade i;
    i.codigo = texto8Bits(Prod.cProd, 20);
    i.ean = texto8Bits(Prod.cEAN, 20);
    i.descricao = texto8Bits(Prod.xProd, 60);
    i.ncm = Prod.NCM;
    i.cfop = Prod.CFOP;
    i.un = texto8Bits(Prod.uCom, 20);
    i.quantidade = Prod.qCom;
    i.valorunit = Currency::fromDouble(Prod.vUnCom);
    i.desconto = Prod.vDesc;
    i.totalprod = Prod.vProd;
    if (regimeNormal) {
        i.cst = texto8Bits(MembroParaCodigo(ICMS.CST), 3);
        i.icmsaliq = ICMS.pICMS;
        i.credicms = texto8Bits(percentualST(ICMS.vICMSST, Prod.qCom, Prod.vUnTrib), 20);
    } else {
        i.cst = texto8Bits(MembroParaCodigo(ICMS.CSOSN), 3);
        i.icmsaliq = ICMS.pCredSN;
        i.credicms = QStringLiteral("0%");
    }
    i.icmsbc = ICMS.vBC;
    i.icmsvalor = ICMS.vICMS;
    i.substbc = ICMS.vBCST;
    i.substvalor = ICMS.vICMSST;
    i.ipialiq = IPI.pIPI;
    i.ipivalor = IPI.vIPI;
    i.seguro = Prod.vSeg;
    i.outros = Prod.vOutro;
    i.frete = Prod.vFrete;
    if (const auto& t = det.Imposto.IBSCBS) {
        i.cstIbsCbs = t->CST;
        i.cClassTrib = t->cClassTrib;
        if (const auto& g = t->gIBSCBS) {
            i.baseIbsCbs = g->vBC;
            i.aliqIbsUf = g->gIBSUF.pIBSUF;
            // The state's and the municipality's parts, which vIBS repeats (and some issuers omit).
            i.valorIbs = g->gIBSUF.vIBSUF + g->gIBSMun.vIBSMun;
            i.aliqCbs = g->gCBS.pCBS;
            i.valorCbs = g->gCBS.vCBS;
        } else if (const auto& sn = t->gTribSN) {
            i.valorIbs = sn->vIBSSN;
            i.valorCbs = sn->vCBSSN;
        }
    }
    if (const auto& is = det.Imposto.IS)
        i.valorIs = is->vIS;
    return i;
}

} // namespace

void gerarItens(const TNFe& D, std::vector<ItemGrade>& itens)
{
    const bool regimeNormal = MembroParaCodigo(D.Emit.CRT) == QLatin1String("3");
    for (const auto& det : D.Det)
        itens.push_back(item(det, regimeNormal));
}

TextosCabecalho gerarCabecalho(const TNFe& D)
{
    TextosCabecalho c;
    c.chave = ChaveDoDocumento(D).mid(3);
    // The standing beside the title, as the batch decides it; an NFC-e says what it is.
    const QString modelo = D.Ide.modelo == 65 ? QStringLiteral("NFC-e") : QStringLiteral("NF-e");
    switch (situacaoDoDocumento(D)) {
    case SituacaoDocumento::Cancelada:
        c.situacao = modelo + QStringLiteral(" CANCELADA");
        break;
    case SituacaoDocumento::Denegada:
        c.situacao = modelo + QStringLiteral(" DENEGADA");
        break;
    case SituacaoDocumento::Homologacao:
        c.situacao = QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL");
        break;
    default:
        if (D.Ide.modelo == 65)
            c.situacao = modelo;
    }
    if (D.Ide.finNFe == fnNotaCredito || D.Ide.finNFe == fnNotaDebito)
        c.finalidade = TextoMembro(D.Ide.finNFe);
    c.emitente = D.Emit.xNome;
    c.destinatario = D.Dest.xNome;
    c.numero = QString::number(D.Ide.nNF);
    c.data = util::DateToStr(D.Ide.dEmi);
    c.observacao = D.InfAdic.infCpl;
    // A carta de correção changes what the invoice says: it comes first where the invoice's own
    // remarks are read.
    if (const TCartaCorrecao& cc = D.CartaCorrecao; cc.nSeqEvento > 0) {
        QString correcao = QStringLiteral("CARTA DE CORREÇÃO (%1ª").arg(cc.nSeqEvento);
        if (cc.dhEvento != 0)
            correcao += QStringLiteral(", ") + util::DateTimeToStr(cc.dhEvento);
        correcao += QStringLiteral("): ") + cc.xCorrecao;
        c.observacao = c.observacao.isEmpty() ? correcao : correcao + QStringLiteral("\n\n") + c.observacao;
    }
    const TICMSTot& tot = D.Total.ICMSTot;
    const Currency valores[] = {tot.vBC, tot.vICMS, tot.vBCST, tot.vST, tot.vDesc, tot.vProd,
                                tot.vFrete, tot.vSeg, tot.vOutro, tot.vIPI, tot.vNF};
    for (std::size_t i = 0; i < c.totais.size(); ++i)
        c.totais[i].texto = textoMoeda(valores[i]);
    const TTotal& total = D.Total;
    if (const auto& t = total.IBSCBSTot) {
        c.totaisReforma[0].texto = textoMoeda(t->gIBS ? t->gIBS->vIBS : Currency());
        c.totaisReforma[1].texto = textoMoeda(t->gCBS ? t->gCBS->vCBS : Currency());
    }
    if (total.ISTot)
        c.totaisReforma[2].texto = textoMoeda(total.ISTot->vIS);
    if (total.vNFTot)
        c.totaisReforma[3].texto = textoMoeda(*total.vNFTot);
    return c;
}
