/*
 * Fills the invoice's additional information, export, purchase, cane and QR code data from the
 * XML. Each method cuts its level 1 group and, if there is none, returns with the target as it
 * was, lists included. The field calls read from the group cut last, so a method takes the group's
 * own fields before its loops cut level 2 groups.
 */
#include "nfe/NFe.h"
#include "nfe/NFeR.h"
#include "util/IntegerText.h"

namespace {

template <class Colecao>
void lerObservacoes(Colecao& colecao, NomeFixo grupo, CamposDoGrupo& c, TLeitor& leitor)
{
    colecao.Clear();
    // Groups are counted from 1 until one is not found: two obsCont groups give two entries, and n
    // = 3 ends the loop.
    for (int n = 1; c.Extrai(2, grupo, n); ++n) {
        auto& obs = colecao.Add();
        // xCampo is an attribute and comes from the reader, while xTexto is an element read
        // through c; both rely on the group that Extrai has just cut.
        obs.xCampo = leitor.rAtributo(QStringLiteral("xCampo"));
        obs.xTexto = c.Texto("xTexto");
    }
}

} // namespace

void TNFeR::LerInfAdic()
{
    if (!Extrai(1, "infAdic"))
        return;
    TInfAdic& inf = NFe.InfAdic;
    inf.infAdFisco = Texto("infAdFisco");
    inf.infCpl = Texto("infCpl");
    lerObservacoes(inf.obsCont, "obsCont", *this, Leitor);
    lerObservacoes(inf.obsFisco, "obsFisco", *this, Leitor);
    inf.procRef.Clear();
    for (int n = 1; Extrai(2, "procRef", n); ++n) {
        TprocRefCollectionItem& p = inf.procRef.Add();
        p.nProc = Texto("nProc");
        Codigo(p.indProc, "indProc");
    }
}

void TNFeR::LerExporta()
{
    if (!Extrai(1, "exporta"))
        return;
    // Both the 2.00 and the 3.10 tags are tried; whichever the document has is filled.
    TExporta& e = NFe.exporta;
    e.UFembarq = Texto("UFEmbarq");
    e.xLocEmbarq = Texto("xLocEmbarq");
    e.UFSaidaPais = Texto("UFSaidaPais");
    e.xLocExporta = Texto("xLocExporta");
    e.xLocDespacho = Texto("xLocDespacho");
}

void TNFeR::LerCompra()
{
    if (!Extrai(1, "compra"))
        return;
    TCompra& c = NFe.compra;
    c.xNEmp = Texto("xNEmp");
    c.xPed = Texto("xPed");
    c.xCont = Texto("xCont");
}

void TNFeR::LerCana()
{
    if (!Extrai(1, "cana"))
        return;
    TCana& cana = NFe.cana;
    cana.safra = Texto("safra");
    cana.ref = Texto("ref");
    cana.qTotMes = Decimal("qTotMes", tcDe10);
    cana.qTotAnt = Decimal("qTotAnt", tcDe10);
    cana.qTotGer = Decimal("qTotGer", tcDe10);
    cana.vFor = Moeda("vFor");
    cana.vTotDed = Moeda("vTotDed");
    cana.vLiqFor = Moeda("vLiqFor");

    cana.fordia.Clear();
    for (int n = 1; Extrai(2, "forDia", n); ++n) {
        TForDiaCollectionItem& f = cana.fordia.Add();
        // The day is an attribute converted strictly: a missing day stops the load.
        f.dia = util::StrToInt(Leitor.rAtributo(QStringLiteral("dia")));
        f.qtde = Moeda("qtde", tcDe10);
    }
    cana.deduc.Clear();
    for (int n = 1; Extrai(2, "deduc", n); ++n) {
        TDeducCollectionItem& d = cana.deduc.Add();
        d.xDed = Texto("xDed");
        d.vDed = Moeda("vDed");
    }
}

void TNFeR::LerInfNFeSupl()
{
    if (!Extrai(1, "infNFeSupl"))
        return;
    TinfNFeSupl& supl = NFe.infNFeSupl;
    // The QR code address is often wrapped in a CDATA section; only its markers are dropped.
    QString qrCode = Texto("qrCode");
    const qsizetype inicio = qrCode.indexOf(QLatin1String("<![CDATA["));
    if (inicio >= 0)
        qrCode.remove(inicio, 9);
    // Searched after the first removal, which shortens the text by 9: in a wrapped «abc» the end
    // marker is then at 3, and removing 3 characters leaves abc. Either marker may be missing on
    // its own.
    const qsizetype fim = qrCode.indexOf(QLatin1String("]]>"));
    if (fim >= 0)
        qrCode.remove(fim, 3);
    supl.qrCode = qrCode;
    supl.urlChave = Texto("urlChave");
}
