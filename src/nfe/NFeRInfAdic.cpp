#include "nfe/NFe.h"
#include "nfe/NFeR.h"
#include "nfe/NFeRConversao.h"
#include "util/IntegerText.h"

namespace {

template <class Colecao>
void lerObservacoes(Colecao& colecao, const QString& grupo, TLeitor& leitor)
{
    colecao.Clear();
    for (int n = 1; !leitor.rExtrai(2, grupo, QString(), n).isEmpty(); ++n) {
        auto& obs = colecao.Add();
        obs.xCampo = leitor.rAtributo(QStringLiteral("xCampo")).toString();
        obs.xTexto = leitor.rCampo(tcStr, QStringLiteral("xTexto")).toString();
    }
}

} // namespace

void TNFeR::LerInfAdic()
{
    if (!Extrai(1, QStringLiteral("infAdic")))
        return;
    TInfAdic& inf = NFe.InfAdic;
    inf.infAdFisco = Texto(QStringLiteral("infAdFisco"));
    inf.infCpl = Texto(QStringLiteral("infCpl"));
    lerObservacoes(inf.obsCont, QStringLiteral("obsCont"), Leitor);
    lerObservacoes(inf.obsFisco, QStringLiteral("obsFisco"), Leitor);
    inf.procRef.Clear();
    for (int n = 1; Extrai(2, QStringLiteral("procRef"), n); ++n) {
        TprocRefCollectionItem& p = inf.procRef.Add();
        p.nProc = Texto(QStringLiteral("nProc"));
        p.indProc = Converte(CodigoParaIndicadorProcesso, Texto(QStringLiteral("indProc")));
    }
}

void TNFeR::LerExporta()
{
    if (!Extrai(1, QStringLiteral("exporta")))
        return;
    // Both the 2.00 and the 3.10 tags are tried; whichever the document has is filled.
    TExporta& e = NFe.exporta;
    e.UFembarq = Texto(QStringLiteral("UFEmbarq"));
    e.xLocEmbarq = Texto(QStringLiteral("xLocEmbarq"));
    e.UFSaidaPais = Texto(QStringLiteral("UFSaidaPais"));
    e.xLocExporta = Texto(QStringLiteral("xLocExporta"));
    e.xLocDespacho = Texto(QStringLiteral("xLocDespacho"));
}

void TNFeR::LerCompra()
{
    if (!Extrai(1, QStringLiteral("compra")))
        return;
    TCompra& c = NFe.compra;
    c.xNEmp = Texto(QStringLiteral("xNEmp"));
    c.xPed = Texto(QStringLiteral("xPed"));
    c.xCont = Texto(QStringLiteral("xCont"));
}

void TNFeR::LerCana()
{
    if (!Extrai(1, QStringLiteral("cana")))
        return;
    TCana& cana = NFe.cana;
    cana.safra = Texto(QStringLiteral("safra"));
    cana.ref = Texto(QStringLiteral("ref"));
    cana.qTotMes = Decimal(QStringLiteral("qTotMes"), tcDe10);
    cana.qTotAnt = Decimal(QStringLiteral("qTotAnt"), tcDe10);
    cana.qTotGer = Decimal(QStringLiteral("qTotGer"), tcDe10);
    cana.vFor = Moeda(QStringLiteral("vFor"));
    cana.vTotDed = Moeda(QStringLiteral("vTotDed"));
    cana.vLiqFor = Moeda(QStringLiteral("vLiqFor"));

    cana.fordia.Clear();
    for (int n = 1; Extrai(2, QStringLiteral("forDia"), n); ++n) {
        TForDiaCollectionItem& f = cana.fordia.Add();
        // The day is an attribute converted strictly: a missing day stops the load.
        f.dia = util::StrToInt(Leitor.rAtributo(QStringLiteral("dia")).toString());
        f.qtde = Moeda(QStringLiteral("qtde"), tcDe10);
    }
    cana.deduc.Clear();
    for (int n = 1; Extrai(2, QStringLiteral("deduc"), n); ++n) {
        TDeducCollectionItem& d = cana.deduc.Add();
        d.xDed = Texto(QStringLiteral("xDed"));
        d.vDed = Moeda(QStringLiteral("vDed"));
    }
}

void TNFeR::LerInfNFeSupl()
{
    if (!Extrai(1, QStringLiteral("infNFeSupl")))
        return;
    TinfNFeSupl& supl = NFe.infNFeSupl;
    // The QR code address is often wrapped in a CDATA section; only its markers are dropped.
    QString qrCode = Texto(QStringLiteral("qrCode"));
    const qsizetype inicio = qrCode.indexOf(QLatin1String("<![CDATA["));
    if (inicio >= 0)
        qrCode.remove(inicio, 9);
    const qsizetype fim = qrCode.indexOf(QLatin1String("]]>"));
    if (fim >= 0)
        qrCode.remove(fim, 3);
    supl.qrCode = qrCode;
    supl.urlChave = Texto(QStringLiteral("urlChave"));
}
