/*
 * Reads one item's taxes from its imposto group into the model, with a helper for most taxes.
 * LerImposto holds imposto at level 2 and cuts each tax at level 3, where the new cut replaces the
 * previous one, then passes itself as CamposDoGrupo to the helper, which reads the current group.
 * Taxes not found are skipped, while IS and IBSCBS come back as optionals from their own readers.
 * The invoice's tpNF must already be read, because LerIPI uses it.
 */
#include "nfe/CamposDoGrupo.h"
#include "nfe/NFe.h"
#include "nfe/NFeR.h"
#include "nfe/NFeRIBSCBS.h"
#include "nfe/RefinoCST.h"

namespace {

// Every tag is read from the whole ICMS group, whichever sub-group (ICMS00, ICMSPart,
// ICMSSN102, ...) carries it: the sub-group's name is never looked at.
void LerICMS(CamposDoGrupo& c, TICMS& icms)
{
    c.Codigo(icms.orig, "orig");
    c.Codigo(icms.CST, "CST");
    // The lookup uses what Numero returns for the tag, not the text that Codigo would take by
    // itself. CST and CSOSN are both tried because the sub-group's name does not tell which one to
    // expect.
    c.CodigoDoTexto(icms.CSOSN, "CSOSN", c.Numero("CSOSN"));
    c.Codigo(icms.modBC, "modBC");
    icms.pRedBC = c.Moeda("pRedBC");
    icms.vBC = c.Moeda("vBC");
    icms.pICMS = c.Moeda("pICMS");
    icms.vICMSOp = c.Moeda("vICMSOp");
    // Passing tcDe4 reads the value with four decimals; calls without a type use Moeda's default.
    icms.pDif = c.Moeda("pDif", tcDe4);
    icms.vICMSDif = c.Moeda("vICMSDif");
    icms.vICMS = c.Moeda("vICMS");
    icms.vBCFCP = c.Moeda("vBCFCP");
    icms.pFCP = c.Moeda("pFCP", tcDe4);
    icms.vFCP = c.Moeda("vFCP");
    c.Codigo(icms.modBCST, "modBCST");
    icms.pMVAST = c.Moeda("pMVAST");
    icms.pRedBCST = c.Moeda("pRedBCST");
    icms.vBCST = c.Moeda("vBCST");
    icms.pICMSST = c.Moeda("pICMSST");
    icms.vICMSST = c.Moeda("vICMSST");
    icms.vBCFCPST = c.Moeda("vBCFCPST");
    icms.pFCPST = c.Moeda("pFCPST", tcDe4);
    icms.vFCPST = c.Moeda("vFCPST");
    icms.UFST = c.Texto("UFST");
    icms.pBCOp = c.Moeda("pBCOp");
    icms.vBCSTRet = c.Moeda("vBCSTRet");
    icms.vICMSSTRet = c.Moeda("vICMSSTRet");
    icms.vICMSDeson = c.Moeda("vICMSDeson");
    icms.vBCFCPSTRet = c.Moeda("vBCFCPSTRet");
    icms.pFCPSTRet = c.Moeda("pFCPSTRet", tcDe4);
    icms.vFCPSTRet = c.Moeda("vFCPSTRet");
    icms.pST = c.Moeda("pST", tcDe4);
    c.Codigo(icms.motDesICMS, "motDesICMS");
    icms.pCredSN = c.Moeda("pCredSN");
    icms.vCredICMSSN = c.Moeda("vCredICMSSN");
    icms.vBCSTDest = c.Moeda("vBCSTDest");
    icms.vICMSSTDest = c.Moeda("vICMSSTDest");
}

// A group beside ICMS, not inside it, so LerImposto cuts it separately at level 3.
void LerICMSUFDest(CamposDoGrupo& c, TICMSUFDest& d)
{
    d.vBCUFDest = c.Moeda("vBCUFDest");
    d.vBCFCPUFDest = c.Moeda("vBCFCPUFDest");
    d.pFCPUFDest = c.Moeda("pFCPUFDest");
    d.pICMSUFDest = c.Moeda("pICMSUFDest");
    d.pICMSInter = c.Moeda("pICMSInter");
    d.pICMSInterPart = c.Moeda("pICMSInterPart");
    d.vFCPUFDest = c.Moeda("vFCPUFDest");
    d.vICMSUFDest = c.Moeda("vICMSUFDest");
    d.vICMSUFRemet = c.Moeda("vICMSUFRemet");
}

void LerIPI(CamposDoGrupo& c, TIPI& ipi, TpcnTipoNFe tpNF)
{
    // Fields of IPI itself, read before IPITrib or IPINT takes its place at level 3.
    ipi.clEnq = c.Texto("clEnq");
    ipi.CNPJProd = c.Texto("CNPJProd");
    ipi.cSelo = c.Texto("cSelo");
    ipi.qSelo = c.Inteiro("qSelo");
    ipi.cEnq = c.Texto("cEnq");
    // Without IPITrib or IPINT the CST follows the direction of the invoice.
    if (tpNF == tnEntrada)
        ipi.CST = ipi53;
    else if (tpNF == tnSaida)
        ipi.CST = ipi03;
    // Both sub-groups are searched in imposto, which still holds level 2.
    if (c.Extrai(3, "IPITrib")) {
        // Replaces the CST set above. Both ways of stating the tax are read without choosing: vBC
        // with pIPI, and qUnid with vUnid.
        c.Codigo(ipi.CST, "CST");
        ipi.vBC = c.Moeda("vBC");
        ipi.qUnid = c.Moeda("qUnid", tcDe4);
        ipi.vUnid = c.Moeda("vUnid", tcDe4);
        ipi.pIPI = c.Moeda("pIPI");
        ipi.vIPI = c.Moeda("vIPI");
    }
    if (c.Extrai(3, "IPINT"))
        c.Codigo(ipi.CST, "CST");
}

// Reads the whole PIS group, so the sub-group carrying the CST does not matter; value-based and
// quantity-based fields are both tried.
void LerPIS(CamposDoGrupo& c, TPIS& pis)
{
    c.Codigo(pis.CST, "CST");
    pis.vBC = c.Moeda("vBC");
    pis.pPIS = c.Moeda("pPIS");
    pis.vPIS = c.Moeda("vPIS");
    pis.qBCProd = c.Moeda("qBCProd", tcDe4);
    pis.vAliqProd = c.Moeda("vAliqProd", tcDe4);
}

void LerPISST(CamposDoGrupo& c, TPISST& st)
{
    // The members are spelled vBc and pPis but the tags vBC and pPIS: the quoted name has to match
    // the XML.
    st.vBc = c.Moeda("vBC");
    st.pPis = c.Moeda("pPIS");
    st.qBCProd = c.Moeda("qBCProd", tcDe4);
    st.vAliqProd = c.Moeda("vAliqProd", tcDe4);
    st.vPIS = c.Moeda("vPIS");
}

void LerCOFINS(CamposDoGrupo& c, TCOFINS& cofins)
{
    c.Codigo(cofins.CST, "CST");
    cofins.vBC = c.Moeda("vBC");
    cofins.pCOFINS = c.Moeda("pCOFINS");
    cofins.qBCProd = c.Moeda("qBCProd", tcDe4);
    cofins.vAliqProd = c.Moeda("vAliqProd", tcDe4);
    cofins.vCOFINS = c.Moeda("vCOFINS");
}

// Has no CST to read, unlike COFINS.
void LerCOFINSST(CamposDoGrupo& c, TCOFINSST& st)
{
    st.vBC = c.Moeda("vBC");
    st.pCOFINS = c.Moeda("pCOFINS");
    st.qBCProd = c.Moeda("qBCProd", tcDe4);
    st.vAliqProd = c.Moeda("vAliqProd", tcDe4);
    st.vCOFINS = c.Moeda("vCOFINS");
}

// indISSRet is not read: it keeps its first member.
void LerISSQN(CamposDoGrupo& c, TISSQN& iss)
{
    iss.vBC = c.Moeda("vBC");
    iss.vAliq = c.Moeda("vAliq");
    iss.vISSQN = c.Moeda("vISSQN");
    // The item's own cMunFG, stored apart from the one LerIde reads for the invoice.
    iss.cMunFG = c.Inteiro("cMunFG");
    iss.cListServ = c.Texto("cListServ");
    c.Codigo(iss.cSitTrib, "cSitTrib");
    iss.vDeducao = c.Moeda("vDeducao");
    iss.vOutro = c.Moeda("vOutro");
    iss.vDescIncond = c.Moeda("vDescIncond");
    iss.vDescCond = c.Moeda("vDescCond");
    iss.vISSRet = c.Moeda("vISSRet");
    c.Codigo(iss.indISS, "indISS");
    iss.cServico = c.Texto("cServico");
    iss.cMun = c.Inteiro("cMun");
    iss.cPais = c.Inteiro("cPais");
    iss.nProcesso = c.Texto("nProcesso");
    c.Codigo(iss.indIncentivo, "indIncentivo");
}

} // namespace

// Runs with the item's det group at level 1. No version test: a 3.10 document with 4.00 tags
// has them read, a 4.00 one without them leaves them at zero.
void TNFeR::LerImposto(TDetCollectionItem& item)
{
    // The helpers above are not members, so they need the private base as an explicit reference;
    // this conversion is allowed only inside the class.
    CamposDoGrupo& c = *this;
    TImposto& imposto = item.Imposto;

    c.Extrai(2, "imposto");
    // Read while imposto is current, before any tax is cut.
    imposto.vTotTrib = c.Moeda("vTotTrib");

    // «<ICMS>» matches neither ICMS00... nor ICMSUFDest: only the enclosing group.
    if (c.Extrai(3, "ICMS")) {
        LerICMS(c, imposto.ICMS);
        // Runs after LerICMS because it works on the filled group; called earlier it would see the
        // values from before the reading.
        RefinarCSTLido(imposto.ICMS);
    }
    if (c.Extrai(3, "ICMSUFDest"))
        LerICMSUFDest(c, imposto.ICMSUFDest);
    // The level 3 cut searches imposto, so the IPI inside impostoDevol is not taken here.
    if (c.Extrai(3, "IPI"))
        LerIPI(c, imposto.IPI, NFe.Ide.tpNF);
    if (c.Extrai(3, "II")) {
        imposto.II.vBc = c.Moeda("vBC");
        imposto.II.vDespAdu = c.Moeda("vDespAdu");
        imposto.II.vII = c.Moeda("vII");
        imposto.II.vIOF = c.Moeda("vIOF");
    }
    if (c.Extrai(3, "PIS"))
        LerPIS(c, imposto.PIS);
    if (c.Extrai(3, "PISST"))
        LerPISST(c, imposto.PISST);
    if (c.Extrai(3, "COFINS"))
        LerCOFINS(c, imposto.COFINS);
    if (c.Extrai(3, "COFINSST"))
        LerCOFINSST(c, imposto.COFINSST);
    if (c.Extrai(3, "ISSQN"))
        LerISSQN(c, imposto.ISSQN);
    // Assigned without a test: an absent group gives nullopt and clears the member, whereas the
    // taxes above keep theirs when not found.
    imposto.IS = LerIS(c, 3);
    imposto.IBSCBS = LerIBSCBS(c, 3);

    // Returned goods: «<impostoDevol>» is a group of its own, not matched by «<imposto>».
    if (c.Extrai(2, "impostoDevol")) {
        // This cut replaces imposto at level 2, so it has to follow all the taxes. The IPI cut
        // next is then the one inside impostoDevol, and both values go to the item, not to
        // Imposto.
        item.pDevol = c.Moeda("pDevol");
        if (c.Extrai(3, "IPI"))
            item.vIPIDevol = c.Moeda("vIPIDevol");
    }
}
