/*
 * Fills NFe.Total, NFe.Transp, NFe.Cobr and NFe.pag from the XML. Extrai makes a group the current
 * one and the field calls read from it, so a method reads the group's own fields before it cuts a
 * subgroup. Level 2 groups are cut from the level 1 group, which lets a method try several of them
 * in turn without cutting the parent again. A missing total, transp or cobr leaves its target as
 * it was; V3 and V4 choose the parts that depend on the layout.
 */
#include "nfe/NFe.h"
#include "nfe/NFeR.h"
#include "nfe/NFeRIBSCBS.h"
#include "util/IntegerText.h"

void TNFeR::LerTotal()
{
    if (!Extrai(1, "total"))
        return;
    TTotal& total = NFe.Total;
    // Called while total is the current group. The level 2 cuts below need level 1 to hold total
    // still when this returns.
    LerTotaisIBSCBS(*this, total);
    if (Extrai(2, "ICMSTot")) {
        TICMSTot& t = total.ICMSTot;
        // Pairs each tag with the member it fills, so a new amount needs one row here besides its
        // declaration and its line in campos.
        const struct {
            NomeFixo tag;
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
        // The first row, for example, becomes t.vBC = Moeda("vBC"). A tag is thus tied to its
        // member by the row alone, not by the order of the members.
        for (const auto& c : campos)
            t.*c.campo = Moeda(c.tag);
    }
    if (Extrai(2, "ISSQNtot")) {
        TISSQNtot& t = total.ISSQNtot;
        t.vServ = Moeda("vServ");
        t.vBC = Moeda("vBC");
        t.vISS = Moeda("vISS");
        t.vPIS = Moeda("vPIS");
        t.vCOFINS = Moeda("vCOFINS");
        // When V3 is false these members are not touched and keep their defaults.
        if (V3) {
            t.dCompet = Data("dCompet");
            t.vDeducao = Moeda("vDeducao");
            t.vOutro = Moeda("vOutro");
            t.vDescIncond = Moeda("vDescIncond");
            t.vDescCond = Moeda("vDescCond");
            t.vISSRet = Moeda("vISSRet");
            Codigo(t.cRegTrib, "cRegTrib");
        }
    }
    if (Extrai(2, "retTrib")) {
        TretTrib& t = total.retTrib;
        t.vRetPIS = Moeda("vRetPIS");
        t.vRetCOFINS = Moeda("vRetCOFINS");
        t.vRetCSLL = Moeda("vRetCSLL");
        t.vBCIRRF = Moeda("vBCIRRF");
        t.vIRRF = Moeda("vIRRF");
        t.vBCRetPrev = Moeda("vBCRetPrev");
        t.vRetPrev = Moeda("vRetPrev");
    }
}

void TNFeR::LerTransp()
{
    if (!Extrai(1, "transp"))
        return;
    TTransp& transp = NFe.Transp;
    Codigo(transp.modFrete, "modFrete");
    // vagao and balsa are fields of transp itself, so they are read before transporta or another
    // subgroup becomes the current one.
    transp.vagao = Texto("vagao");
    transp.balsa = Texto("balsa");

    if (Extrai(2, "transporta")) {
        TTransporta& t = transp.Transporta;
        t.CNPJCPF = CNPJCPF();
        t.xNome = Texto("xNome");
        t.IE = Texto("IE");
        t.xEnder = Texto("xEnder");
        t.xMun = Texto("xMun");
        t.UF = Texto("UF");
    }
    if (Extrai(2, "retTransp")) {
        TretTransp& t = transp.retTransp;
        t.vServ = Moeda("vServ");
        t.vBCRet = Moeda("vBCRet");
        t.pICMSRet = Moeda("pICMSRet");
        t.vICMSRet = Moeda("vICMSRet");
        t.CFOP = TextoEsp("CFOP");
        // Read as text and converted strictly: a missing municipality stops the load.
        t.cMunFG = util::StrToInt(Texto("cMunFG"));
    }
    if (Extrai(2, "veicTransp")) {
        TveicTransp& t = transp.veicTransp;
        t.placa = Texto("placa");
        t.UF = Texto("UF");
        t.RNTC = Texto("RNTC");
    }

    transp.Reboque.Clear();
    for (int n = 1; Extrai(2, "reboque", n); ++n) {
        TreboqueCollectionItem& r = transp.Reboque.Add();
        r.placa = Texto("placa");
        r.UF = Texto("UF");
        r.RNTC = Texto("RNTC");
    }

    transp.Vol.Clear();
    for (int n = 1; Extrai(2, "vol", n); ++n) {
        TVolCollectionItem& v = transp.Vol.Add();
        v.qVol = Inteiro("qVol");
        v.esp = Texto("esp");
        v.marca = Texto("marca");
        v.nVol = Texto("nVol");
        v.pesoL = Moeda("pesoL", tcDe3);
        v.pesoB = Moeda("pesoB", tcDe3);
        v.Lacres.Clear();
        // The seals are counted inside their own volume, so m starts at 1 for each one. They come
        // after the volume's fields because every cut at level 3 changes the current group.
        for (int m = 1; Extrai(3, "lacres", m); ++m)
            v.Lacres.Add().nLacre = Texto("nLacre");
    }
}

void TNFeR::LerCobr()
{
    // cobr serves only as a condition: without it fat and dup are not looked for, and none of its
    // own fields is read.
    if (!Extrai(1, "cobr"))
        return;
    TCobr& cobr = NFe.Cobr;
    // fat and dup are searched in the whole document, not only inside cobr.
    if (Extrai(1, "fat")) {
        cobr.Fat.nFat = Texto("nFat");
        cobr.Fat.vOrig = Moeda("vOrig");
        cobr.Fat.vDesc = Moeda("vDesc");
        cobr.Fat.vLiq = Moeda("vLiq");
    }
    cobr.Dup.Clear();
    for (int n = 1; Extrai(1, "dup", n); ++n) {
        TDupCollectionItem& d = cobr.Dup.Add();
        d.nDup = Texto("nDup");
        d.dVenc = Data("dVenc");
        d.vDup = Moeda("vDup");
    }
}

void TNFeR::LerPag()
{
    // Returns before Clear, so for older layouts the list is left as it was.
    if (!V3)
        return;
    TpagCollection& pag = NFe.pag;
    pag.Clear();
    // In 4.00 the payment forms are detPag groups inside one pag; in 3.10 each is a pag group.
    NomeFixo repetido = "pag";
    if (V4) {
        // vTroco must be read before the loop, whose level 1 cuts put a detPag in the place of
        // pag.
        if (Extrai(1, "pag"))
            pag.vTroco = Moeda("vTroco");
        repetido = "detPag";
    }
    // Two pag groups in 3.10 give two entries; in 4.00 one pag with three detPag groups gives
    // three.
    for (int n = 1; Extrai(1, repetido, n); ++n) {
        TpagCollectionItem& p = pag.Add();
        Codigo(p.tPag, "tPag");
        p.vPag = Moeda("vPag");
        // The card group is cut from the payment at level 1. A payment without it keeps the
        // defaults in these four members.
        if (Extrai(2, "card")) {
            Codigo(p.tpIntegra, "tpIntegra");
            p.CNPJ = Texto("CNPJ");
            Codigo(p.tBand, "tBand");
            p.cAut = Texto("cAut");
        }
    }
}
