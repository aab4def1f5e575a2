/*
 * Writes an invoice's items as a JSON array, one object per item with its product, its taxes and a
 * few fields of its own. The helpers go down the model group by group, and all of them write to
 * the same JsonWriter, so the order of the calls is the order of the text. Each helper writes one
 * complete value and leaves the writer at the level where it found it; the caller writes the key
 * first. No value is tested for emptiness here, so groups the item doesn't use are written too.
 */
#include "cli/JsonNFeItens.h"

namespace {

// Writes one flat object whatever the item's tax situation: CST and CSOSN are both written, as are
// the ST and FCP fields, so a reader must look at the codes to know which amounts matter.
void escreverICMS(JsonWriter& j, const TICMS& i)
{
    j.beginObject();
    // Coded fields pass through NomeMembro, so the JSON carries the member's name and not its
    // number in the enumeration.
    j.field("orig", NomeMembro(i.orig));
    j.field("CST", NomeMembro(i.CST));
    j.field("CSOSN", NomeMembro(i.CSOSN));
    j.field("modBC", NomeMembro(i.modBC));
    j.field("pRedBC", i.pRedBC);
    j.field("vBC", i.vBC);
    j.field("pICMS", i.pICMS);
    j.field("vICMS", i.vICMS);
    j.field("modBCST", NomeMembro(i.modBCST));
    j.field("pMVAST", i.pMVAST);
    j.field("pRedBCST", i.pRedBCST);
    j.field("vBCST", i.vBCST);
    j.field("pICMSST", i.pICMSST);
    j.field("vICMSST", i.vICMSST);
    j.field("UFST", i.UFST);
    j.field("pBCOp", i.pBCOp);
    j.field("vBCSTRet", i.vBCSTRet);
    j.field("vICMSSTRet", i.vICMSSTRet);
    j.field("motDesICMS", NomeMembro(i.motDesICMS));
    j.field("pCredSN", i.pCredSN);
    j.field("vCredICMSSN", i.vCredICMSSN);
    j.field("vBCSTDest", i.vBCSTDest);
    j.field("vICMSSTDest", i.vICMSSTDest);
    j.field("vICMSDeson", i.vICMSDeson);
    j.field("vICMSOp", i.vICMSOp);
    j.field("pDif", i.pDif);
    j.field("vICMSDif", i.vICMSDif);
    j.field("vBCFCP", i.vBCFCP);
    j.field("pFCP", i.pFCP);
    j.field("vFCP", i.vFCP);
    j.field("vBCFCPST", i.vBCFCPST);
    j.field("pFCPST", i.pFCPST);
    j.field("vFCPST", i.vFCPST);
    j.field("vBCFCPSTRet", i.vBCFCPSTRet);
    j.field("pFCPSTRet", i.pFCPSTRet);
    j.field("vFCPSTRet", i.vFCPSTRet);
    j.field("pST", i.pST);
    j.endObject();
}

// Writes vTotTrib and then nine nested groups, each present for every item: one taxed by ICMS
// still has an ISSQN object, and the other way round. Only ICMS has a helper of its own; the
// others are opened and closed in place.
void escreverImposto(JsonWriter& j, const TImposto& imp)
{
    j.beginObject();
    j.field("vTotTrib", imp.vTotTrib);

    // key() names the value that comes next, so exactly one value must follow it. A field written
    // between the two would break the pairing.
    j.key("ICMS");
    escreverICMS(j, imp.ICMS);

    const TIPI& ipi = imp.IPI;
    j.key("IPI");
    j.beginObject();
    j.field("clEnq", ipi.clEnq);
    j.field("CNPJProd", ipi.CNPJProd);
    j.field("cSelo", ipi.cSelo);
    j.field("qSelo", ipi.qSelo);
    j.field("cEnq", ipi.cEnq);
    j.field("CST", NomeMembro(ipi.CST));
    j.field("vBC", ipi.vBC);
    j.field("qUnid", ipi.qUnid);
    j.field("vUnid", ipi.vUnid);
    j.field("pIPI", ipi.pIPI);
    j.field("vIPI", ipi.vIPI);
    j.endObject();

    j.key("II");
    j.beginObject();
    // This key ends in a lowercase c, unlike the vBC of IPI, PIS and COFINS. JSON keys are
    // case-sensitive, so evening out the spelling would break whoever reads it.
    j.field("vBc", imp.II.vBc);
    j.field("vDespAdu", imp.II.vDespAdu);
    j.field("vII", imp.II.vII);
    j.field("vIOF", imp.II.vIOF);
    j.endObject();

    j.key("PIS");
    j.beginObject();
    j.field("CST", NomeMembro(imp.PIS.CST));
    j.field("vBC", imp.PIS.vBC);
    j.field("pPIS", imp.PIS.pPIS);
    j.field("vPIS", imp.PIS.vPIS);
    j.field("qBCProd", imp.PIS.qBCProd);
    j.field("vAliqProd", imp.PIS.vAliqProd);
    j.endObject();

    j.key("PISST");
    j.beginObject();
    // vBc and pPis follow the spelling of the model's members, which differs from vBC and pPIS in
    // the PIS group just above.
    j.field("vBc", imp.PISST.vBc);
    j.field("pPis", imp.PISST.pPis);
    j.field("qBCProd", imp.PISST.qBCProd);
    j.field("vAliqProd", imp.PISST.vAliqProd);
    j.field("vPIS", imp.PISST.vPIS);
    j.endObject();

    j.key("COFINS");
    j.beginObject();
    j.field("CST", NomeMembro(imp.COFINS.CST));
    j.field("vBC", imp.COFINS.vBC);
    j.field("pCOFINS", imp.COFINS.pCOFINS);
    j.field("vCOFINS", imp.COFINS.vCOFINS);
    // COFINS carries vBCProd besides vBC and qBCProd, and PIS has no such field, so the two groups
    // can't share one writer as they stand.
    j.field("vBCProd", imp.COFINS.vBCProd);
    j.field("vAliqProd", imp.COFINS.vAliqProd);
    j.field("qBCProd", imp.COFINS.qBCProd);
    j.endObject();

    j.key("COFINSST");
    j.beginObject();
    j.field("vBC", imp.COFINSST.vBC);
    j.field("pCOFINS", imp.COFINSST.pCOFINS);
    j.field("qBCProd", imp.COFINSST.qBCProd);
    j.field("vAliqProd", imp.COFINSST.vAliqProd);
    j.field("vCOFINS", imp.COFINSST.vCOFINS);
    j.endObject();

    // Four fields of this group are codes written by name: cSitTrib, indISSRet, indISS and
    // indIncentivo. The others are written as the model holds them.
    const TISSQN& iss = imp.ISSQN;
    j.key("ISSQN");
    j.beginObject();
    j.field("vBC", iss.vBC);
    j.field("vAliq", iss.vAliq);
    j.field("vISSQN", iss.vISSQN);
    j.field("cMunFG", iss.cMunFG);
    j.field("cListServ", iss.cListServ);
    j.field("cSitTrib", NomeMembro(iss.cSitTrib));
    j.field("vDeducao", iss.vDeducao);
    j.field("vOutro", iss.vOutro);
    j.field("vDescIncond", iss.vDescIncond);
    j.field("vDescCond", iss.vDescCond);
    j.field("indISSRet", NomeMembro(iss.indISSRet));
    j.field("vISSRet", iss.vISSRet);
    j.field("indISS", NomeMembro(iss.indISS));
    j.field("cServico", iss.cServico);
    j.field("cMun", iss.cMun);
    j.field("cPais", iss.cPais);
    j.field("nProcesso", iss.nProcesso);
    j.field("indIncentivo", NomeMembro(iss.indIncentivo));
    j.endObject();

    const TICMSUFDest& d = imp.ICMSUFDest;
    j.key("ICMSUFDest");
    j.beginObject();
    j.field("vBCUFDest", d.vBCUFDest);
    j.field("vBCFCPUFDest", d.vBCFCPUFDest);
    j.field("pFCPUFDest", d.pFCPUFDest);
    j.field("pICMSUFDest", d.pICMSUFDest);
    j.field("pICMSInter", d.pICMSInter);
    j.field("pICMSInterPart", d.pICMSInterPart);
    j.field("vFCPUFDest", d.vFCPUFDest);
    j.field("vICMSUFDest", d.vICMSUFDest);
    j.field("vICMSUFRemet", d.vICMSUFRemet);
    j.endObject();

    // Closes the object opened at the top of the function; every group in between has already
    // closed its own.
    j.endObject();
}

// Writes an array with one object per entry, each holding its own adi array. One entry with two
// adi gives one object whose adi has two objects; an empty list gives an empty array, not a
// missing key.
void escreverDI(JsonWriter& j, const TDICollection& lista)
{
    j.beginArray();
    for (const TDICollectionItem& di : lista) {
        j.beginObject();
        j.field("nDi", di.nDi);
        // Dates go through fieldDate, as in EscritorJson::data, and not through the general field.
        j.fieldDate("dDi", di.dDi);
        j.field("xLocDesemb", di.xLocDesemb);
        j.field("UFDesemb", di.UFDesemb);
        j.fieldDate("dDesemb", di.dDesemb);
        j.field("tpViaTransp", NomeMembro(di.tpViaTransp));
        j.field("vAFRMM", di.vAFRMM);
        j.field("tpIntermedio", NomeMembro(di.tpIntermedio));
        j.field("CNPJ", di.CNPJ);
        j.field("UFTerceiro", di.UFTerceiro);
        j.field("cExportador", di.cExportador);
        j.key("adi");
        j.beginArray();
        for (const TAdiCollectionItem& adi : di.adi) {
            j.beginObject();
            j.field("nAdicao", adi.nAdicao);
            j.field("nSeqAdi", adi.nSeqAdi);
            j.field("cFabricante", adi.cFabricante);
            j.field("vDescDI", adi.vDescDI);
            j.field("nDraw", adi.nDraw);
            j.endObject();
        }
        // The inner array must close before the entry's object does, or the nesting of everything
        // after it would be wrong.
        j.endArray();
        j.endObject();
    }
    j.endArray();
}

// Called for every product, so the object is there even when the item is no vehicle. Only tpOP and
// condVeic are written by member name; tpComb, tpPint, tpVeic, espVeic and tpRest come out as the
// model holds them.
void escreverVeicProd(JsonWriter& j, const TveicProd& v)
{
    j.beginObject();
    j.field("tpOP", NomeMembro(v.tpOP));
    j.field("chassi", v.chassi);
    j.field("cCor", v.cCor);
    j.field("xCor", v.xCor);
    j.field("pot", v.pot);
    j.field("Cilin", v.Cilin);
    j.field("pesoL", v.pesoL);
    j.field("pesoB", v.pesoB);
    j.field("nSerie", v.nSerie);
    j.field("tpComb", v.tpComb);
    j.field("nMotor", v.nMotor);
    j.field("CMT", v.CMT);
    j.field("dist", v.dist);
    j.field("anoMod", v.anoMod);
    j.field("anoFab", v.anoFab);
    j.field("tpPint", v.tpPint);
    j.field("tpVeic", v.tpVeic);
    j.field("espVeic", v.espVeic);
    j.field("VIN", v.VIN);
    j.field("condVeic", NomeMembro(v.condVeic));
    j.field("cMod", v.cMod);
    j.field("cCorDENATRAN", v.cCorDENATRAN);
    j.field("lota", v.lota);
    j.field("tpRest", v.tpRest);
    j.endObject();
}

// Like veicProd, this is a single object written for every product. Five groups are nested in it
// after its own fields, and each is closed before the next is opened.
void escreverComb(JsonWriter& j, const TComb& c)
{
    j.beginObject();
    j.field("cProdANP", c.cProdANP);
    j.field("pMixGN", c.pMixGN);
    j.field("descANP", c.descANP);
    j.field("pGLP", c.pGLP);
    j.field("pGNn", c.pGNn);
    j.field("pGNi", c.pGNi);
    j.field("vPart", c.vPart);
    j.field("CODIF", c.CODIF);
    j.field("qTemp", c.qTemp);
    // The same key appears again inside ICMSCons, read from another member. The two don't clash
    // because they sit in different objects.
    j.field("UFcons", c.UFcons);
    j.key("CIDE");
    j.beginObject();
    j.field("qBCProd", c.CIDE.qBCProd);
    j.field("vAliqProd", c.CIDE.vAliqProd);
    j.field("vCIDE", c.CIDE.vCIDE);
    j.endObject();
    // Not the ICMS object of the item's taxes: this one belongs to comb and has only four fields.
    // A reader has to tell them apart by their path, Prod.comb.ICMS against Imposto.ICMS.
    j.key("ICMS");
    j.beginObject();
    j.field("vBCICMS", c.ICMS.vBCICMS);
    j.field("vICMS", c.ICMS.vICMS);
    j.field("vBCICMSST", c.ICMS.vBCICMSST);
    j.field("vICMSST", c.ICMS.vICMSST);
    j.endObject();
    j.key("ICMSInter");
    j.beginObject();
    j.field("vBCICMSSTDest", c.ICMSInter.vBCICMSSTDest);
    j.field("vICMSSTDest", c.ICMSInter.vICMSSTDest);
    j.endObject();
    j.key("ICMSCons");
    j.beginObject();
    j.field("vBCICMSSTCons", c.ICMSCons.vBCICMSSTCons);
    j.field("vICMSSTCons", c.ICMSCons.vICMSSTCons);
    j.field("UFcons", c.ICMSCons.UFcons);
    j.endObject();
    j.key("encerrante");
    j.beginObject();
    j.field("nBico", c.encerrante.nBico);
    j.field("nBomba", c.encerrante.nBomba);
    j.field("nTanque", c.encerrante.nTanque);
    j.field("vEncIni", c.encerrante.vEncIni);
    j.field("vEncFin", c.encerrante.vEncFin);
    j.endObject();
    j.endObject();
}

// Writes the product as one object, mixing plain fields with nested values. Groups the model holds
// once (veicProd, comb) become objects; collections (DI, detExport, rastro, med, arma, NVE) become
// arrays, empty when the item has none.
void escreverProd(JsonWriter& j, const TProd& p)
{
    j.beginObject();
    j.field("cProd", p.cProd);
    j.field("nItem", p.nItem);
    j.field("cEAN", p.cEAN);
    j.field("xProd", p.xProd);
    j.field("NCM", p.NCM);
    j.field("EXTIPI", p.EXTIPI);
    j.field("CFOP", p.CFOP);
    j.field("uCom", p.uCom);
    j.field("qCom", p.qCom);
    j.field("vUnCom", p.vUnCom);
    j.field("vProd", p.vProd);
    j.field("cEANTrib", p.cEANTrib);
    j.field("uTrib", p.uTrib);
    j.field("qTrib", p.qTrib);
    j.field("vUnTrib", p.vUnTrib);
    j.field("vFrete", p.vFrete);
    j.field("vSeg", p.vSeg);
    j.field("vDesc", p.vDesc);
    j.field("vOutro", p.vOutro);
    j.field("IndTot", NomeMembro(p.IndTot));
    j.key("DI");
    escreverDI(j, p.DI);
    j.field("xPed", p.xPed);
    j.field("nItemPed", p.nItemPed);

    j.key("detExport");
    j.beginArray();
    for (const TdetExportCollectionItem& e : p.detExport) {
        j.beginObject();
        j.field("nDraw", e.nDraw);
        j.field("nRE", e.nRE);
        j.field("chNFe", e.chNFe);
        j.field("qExport", e.qExport);
        j.endObject();
    }
    j.endArray();

    // The rastro entries share nLote, qLote, dFab and dVal with those of med below, but they are
    // separate collections and nothing is merged: a lot present in both is written twice.
    j.key("rastro");
    j.beginArray();
    for (const TrastroCollectionItem& r : p.rastro) {
        j.beginObject();
        j.field("nLote", r.nLote);
        j.field("qLote", r.qLote);
        j.fieldDate("dFab", r.dFab);
        j.fieldDate("dVal", r.dVal);
        j.field("cAgreg", r.cAgreg);
        j.endObject();
    }
    j.endArray();

    j.key("veicProd");
    escreverVeicProd(j, p.veicProd);

    j.key("med");
    j.beginArray();
    for (const TmedCollectionItem& m : p.med) {
        j.beginObject();
        j.field("cProdANVISA", m.cProdANVISA);
        j.field("nLote", m.nLote);
        j.field("qLote", m.qLote);
        j.fieldDate("dFab", m.dFab);
        j.fieldDate("dVal", m.dVal);
        j.field("vPMC", m.vPMC);
        j.endObject();
    }
    j.endArray();

    j.key("arma");
    j.beginArray();
    for (const TarmaCollectionItem& a : p.arma) {
        j.beginObject();
        j.field("tpArma", NomeMembro(a.tpArma));
        j.field("nSerie", a.nSerie);
        j.field("nCano", a.nCano);
        j.field("descr", a.descr);
        j.endObject();
    }
    j.endArray();

    j.key("comb");
    escreverComb(j, p.comb);
    j.field("nRECOPI", p.nRECOPI);
    j.field("nFCI", p.nFCI);

    // Each entry is an object with a single field named like the array itself, so two entries come
    // out as [{"NVE": ...}, {"NVE": ...}] and not as a plain list of values.
    j.key("NVE");
    j.beginArray();
    for (const TNVECollectionItem& n : p.NVE) {
        j.beginObject();
        j.field("NVE", n.NVE);
        j.endObject();
    }
    j.endArray();

    // These fields still land in the product's object, because every array and group above has
    // closed what it opened.
    j.field("CEST", p.CEST);
    j.field("indEscala", NomeMembro(p.indEscala));
    j.field("CNPJFab", p.CNPJFab);
    j.field("cBenef", p.cBenef);
    j.endObject();
}

} // namespace

// Writes the array alone, without a key, so the writer must be at a point where a value may come,
// such as right after key(). Items keep the order of the collection, and a collection without
// items gives an empty array.
void escreverJsonItens(JsonWriter& json, const TDetCollection& itens)
{
    json.beginArray();
    for (const TDetCollectionItem& item : itens) {
        json.beginObject();
        json.key("Prod");
        escreverProd(json, item.Prod);
        json.key("Imposto");
        escreverImposto(json, item.Imposto);
        // These three belong to the item itself, so they stand beside Prod and Imposto and not
        // inside them.
        json.field("pDevol", item.pDevol);
        json.field("vIPIDevol", item.vIPIDevol);
        json.field("infAdProd", item.infAdProd);
        json.endObject();
    }
    json.endArray();
}
