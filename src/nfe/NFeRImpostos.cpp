#include "nfe/CamposDoGrupo.h"
#include "nfe/NFe.h"
#include "nfe/NFeR.h"

namespace {

// Every tag is read from the whole ICMS group, whichever sub-group (ICMS00, ICMSPart,
// ICMSSN102, ...) carries it: the sub-group's name is never looked at.
void LerICMS(CamposDoGrupo& c, TICMS& icms)
{
    icms.orig = c.Converter(CodigoParaOrigemMercadoria, c.Texto(QStringLiteral("orig")));
    icms.CST = c.Converter(CodigoParaCSTIcms, c.Texto(QStringLiteral("CST")));
    icms.CSOSN = c.Converter(CodigoParaCSOSNIcms, QString::number(c.Inteiro(QStringLiteral("CSOSN"))));
    icms.modBC = c.Converter(CodigoParaDeterminacaoBaseIcms, c.Texto(QStringLiteral("modBC")));
    icms.pRedBC = c.Moeda(QStringLiteral("pRedBC"));
    icms.vBC = c.Moeda(QStringLiteral("vBC"));
    icms.pICMS = c.Moeda(QStringLiteral("pICMS"));
    icms.vICMSOp = c.Moeda(QStringLiteral("vICMSOp"));
    icms.pDif = c.Moeda(QStringLiteral("pDif"), tcDe4);
    icms.vICMSDif = c.Moeda(QStringLiteral("vICMSDif"));
    icms.vICMS = c.Moeda(QStringLiteral("vICMS"));
    icms.vBCFCP = c.Moeda(QStringLiteral("vBCFCP"));
    icms.pFCP = c.Moeda(QStringLiteral("pFCP"), tcDe4);
    icms.vFCP = c.Moeda(QStringLiteral("vFCP"));
    icms.modBCST = c.Converter(CodigoParaDeterminacaoBaseIcmsST, c.Texto(QStringLiteral("modBCST")));
    icms.pMVAST = c.Moeda(QStringLiteral("pMVAST"));
    icms.pRedBCST = c.Moeda(QStringLiteral("pRedBCST"));
    icms.vBCST = c.Moeda(QStringLiteral("vBCST"));
    icms.pICMSST = c.Moeda(QStringLiteral("pICMSST"));
    icms.vICMSST = c.Moeda(QStringLiteral("vICMSST"));
    icms.vBCFCPST = c.Moeda(QStringLiteral("vBCFCPST"));
    icms.pFCPST = c.Moeda(QStringLiteral("pFCPST"), tcDe4);
    icms.vFCPST = c.Moeda(QStringLiteral("vFCPST"));
    icms.UFST = c.Texto(QStringLiteral("UFST"));
    icms.pBCOp = c.Moeda(QStringLiteral("pBCOp"));
    icms.vBCSTRet = c.Moeda(QStringLiteral("vBCSTRet"));
    icms.vICMSSTRet = c.Moeda(QStringLiteral("vICMSSTRet"));
    icms.vICMSDeson = c.Moeda(QStringLiteral("vICMSDeson"));
    icms.vBCFCPSTRet = c.Moeda(QStringLiteral("vBCFCPSTRet"));
    icms.pFCPSTRet = c.Moeda(QStringLiteral("pFCPSTRet"), tcDe4);
    icms.vFCPSTRet = c.Moeda(QStringLiteral("vFCPSTRet"));
    icms.pST = c.Moeda(QStringLiteral("pST"), tcDe4);
    icms.motDesICMS = c.Converter(CodigoParaMotivoDesoneracaoICMS, c.Texto(QStringLiteral("motDesICMS")));
    icms.pCredSN = c.Moeda(QStringLiteral("pCredSN"));
    icms.vCredICMSSN = c.Moeda(QStringLiteral("vCredICMSSN"));
    icms.vBCSTDest = c.Moeda(QStringLiteral("vBCSTDest"));
    icms.vICMSSTDest = c.Moeda(QStringLiteral("vICMSSTDest"));
}

// The sharing group (ICMSPart) and the ST retained for another state (ICMSST) carry the plain
// codes 10, 90 and 41; the model gives them members of their own.
void RefinarCST(TICMS& icms)
{
    const Currency zero;
    if ((icms.CST == cst10 || icms.CST == cst90) && !icms.UFST.isEmpty())
        icms.CST = icms.CST == cst10 ? cstPart10 : cstPart90;
    else if (icms.CST == cst41
             && (icms.vBCSTRet > zero || icms.vICMSSTRet > zero || icms.vBCSTDest > zero || icms.vICMSSTDest > zero))
        icms.CST = cstRep41;
}

void LerICMSUFDest(CamposDoGrupo& c, TICMSUFDest& d)
{
    d.vBCUFDest = c.Moeda(QStringLiteral("vBCUFDest"));
    d.vBCFCPUFDest = c.Moeda(QStringLiteral("vBCFCPUFDest"));
    d.pFCPUFDest = c.Moeda(QStringLiteral("pFCPUFDest"));
    d.pICMSUFDest = c.Moeda(QStringLiteral("pICMSUFDest"));
    d.pICMSInter = c.Moeda(QStringLiteral("pICMSInter"));
    d.pICMSInterPart = c.Moeda(QStringLiteral("pICMSInterPart"));
    d.vFCPUFDest = c.Moeda(QStringLiteral("vFCPUFDest"));
    d.vICMSUFDest = c.Moeda(QStringLiteral("vICMSUFDest"));
    d.vICMSUFRemet = c.Moeda(QStringLiteral("vICMSUFRemet"));
}

void LerIPI(CamposDoGrupo& c, TIPI& ipi, TpcnTipoNFe tpNF)
{
    ipi.clEnq = c.Texto(QStringLiteral("clEnq"));
    ipi.CNPJProd = c.Texto(QStringLiteral("CNPJProd"));
    ipi.cSelo = c.Texto(QStringLiteral("cSelo"));
    ipi.qSelo = c.Inteiro(QStringLiteral("qSelo"));
    ipi.cEnq = c.Texto(QStringLiteral("cEnq"));
    // Without IPITrib or IPINT the CST follows the direction of the invoice.
    if (tpNF == tnEntrada)
        ipi.CST = ipi53;
    else if (tpNF == tnSaida)
        ipi.CST = ipi03;
    // Both sub-groups are searched in imposto, which still holds level 2.
    if (c.Extrai(3, QStringLiteral("IPITrib"))) {
        ipi.CST = c.Converter(CodigoParaCstIpi, c.Texto(QStringLiteral("CST")));
        ipi.vBC = c.Moeda(QStringLiteral("vBC"));
        ipi.qUnid = c.Moeda(QStringLiteral("qUnid"), tcDe4);
        ipi.vUnid = c.Moeda(QStringLiteral("vUnid"), tcDe4);
        ipi.pIPI = c.Moeda(QStringLiteral("pIPI"));
        ipi.vIPI = c.Moeda(QStringLiteral("vIPI"));
    }
    if (c.Extrai(3, QStringLiteral("IPINT")))
        ipi.CST = c.Converter(CodigoParaCstIpi, c.Texto(QStringLiteral("CST")));
}

void LerPIS(CamposDoGrupo& c, TPIS& pis)
{
    pis.CST = c.Converter(CodigoParaCstPis, c.Texto(QStringLiteral("CST")));
    pis.vBC = c.Moeda(QStringLiteral("vBC"));
    pis.pPIS = c.Moeda(QStringLiteral("pPIS"));
    pis.vPIS = c.Moeda(QStringLiteral("vPIS"));
    pis.qBCProd = c.Moeda(QStringLiteral("qBCProd"), tcDe4);
    pis.vAliqProd = c.Moeda(QStringLiteral("vAliqProd"), tcDe4);
}

void LerPISST(CamposDoGrupo& c, TPISST& st)
{
    st.vBc = c.Moeda(QStringLiteral("vBC"));
    st.pPis = c.Moeda(QStringLiteral("pPIS"));
    st.qBCProd = c.Moeda(QStringLiteral("qBCProd"), tcDe4);
    st.vAliqProd = c.Moeda(QStringLiteral("vAliqProd"), tcDe4);
    st.vPIS = c.Moeda(QStringLiteral("vPIS"));
}

void LerCOFINS(CamposDoGrupo& c, TCOFINS& cofins)
{
    cofins.CST = c.Converter(CodigoParaCstCofins, c.Texto(QStringLiteral("CST")));
    cofins.vBC = c.Moeda(QStringLiteral("vBC"));
    cofins.pCOFINS = c.Moeda(QStringLiteral("pCOFINS"));
    cofins.qBCProd = c.Moeda(QStringLiteral("qBCProd"), tcDe4);
    cofins.vAliqProd = c.Moeda(QStringLiteral("vAliqProd"), tcDe4);
    cofins.vCOFINS = c.Moeda(QStringLiteral("vCOFINS"));
}

void LerCOFINSST(CamposDoGrupo& c, TCOFINSST& st)
{
    st.vBC = c.Moeda(QStringLiteral("vBC"));
    st.pCOFINS = c.Moeda(QStringLiteral("pCOFINS"));
    st.qBCProd = c.Moeda(QStringLiteral("qBCProd"), tcDe4);
    st.vAliqProd = c.Moeda(QStringLiteral("vAliqProd"), tcDe4);
    st.vCOFINS = c.Moeda(QStringLiteral("vCOFINS"));
}

// indISSRet is not read: it keeps its first member.
void LerISSQN(CamposDoGrupo& c, TISSQN& iss)
{
    iss.vBC = c.Moeda(QStringLiteral("vBC"));
    iss.vAliq = c.Moeda(QStringLiteral("vAliq"));
    iss.vISSQN = c.Moeda(QStringLiteral("vISSQN"));
    iss.cMunFG = c.Inteiro(QStringLiteral("cMunFG"));
    iss.cListServ = c.Texto(QStringLiteral("cListServ"));
    iss.cSitTrib = c.Converter(CodigoParaISSQNcSitTrib, c.Texto(QStringLiteral("cSitTrib")));
    iss.vDeducao = c.Moeda(QStringLiteral("vDeducao"));
    iss.vOutro = c.Moeda(QStringLiteral("vOutro"));
    iss.vDescIncond = c.Moeda(QStringLiteral("vDescIncond"));
    iss.vDescCond = c.Moeda(QStringLiteral("vDescCond"));
    iss.vISSRet = c.Moeda(QStringLiteral("vISSRet"));
    iss.indISS = c.Converter(CodigoParaindISS, c.Texto(QStringLiteral("indISS")));
    iss.cServico = c.Texto(QStringLiteral("cServico"));
    iss.cMun = c.Inteiro(QStringLiteral("cMun"));
    iss.cPais = c.Inteiro(QStringLiteral("cPais"));
    iss.nProcesso = c.Texto(QStringLiteral("nProcesso"));
    iss.indIncentivo = c.Converter(CodigoParaindIncentivo, c.Texto(QStringLiteral("indIncentivo")));
}

} // namespace

// Runs with the item's det group at level 1. No version test: a 3.10 document with 4.00 tags
// has them read, a 4.00 one without them leaves them at zero.
void TNFeR::LerImposto(TDetCollectionItem& item)
{
    CamposDoGrupo c(Leitor);
    TImposto& imposto = item.Imposto;

    c.Extrai(2, QStringLiteral("imposto"));
    imposto.vTotTrib = c.Moeda(QStringLiteral("vTotTrib"));

    // «<ICMS>» matches neither ICMS00... nor ICMSUFDest: only the enclosing group.
    if (c.Extrai(3, QStringLiteral("ICMS"))) {
        LerICMS(c, imposto.ICMS);
        RefinarCST(imposto.ICMS);
    }
    if (c.Extrai(3, QStringLiteral("ICMSUFDest")))
        LerICMSUFDest(c, imposto.ICMSUFDest);
    if (c.Extrai(3, QStringLiteral("IPI")))
        LerIPI(c, imposto.IPI, NFe.Ide.tpNF);
    if (c.Extrai(3, QStringLiteral("II"))) {
        imposto.II.vBc = c.Moeda(QStringLiteral("vBC"));
        imposto.II.vDespAdu = c.Moeda(QStringLiteral("vDespAdu"));
        imposto.II.vII = c.Moeda(QStringLiteral("vII"));
        imposto.II.vIOF = c.Moeda(QStringLiteral("vIOF"));
    }
    if (c.Extrai(3, QStringLiteral("PIS")))
        LerPIS(c, imposto.PIS);
    if (c.Extrai(3, QStringLiteral("PISST")))
        LerPISST(c, imposto.PISST);
    if (c.Extrai(3, QStringLiteral("COFINS")))
        LerCOFINS(c, imposto.COFINS);
    if (c.Extrai(3, QStringLiteral("COFINSST")))
        LerCOFINSST(c, imposto.COFINSST);
    if (c.Extrai(3, QStringLiteral("ISSQN")))
        LerISSQN(c, imposto.ISSQN);

    // Returned goods: «<impostoDevol>» is a group of its own, not matched by «<imposto>».
    if (c.Extrai(2, QStringLiteral("impostoDevol"))) {
        item.pDevol = c.Moeda(QStringLiteral("pDevol"));
        if (c.Extrai(3, QStringLiteral("IPI")))
            item.vIPIDevol = c.Moeda(QStringLiteral("vIPIDevol"));
    }
}
