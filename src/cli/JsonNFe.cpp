#include "cli/JsonNFe.h"

#include "cli/JsonNFeItens.h"
#include "nfe/NFe.h"

namespace {

// A collection as an array of objects, each written by `escreverItem`.
template <class Colecao, class Escritor>
void escreverLista(JsonWriter& j, const char* nome, const Colecao& colecao, Escritor escreverItem)
{
    j.key(nome);
    j.beginArray();
    for (const auto& item : colecao) {
        j.beginObject();
        escreverItem(item);
        j.endObject();
    }
    j.endArray();
}

void escreverInfNFe(JsonWriter& j, const TInfNFe& i)
{
    j.key("infNFe");
    j.beginObject();
    j.field("ID", i.ID);
    if (!i.IDArquivo.isEmpty())
        j.field("IDArquivo", i.IDArquivo);
    j.field("Versao", i.Versao());
    j.field("VersaoStr", i.VersaoStr());
    j.endObject();
}

void escreverIde(JsonWriter& j, const TIde& i)
{
    j.key("Ide");
    j.beginObject();
    j.field("cUF", i.cUF);
    j.field("cNF", i.cNF);
    j.field("natOp", i.natOp);
    j.field("indPag", NomeMembro(i.indPag));
    j.field("modelo", i.modelo);
    j.field("serie", i.serie);
    j.field("nNF", i.nNF);
    j.fieldDate("dEmi", i.dEmi);
    j.fieldDate("dSaiEnt", i.dSaiEnt);
    j.fieldDate("hSaiEnt", i.hSaiEnt);
    j.field("tpNF", NomeMembro(i.tpNF));
    j.field("idDest", NomeMembro(i.idDest));
    j.field("cMunFG", i.cMunFG);
    escreverLista(j, "NFref", i.NFref, [&](const TNFrefCollectionItem& r) {
        j.field("refNFe", r.refNFe);
        j.field("refCTe", r.refCTe);
        j.key("RefNF");
        j.beginObject();
        j.field("cUF", r.RefNF.cUF);
        j.field("AAMM", r.RefNF.AAMM);
        j.field("CNPJ", r.RefNF.CNPJ);
        j.field("modelo", r.RefNF.modelo);
        j.field("serie", r.RefNF.serie);
        j.field("nNF", r.RefNF.nNF);
        j.endObject();
        j.key("RefECF");
        j.beginObject();
        j.field("modelo", NomeMembro(r.RefECF.modelo));
        j.field("nECF", r.RefECF.nECF);
        j.field("nCOO", r.RefECF.nCOO);
        j.endObject();
        j.key("RefNFP");
        j.beginObject();
        j.field("cUF", r.RefNFP.cUF);
        j.field("AAMM", r.RefNFP.AAMM);
        j.field("CNPJCPF", r.RefNFP.CNPJCPF);
        j.field("IE", r.RefNFP.IE);
        j.field("modelo", r.RefNFP.modelo);
        j.field("serie", r.RefNFP.serie);
        j.field("nNF", r.RefNFP.nNF);
        j.endObject();
    });
    j.field("tpImp", NomeMembro(i.tpImp));
    j.field("tpEmis", NomeMembro(i.tpEmis));
    j.field("cDV", i.cDV);
    j.field("tpAmb", NomeMembro(i.tpAmb));
    j.field("finNFe", NomeMembro(i.finNFe));
    j.field("indFinal", NomeMembro(i.indFinal));
    j.field("indPres", NomeMembro(i.indPres));
    j.field("procEmi", NomeMembro(i.procEmi));
    j.field("verProc", i.verProc);
    j.fieldDate("dhCont", i.dhCont);
    j.field("xJust", i.xJust);
    j.endObject();
}

void escreverEndereco(JsonWriter& j, const char* nome, const TEndereco& e)
{
    j.key(nome);
    j.beginObject();
    j.field("xLgr", e.xLgr);
    j.field("nro", e.nro);
    j.field("xCpl", e.xCpl);
    j.field("xBairro", e.xBairro);
    j.field("cMun", e.cMun);
    j.field("xMun", e.xMun);
    j.field("UF", e.UF);
    j.field("CEP", e.CEP);
    j.field("cPais", e.cPais);
    j.field("xPais", e.xPais);
    j.field("fone", e.fone);
    j.endObject();
}

void escreverEmit(JsonWriter& j, const TEmit& e)
{
    j.key("Emit");
    j.beginObject();
    j.field("CNPJCPF", e.CNPJCPF);
    j.field("xNome", e.xNome);
    j.field("xFant", e.xFant);
    escreverEndereco(j, "EnderEmit", e.EnderEmit);
    j.field("IE", e.IE);
    j.field("IEST", e.IEST);
    j.field("IM", e.IM);
    j.field("CNAE", e.CNAE);
    j.field("CRT", NomeMembro(e.CRT));
    j.endObject();
}

void escreverAvulsa(JsonWriter& j, const TAvulsa& a)
{
    j.key("Avulsa");
    j.beginObject();
    j.field("CNPJ", a.CNPJ);
    j.field("xOrgao", a.xOrgao);
    j.field("matr", a.matr);
    j.field("xAgente", a.xAgente);
    j.field("fone", a.fone);
    j.field("UF", a.UF);
    j.field("nDAR", a.nDAR);
    j.fieldDate("dEmi", a.dEmi);
    j.field("vDAR", a.vDAR);
    j.field("repEmi", a.repEmi);
    j.fieldDate("dPag", a.dPag);
    j.endObject();
}

void escreverDest(JsonWriter& j, const TDest& d)
{
    j.key("Dest");
    j.beginObject();
    j.field("CNPJCPF", d.CNPJCPF);
    j.field("idEstrangeiro", d.idEstrangeiro);
    j.field("xNome", d.xNome);
    escreverEndereco(j, "EnderDest", d.EnderDest);
    j.field("indIEDest", NomeMembro(d.indIEDest));
    j.field("IE", d.IE);
    j.field("ISUF", d.ISUF);
    j.field("IM", d.IM);
    j.field("Email", d.Email);
    j.endObject();
}

void escreverLocal(JsonWriter& j, const char* nome, const TLocal& l)
{
    j.key(nome);
    j.beginObject();
    j.field("CNPJCPF", l.CNPJCPF);
    j.field("xLgr", l.xLgr);
    j.field("nro", l.nro);
    j.field("xCpl", l.xCpl);
    j.field("xBairro", l.xBairro);
    j.field("cMun", l.cMun);
    j.field("xMun", l.xMun);
    j.field("UF", l.UF);
    j.endObject();
}

void escreverTotal(JsonWriter& j, const TTotal& t)
{
    j.key("Total");
    j.beginObject();
    const TICMSTot& i = t.ICMSTot;
    j.key("ICMSTot");
    j.beginObject();
    j.field("vBC", i.vBC);
    j.field("vICMS", i.vICMS);
    j.field("vICMSDeson", i.vICMSDeson);
    j.field("vFCPUFDest", i.vFCPUFDest);
    j.field("vICMSUFDest", i.vICMSUFDest);
    j.field("vICMSUFRemet", i.vICMSUFRemet);
    j.field("vFCP", i.vFCP);
    j.field("vBCST", i.vBCST);
    j.field("vST", i.vST);
    j.field("vFCPST", i.vFCPST);
    j.field("vFCPSTRet", i.vFCPSTRet);
    j.field("vProd", i.vProd);
    j.field("vFrete", i.vFrete);
    j.field("vSeg", i.vSeg);
    j.field("vDesc", i.vDesc);
    j.field("vII", i.vII);
    j.field("vIPI", i.vIPI);
    j.field("vIPIDevol", i.vIPIDevol);
    j.field("vPIS", i.vPIS);
    j.field("vCOFINS", i.vCOFINS);
    j.field("vOutro", i.vOutro);
    j.field("vNF", i.vNF);
    j.field("vTotTrib", i.vTotTrib);
    j.endObject();

    const TISSQNtot& s = t.ISSQNtot;
    j.key("ISSQNtot");
    j.beginObject();
    j.field("vServ", s.vServ);
    j.field("vBC", s.vBC);
    j.field("vISS", s.vISS);
    j.field("vPIS", s.vPIS);
    j.field("vCOFINS", s.vCOFINS);
    j.fieldDate("dCompet", s.dCompet);
    j.field("vDeducao", s.vDeducao);
    j.field("vOutro", s.vOutro);
    j.field("vDescIncond", s.vDescIncond);
    j.field("vDescCond", s.vDescCond);
    j.field("vISSRet", s.vISSRet);
    j.field("cRegTrib", NomeMembro(s.cRegTrib));
    j.endObject();

    const TretTrib& r = t.retTrib;
    j.key("retTrib");
    j.beginObject();
    j.field("vRetPIS", r.vRetPIS);
    j.field("vRetCOFINS", r.vRetCOFINS);
    j.field("vRetCSLL", r.vRetCSLL);
    j.field("vBCIRRF", r.vBCIRRF);
    j.field("vIRRF", r.vIRRF);
    j.field("vBCRetPrev", r.vBCRetPrev);
    j.field("vRetPrev", r.vRetPrev);
    j.endObject();
    j.endObject();
}

void escreverTransp(JsonWriter& j, const TTransp& t)
{
    j.key("Transp");
    j.beginObject();
    j.field("modFrete", NomeMembro(t.modFrete));
    j.key("Transporta");
    j.beginObject();
    j.field("CNPJCPF", t.Transporta.CNPJCPF);
    j.field("xNome", t.Transporta.xNome);
    j.field("IE", t.Transporta.IE);
    j.field("xEnder", t.Transporta.xEnder);
    j.field("xMun", t.Transporta.xMun);
    j.field("UF", t.Transporta.UF);
    j.endObject();
    j.key("retTransp");
    j.beginObject();
    j.field("vServ", t.retTransp.vServ);
    j.field("vBCRet", t.retTransp.vBCRet);
    j.field("pICMSRet", t.retTransp.pICMSRet);
    j.field("vICMSRet", t.retTransp.vICMSRet);
    j.field("CFOP", t.retTransp.CFOP);
    j.field("cMunFG", t.retTransp.cMunFG);
    j.endObject();
    j.key("veicTransp");
    j.beginObject();
    j.field("placa", t.veicTransp.placa);
    j.field("UF", t.veicTransp.UF);
    j.field("RNTC", t.veicTransp.RNTC);
    j.endObject();
    escreverLista(j, "Vol", t.Vol, [&](const TVolCollectionItem& v) {
        j.field("qVol", v.qVol);
        j.field("esp", v.esp);
        j.field("marca", v.marca);
        j.field("nVol", v.nVol);
        j.field("pesoL", v.pesoL);
        j.field("pesoB", v.pesoB);
        escreverLista(j, "Lacres", v.Lacres, [&](const TLacresCollectionItem& l) { j.field("nLacre", l.nLacre); });
    });
    escreverLista(j, "Reboque", t.Reboque, [&](const TreboqueCollectionItem& r) {
        j.field("placa", r.placa);
        j.field("UF", r.UF);
        j.field("RNTC", r.RNTC);
    });
    j.field("vagao", t.vagao);
    j.field("balsa", t.balsa);
    j.endObject();
}

void escreverCobr(JsonWriter& j, const TCobr& c)
{
    j.key("Cobr");
    j.beginObject();
    j.key("Fat");
    j.beginObject();
    j.field("nFat", c.Fat.nFat);
    j.field("vOrig", c.Fat.vOrig);
    j.field("vDesc", c.Fat.vDesc);
    j.field("vLiq", c.Fat.vLiq);
    j.endObject();
    escreverLista(j, "Dup", c.Dup, [&](const TDupCollectionItem& d) {
        j.field("nDup", d.nDup);
        j.fieldDate("dVenc", d.dVenc);
        j.field("vDup", d.vDup);
    });
    j.endObject();
}

// The payment collection carries a field of its own besides its items.
void escreverPag(JsonWriter& j, const TpagCollection& pag)
{
    j.key("pag");
    j.beginObject();
    j.field("vTroco", pag.vTroco);
    escreverLista(j, "Items", pag, [&](const TpagCollectionItem& p) {
        j.field("tPag", NomeMembro(p.tPag));
        j.field("vPag", p.vPag);
        j.field("tpIntegra", NomeMembro(p.tpIntegra));
        j.field("CNPJ", p.CNPJ);
        j.field("tBand", NomeMembro(p.tBand));
        j.field("cAut", p.cAut);
    });
    j.endObject();
}

void escreverInfAdic(JsonWriter& j, const TInfAdic& i)
{
    j.key("InfAdic");
    j.beginObject();
    j.field("infAdFisco", i.infAdFisco);
    j.field("infCpl", i.infCpl);
    escreverLista(j, "obsCont", i.obsCont, [&](const TobsContCollectionItem& o) {
        j.field("xCampo", o.xCampo);
        j.field("xTexto", o.xTexto);
    });
    escreverLista(j, "obsFisco", i.obsFisco, [&](const TobsFiscoCollectionItem& o) {
        j.field("xCampo", o.xCampo);
        j.field("xTexto", o.xTexto);
    });
    escreverLista(j, "procRef", i.procRef, [&](const TprocRefCollectionItem& p) {
        j.field("nProc", p.nProc);
        j.field("indProc", NomeMembro(p.indProc));
    });
    j.endObject();
}

void escreverExportaCompra(JsonWriter& j, const TExporta& e, const TCompra& c)
{
    j.key("exporta");
    j.beginObject();
    j.field("UFembarq", e.UFembarq);
    j.field("xLocEmbarq", e.xLocEmbarq);
    j.field("UFSaidaPais", e.UFSaidaPais);
    j.field("xLocExporta", e.xLocExporta);
    j.field("xLocDespacho", e.xLocDespacho);
    j.endObject();
    j.key("compra");
    j.beginObject();
    j.field("xNEmp", c.xNEmp);
    j.field("xPed", c.xPed);
    j.field("xCont", c.xCont);
    j.endObject();
}

void escreverCana(JsonWriter& j, const TCana& c)
{
    j.key("cana");
    j.beginObject();
    j.field("safra", c.safra);
    j.field("ref", c.ref);
    escreverLista(j, "fordia", c.fordia, [&](const TForDiaCollectionItem& f) {
        j.field("dia", f.dia);
        j.field("qtde", f.qtde);
    });
    j.field("qTotMes", c.qTotMes);
    j.field("qTotAnt", c.qTotAnt);
    j.field("qTotGer", c.qTotGer);
    escreverLista(j, "deduc", c.deduc, [&](const TDeducCollectionItem& d) {
        j.field("xDed", d.xDed);
        j.field("vDed", d.vDed);
    });
    j.field("vFor", c.vFor);
    j.field("vTotDed", c.vTotDed);
    j.field("vLiqFor", c.vLiqFor);
    j.endObject();
}

void escreverSignature(JsonWriter& j, const TSignature& s)
{
    j.key("signature");
    j.beginObject();
    j.field("URI", s.URI);
    j.field("DigestValue", s.DigestValue);
    j.field("SignatureValue", s.SignatureValue);
    j.field("X509Certificate", s.X509Certificate);
    j.endObject();
}

void escreverProcNFe(JsonWriter& j, const TProcNFe& p)
{
    j.key("procNFe");
    j.beginObject();
    j.field("PathNFe", p.PathNFe);
    j.field("PathRetConsReciNFe", p.PathRetConsReciNFe);
    j.field("PathRetConsSitNFe", p.PathRetConsSitNFe);
    j.field("tpAmb", NomeMembro(p.tpAmb));
    j.field("verAplic", p.verAplic);
    j.field("chNFe", p.chNFe);
    j.fieldDate("dhRecbto", p.dhRecbto);
    j.field("nProt", p.nProt);
    j.field("digVal", p.digVal);
    j.field("cStat", p.cStat);
    j.field("xMotivo", p.xMotivo);
    j.field("Versao", p.Versao);
    j.field("XML_NFe", p.XML_NFe);
    j.field("XML_prot", p.XML_prot);
    j.endObject();
}

} // namespace

void escreverJson(JsonWriter& j, const TNFe& nfe)
{
    j.beginObject();
    escreverInfNFe(j, nfe.infNFe);
    escreverIde(j, nfe.Ide);
    escreverEmit(j, nfe.Emit);
    escreverAvulsa(j, nfe.Avulsa);
    escreverDest(j, nfe.Dest);
    escreverLocal(j, "Retirada", nfe.Retirada);
    escreverLocal(j, "Entrega", nfe.Entrega);
    j.key("Det");
    escreverJsonItens(j, nfe.Det);
    escreverTotal(j, nfe.Total);
    escreverTransp(j, nfe.Transp);
    escreverCobr(j, nfe.Cobr);
    escreverPag(j, nfe.pag);
    escreverInfAdic(j, nfe.InfAdic);
    escreverExportaCompra(j, nfe.exporta, nfe.compra);
    escreverCana(j, nfe.cana);
    escreverSignature(j, nfe.signature);
    escreverProcNFe(j, nfe.procNFe);
    if (nfe.Cancelamento.Cancelada) {
        const TCancelamento& c = nfe.Cancelamento;
        j.key("Cancelamento");
        j.beginObject();
        j.field("Cancelada", c.Cancelada);
        j.field("cStat", c.cStat);
        j.field("nProt", c.nProt);
        j.fieldDate("dhRegEvento", c.dhRegEvento);
        j.field("xMotivo", c.xMotivo);
        j.endObject();
    }
    escreverLista(j, "autXML", nfe.autXML, [&](const TautXMLCollectionItem& a) { j.field("CNPJCPF", a.CNPJCPF); });
    j.key("infNFeSupl");
    j.beginObject();
    j.field("qrCode", nfe.infNFeSupl.qrCode);
    j.field("urlChave", nfe.infNFeSupl.urlChave);
    j.endObject();
    j.endObject();
}
