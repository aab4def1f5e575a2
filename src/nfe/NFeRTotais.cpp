#include "nfe/NFe.h"
#include "nfe/NFeR.h"
#include "nfe/NFeRConversao.h"
#include "util/IntegerText.h"

void TNFeR::LerTotal()
{
    if (!Extrai(1, QStringLiteral("total")))
        return;
    TTotal& total = NFe.Total;
    if (Extrai(2, QStringLiteral("ICMSTot"))) {
        TICMSTot& t = total.ICMSTot;
        const struct {
            const char* tag;
            Currency TICMSTot::*campo;
        } campos[] = {
            {"vBC", &TICMSTot::vBC}, {"vICMS", &TICMSTot::vICMS}, {"vICMSDeson", &TICMSTot::vICMSDeson},
            {"vFCPUFDest", &TICMSTot::vFCPUFDest}, {"vICMSUFDest", &TICMSTot::vICMSUFDest},
            {"vICMSUFRemet", &TICMSTot::vICMSUFRemet}, {"vFCP", &TICMSTot::vFCP}, {"vBCST", &TICMSTot::vBCST},
            {"vST", &TICMSTot::vST}, {"vFCPST", &TICMSTot::vFCPST}, {"vFCPSTRet", &TICMSTot::vFCPSTRet},
            {"vProd", &TICMSTot::vProd}, {"vFrete", &TICMSTot::vFrete}, {"vSeg", &TICMSTot::vSeg},
            {"vDesc", &TICMSTot::vDesc}, {"vII", &TICMSTot::vII}, {"vIPI", &TICMSTot::vIPI},
            {"vIPIDevol", &TICMSTot::vIPIDevol}, {"vPIS", &TICMSTot::vPIS}, {"vCOFINS", &TICMSTot::vCOFINS},
            {"vOutro", &TICMSTot::vOutro}, {"vNF", &TICMSTot::vNF}, {"vTotTrib", &TICMSTot::vTotTrib},
        };
        for (const auto& c : campos)
            t.*c.campo = Moeda(QLatin1String(c.tag));
    }
    if (Extrai(2, QStringLiteral("ISSQNtot"))) {
        TISSQNtot& t = total.ISSQNtot;
        t.vServ = Moeda(QStringLiteral("vServ"));
        t.vBC = Moeda(QStringLiteral("vBC"));
        t.vISS = Moeda(QStringLiteral("vISS"));
        t.vPIS = Moeda(QStringLiteral("vPIS"));
        t.vCOFINS = Moeda(QStringLiteral("vCOFINS"));
        if (V3) {
            t.dCompet = Data(QStringLiteral("dCompet"));
            t.vDeducao = Moeda(QStringLiteral("vDeducao"));
            t.vOutro = Moeda(QStringLiteral("vOutro"));
            t.vDescIncond = Moeda(QStringLiteral("vDescIncond"));
            t.vDescCond = Moeda(QStringLiteral("vDescCond"));
            t.vISSRet = Moeda(QStringLiteral("vISSRet"));
            t.cRegTrib = Converte(CodigoParaRegTribISSQN, Texto(QStringLiteral("cRegTrib")));
        }
    }
    if (Extrai(2, QStringLiteral("retTrib"))) {
        TretTrib& t = total.retTrib;
        t.vRetPIS = Moeda(QStringLiteral("vRetPIS"));
        t.vRetCOFINS = Moeda(QStringLiteral("vRetCOFINS"));
        t.vRetCSLL = Moeda(QStringLiteral("vRetCSLL"));
        t.vBCIRRF = Moeda(QStringLiteral("vBCIRRF"));
        t.vIRRF = Moeda(QStringLiteral("vIRRF"));
        t.vBCRetPrev = Moeda(QStringLiteral("vBCRetPrev"));
        t.vRetPrev = Moeda(QStringLiteral("vRetPrev"));
    }
}

void TNFeR::LerTransp()
{
    if (!Extrai(1, QStringLiteral("transp")))
        return;
    TTransp& transp = NFe.Transp;
    transp.modFrete = Converte(CodigoParaModalidadeFrete, Texto(QStringLiteral("modFrete")));
    transp.vagao = Texto(QStringLiteral("vagao"));
    transp.balsa = Texto(QStringLiteral("balsa"));

    if (Extrai(2, QStringLiteral("transporta"))) {
        TTransporta& t = transp.Transporta;
        t.CNPJCPF = Leitor.rCampoCNPJCPF();
        t.xNome = Texto(QStringLiteral("xNome"));
        t.IE = Texto(QStringLiteral("IE"));
        t.xEnder = Texto(QStringLiteral("xEnder"));
        t.xMun = Texto(QStringLiteral("xMun"));
        t.UF = Texto(QStringLiteral("UF"));
    }
    if (Extrai(2, QStringLiteral("retTransp"))) {
        TretTransp& t = transp.retTransp;
        t.vServ = Moeda(QStringLiteral("vServ"));
        t.vBCRet = Moeda(QStringLiteral("vBCRet"));
        t.pICMSRet = Moeda(QStringLiteral("pICMSRet"));
        t.vICMSRet = Moeda(QStringLiteral("vICMSRet"));
        t.CFOP = TextoEsp(QStringLiteral("CFOP"));
        // Read as text and converted strictly: a missing municipality stops the load.
        t.cMunFG = util::StrToInt(Texto(QStringLiteral("cMunFG")));
    }
    if (Extrai(2, QStringLiteral("veicTransp"))) {
        TveicTransp& t = transp.veicTransp;
        t.placa = Texto(QStringLiteral("placa"));
        t.UF = Texto(QStringLiteral("UF"));
        t.RNTC = Texto(QStringLiteral("RNTC"));
    }

    transp.Reboque.Clear();
    for (int n = 1; Extrai(2, QStringLiteral("reboque"), n); ++n) {
        TreboqueCollectionItem& r = transp.Reboque.Add();
        r.placa = Texto(QStringLiteral("placa"));
        r.UF = Texto(QStringLiteral("UF"));
        r.RNTC = Texto(QStringLiteral("RNTC"));
    }

    transp.Vol.Clear();
    for (int n = 1; Extrai(2, QStringLiteral("vol"), n); ++n) {
        TVolCollectionItem& v = transp.Vol.Add();
        v.qVol = Inteiro(QStringLiteral("qVol"));
        v.esp = Texto(QStringLiteral("esp"));
        v.marca = Texto(QStringLiteral("marca"));
        v.nVol = Texto(QStringLiteral("nVol"));
        v.pesoL = Moeda(QStringLiteral("pesoL"), tcDe3);
        v.pesoB = Moeda(QStringLiteral("pesoB"), tcDe3);
        v.Lacres.Clear();
        for (int m = 1; Extrai(3, QStringLiteral("lacres"), m); ++m)
            v.Lacres.Add().nLacre = Texto(QStringLiteral("nLacre"));
    }
}

void TNFeR::LerCobr()
{
    if (!Extrai(1, QStringLiteral("cobr")))
        return;
    TCobr& cobr = NFe.Cobr;
    // fat and dup are searched in the whole document, not only inside cobr.
    if (Extrai(1, QStringLiteral("fat"))) {
        cobr.Fat.nFat = Texto(QStringLiteral("nFat"));
        cobr.Fat.vOrig = Moeda(QStringLiteral("vOrig"));
        cobr.Fat.vDesc = Moeda(QStringLiteral("vDesc"));
        cobr.Fat.vLiq = Moeda(QStringLiteral("vLiq"));
    }
    cobr.Dup.Clear();
    for (int n = 1; Extrai(1, QStringLiteral("dup"), n); ++n) {
        TDupCollectionItem& d = cobr.Dup.Add();
        d.nDup = Texto(QStringLiteral("nDup"));
        d.dVenc = Data(QStringLiteral("dVenc"));
        d.vDup = Moeda(QStringLiteral("vDup"));
    }
}

void TNFeR::LerPag()
{
    if (!V3)
        return;
    TpagCollection& pag = NFe.pag;
    pag.Clear();
    // In 4.00 the payment forms are detPag groups inside one pag; in 3.10 each is a pag group.
    QString repetido = QStringLiteral("pag");
    if (V4) {
        if (Extrai(1, QStringLiteral("pag")))
            pag.vTroco = Moeda(QStringLiteral("vTroco"));
        repetido = QStringLiteral("detPag");
    }
    for (int n = 1; Extrai(1, repetido, n); ++n) {
        TpagCollectionItem& p = pag.Add();
        p.tPag = Converte(CodigoParaFormaPagamento, Texto(QStringLiteral("tPag")));
        p.vPag = Moeda(QStringLiteral("vPag"));
        if (Extrai(2, QStringLiteral("card"))) {
            p.tpIntegra = Converte(CodigoParaTpIntegra, Texto(QStringLiteral("tpIntegra")));
            p.CNPJ = Texto(QStringLiteral("CNPJ"));
            p.tBand = Converte(CodigoParaBandeiraCartao, Texto(QStringLiteral("tBand")));
            p.cAut = Texto(QStringLiteral("cAut"));
        }
    }
}
