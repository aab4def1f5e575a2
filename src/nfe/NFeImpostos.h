/*
 * Stores the taxes of one item as plain values and exposes them to a visitor of any type V.
 * TImposto is the root: its campos passes the total first, then the groups that always exist, then
 * the two optional ones, and each group has its own campos for the visitor to descend into. The
 * name strings repeat the C++ member names, and the order follows the declarations. No method
 * computes or cross-checks an amount, so whoever fills an object is responsible for its
 * consistency.
 */
#pragma once

// The taxes of one invoice item. Every object starts zero-filled: 0, empty text and the first
// member of each enumeration; copies are deep (Assign is plain copy).
#include <QString>

#include "nfe/ConversaoNFe.h"
#include "nfe/NFeIBSCBS.h"
#include "util/Currency.h"

// ICMS of the item, whichever sub-group of the layout carried it (normal regime, sharing,
// retained ST, Simples Nacional).
class TICMS {
public:
    // The start values are ordinary enumerators, so CST at cst00 does not by itself show that a
    // code was given; CSOSN differs in starting at csosnVazio. Both codes live side by side, and
    // nothing in this class keeps them exclusive.
    CodigoLido<TpcnOrigemMercadoria> orig = oeNacional;
    CodigoLido<TpcnCSTIcms> CST = cst00;
    CodigoLido<TpcnCSOSNIcms> CSOSN = csosnVazio;
    CodigoLido<TpcnDeterminacaoBaseIcms> modBC = dbiMargemValorAgregado;
    Currency pRedBC;
    Currency vBC;
    Currency pICMS;
    Currency vICMS;
    CodigoLido<TpcnDeterminacaoBaseIcmsST> modBCST = dbisPrecoTabelado;
    Currency pMVAST;
    Currency pRedBCST;
    Currency vBCST;
    Currency pICMSST;
    Currency vICMSST;
    QString UFST;
    Currency pBCOp;
    Currency vBCSTRet;
    Currency vICMSSTRet;
    CodigoLido<TpcnMotivoDesoneracaoICMS> motDesICMS = mdiTaxi;
    Currency pCredSN;
    Currency vCredICMSSN;
    Currency vBCSTDest;
    Currency vICMSSTDest;
    Currency vICMSDeson;
    Currency vICMSOp;
    Currency pDif;
    Currency vICMSDif;
    Currency vBCFCP;
    Currency pFCP;
    Currency vFCP;
    Currency vBCFCPST;
    Currency pFCPST;
    Currency vFCPST;
    // These three sit beside vBCFCPST, pFCPST and vFCPST instead of reusing them, so the ST and
    // STRet figures cannot overwrite each other.
    Currency vBCFCPSTRet;
    Currency pFCPSTRet;
    Currency vFCPSTRet;
    Currency pST;

    // A member added to this class reaches visitors only if a matching line is added here; the
    // compiler does not notice an omission. V needs a campo that accepts each type used:
    // CodigoLido of several enumerations, Currency and QString. As V is a template parameter, a
    // missing one shows up only where campos is instantiated.
    template <class V>
    void campos(V& v) const
    {
        v.campo("orig", orig);
        v.campo("CST", CST);
        v.campo("CSOSN", CSOSN);
        v.campo("modBC", modBC);
        v.campo("pRedBC", pRedBC);
        v.campo("vBC", vBC);
        v.campo("pICMS", pICMS);
        v.campo("vICMS", vICMS);
        v.campo("modBCST", modBCST);
        v.campo("pMVAST", pMVAST);
        v.campo("pRedBCST", pRedBCST);
        v.campo("vBCST", vBCST);
        v.campo("pICMSST", pICMSST);
        v.campo("vICMSST", vICMSST);
        v.campo("UFST", UFST);
        v.campo("pBCOp", pBCOp);
        v.campo("vBCSTRet", vBCSTRet);
        v.campo("vICMSSTRet", vICMSSTRet);
        v.campo("motDesICMS", motDesICMS);
        v.campo("pCredSN", pCredSN);
        v.campo("vCredICMSSN", vCredICMSSN);
        v.campo("vBCSTDest", vBCSTDest);
        v.campo("vICMSSTDest", vICMSSTDest);
        v.campo("vICMSDeson", vICMSDeson);
        v.campo("vICMSOp", vICMSOp);
        v.campo("pDif", pDif);
        v.campo("vICMSDif", vICMSDif);
        v.campo("vBCFCP", vBCFCP);
        v.campo("pFCP", pFCP);
        v.campo("vFCP", vFCP);
        v.campo("vBCFCPST", vBCFCPST);
        v.campo("pFCPST", pFCPST);
        v.campo("vFCPST", vFCPST);
        v.campo("vBCFCPSTRet", vBCFCPSTRet);
        v.campo("pFCPSTRet", pFCPSTRet);
        v.campo("vFCPSTRet", vFCPSTRet);
        v.campo("pST", pST);
    }

    // Replaces the whole object and does not merge: amounts that are zero in other also overwrite
    // what was held here.
    void Assign(const TICMS& other) { *this = other; }
};

class TIPI {
public:
    QString clEnq;
    QString CNPJProd;
    QString cSelo;
    // A whole number, unlike qUnid, so it cannot hold a fraction and reaches the visitor as an
    // int.
    int qSelo = 0;
    QString cEnq;
    CodigoLido<TpcnCstIpi> CST = ipi00;
    Currency vBC;
    Currency qUnid;
    Currency vUnid;
    Currency pIPI;
    Currency vIPI;

    template <class V>
    void campos(V& v) const
    {
        v.campo("clEnq", clEnq);
        v.campo("CNPJProd", CNPJProd);
        v.campo("cSelo", cSelo);
        v.campo("qSelo", qSelo);
        v.campo("cEnq", cEnq);
        v.campo("CST", CST);
        v.campo("vBC", vBC);
        v.campo("qUnid", qUnid);
        v.campo("vUnid", vUnid);
        v.campo("pIPI", pIPI);
        v.campo("vIPI", vIPI);
    }

    void Assign(const TIPI& other) { *this = other; }
};

// Import tax. The base is spelled vBc here; its tag is vBC.
class TII {
public:
    Currency vBc;
    Currency vDespAdu;
    Currency vII;
    Currency vIOF;

    // The visitor gets the name "vBc", the member's spelling and not the tag's. Code that matches
    // visited names against tags has to map it, or the base is missed.
    template <class V>
    void campos(V& v) const
    {
        v.campo("vBc", vBc);
        v.campo("vDespAdu", vDespAdu);
        v.campo("vII", vII);
        v.campo("vIOF", vIOF);
    }

    void Assign(const TII& other) { *this = other; }
};

// Keeps two sets of figures side by side: vBC with pPIS, and qBCProd with vAliqProd. Nothing here
// picks one or derives vPIS from either; a pair that is not filled stays at zero.
class TPIS {
public:
    CodigoLido<TpcnCstPis> CST = pis01;
    Currency vBC;
    Currency pPIS;
    Currency vPIS;
    Currency qBCProd;
    Currency vAliqProd;

    template <class V>
    void campos(V& v) const
    {
        v.campo("CST", CST);
        v.campo("vBC", vBC);
        v.campo("pPIS", pPIS);
        v.campo("vPIS", vPIS);
        v.campo("qBCProd", qBCProd);
        v.campo("vAliqProd", vAliqProd);
    }

    void Assign(const TPIS& other) { *this = other; }
};

// PIS by substitution: no CST; vBc and pPis read the tags vBC and pPIS.
class TPISST {
public:
    Currency vBc;
    Currency pPis;
    Currency qBCProd;
    Currency vAliqProd;
    Currency vPIS;

    // Two names differ in case from those of TPIS, "vBc" and "pPis", while qBCProd, vAliqProd and
    // vPIS are spelled alike, so a visitor that looks for the TPIS names finds only part of them
    // here.
    template <class V>
    void campos(V& v) const
    {
        v.campo("vBc", vBc);
        v.campo("pPis", pPis);
        v.campo("qBCProd", qBCProd);
        v.campo("vAliqProd", vAliqProd);
        v.campo("vPIS", vPIS);
    }

    void Assign(const TPISST& other) { *this = other; }
};

class TCOFINS {
public:
    CodigoLido<TpcnCstCofins> CST = cof01;
    Currency vBC;
    Currency pCOFINS;
    Currency vCOFINS;
    Currency vBCProd;   // never read: stays 0
    Currency vAliqProd;
    Currency qBCProd;

    // vBCProd is visited although it stays 0, so a visitor sees seven fields here against six for
    // TPIS. vAliqProd also comes before qBCProd, the reverse of TPIS, which matters to anything
    // that relies on position.
    template <class V>
    void campos(V& v) const
    {
        v.campo("CST", CST);
        v.campo("vBC", vBC);
        v.campo("pCOFINS", pCOFINS);
        v.campo("vCOFINS", vCOFINS);
        v.campo("vBCProd", vBCProd);
        v.campo("vAliqProd", vAliqProd);
        v.campo("qBCProd", qBCProd);
    }

    void Assign(const TCOFINS& other) { *this = other; }
};

// Has no CST, like TPISST, but keeps the capitals of vBC and pCOFINS, so the two substitution
// classes cannot share one naming rule.
class TCOFINSST {
public:
    Currency vBC;
    Currency pCOFINS;
    Currency qBCProd;
    Currency vAliqProd;
    Currency vCOFINS;

    template <class V>
    void campos(V& v) const
    {
        v.campo("vBC", vBC);
        v.campo("pCOFINS", pCOFINS);
        v.campo("qBCProd", qBCProd);
        v.campo("vAliqProd", vAliqProd);
        v.campo("vCOFINS", vCOFINS);
    }

    void Assign(const TCOFINSST& other) { *this = other; }
};

// Municipal service tax.
class TISSQN {
public:
    Currency vBC;
    Currency vAliq;
    Currency vISSQN;
    // Held as int, as are cMun and cPais, so leading zeros are not preserved and 0 is what an
    // unfilled field holds. cListServ and cServico are text and keep their zeros.
    int cMunFG = 0;
    QString cListServ;
    CodigoLido<TpcnISSQNcSitTrib> cSitTrib = ISSQNcSitTribVazio;
    Currency vDeducao;
    Currency vOutro;
    Currency vDescIncond;
    Currency vDescCond;
    TpcnindISSRet indISSRet = iirSim;   // never read
    Currency vISSRet;
    CodigoLido<TpcnindISS> indISS = iiExigivel;
    QString cServico;
    int cMun = 0;
    int cPais = 0;
    QString nProcesso;
    // Starts at iiSim, so finding this value in an otherwise zero object is no evidence that the
    // item really stated it.
    CodigoLido<TpcnindIncentivo> indIncentivo = iiSim;

    // indISSRet is a bare enumeration while the other coded members are wrapped in CodigoLido, so
    // V's campo must accept both forms.
    template <class V>
    void campos(V& v) const
    {
        v.campo("vBC", vBC);
        v.campo("vAliq", vAliq);
        v.campo("vISSQN", vISSQN);
        v.campo("cMunFG", cMunFG);
        v.campo("cListServ", cListServ);
        v.campo("cSitTrib", cSitTrib);
        v.campo("vDeducao", vDeducao);
        v.campo("vOutro", vOutro);
        v.campo("vDescIncond", vDescIncond);
        v.campo("vDescCond", vDescCond);
        v.campo("indISSRet", indISSRet);
        v.campo("vISSRet", vISSRet);
        v.campo("indISS", indISS);
        v.campo("cServico", cServico);
        v.campo("cMun", cMun);
        v.campo("cPais", cPais);
        v.campo("nProcesso", nProcesso);
        v.campo("indIncentivo", indIncentivo);
    }

    void Assign(const TISSQN& other) { *this = other; }
};

// ICMS shared with the destination state (interstate sales to final consumers).
class TICMSUFDest {
public:
    Currency vBCUFDest;
    Currency vBCFCPUFDest;
    Currency pFCPUFDest;
    Currency pICMSUFDest;
    Currency pICMSInter;
    Currency pICMSInterPart;
    Currency vFCPUFDest;
    Currency vICMSUFDest;
    Currency vICMSUFRemet;

    // Rates and amounts share the Currency type, so only the name tells the visitor which of them
    // it received.
    template <class V>
    void campos(V& v) const
    {
        v.campo("vBCUFDest", vBCUFDest);
        v.campo("vBCFCPUFDest", vBCFCPUFDest);
        v.campo("pFCPUFDest", pFCPUFDest);
        v.campo("pICMSUFDest", pICMSUFDest);
        v.campo("pICMSInter", pICMSInter);
        v.campo("pICMSInterPart", pICMSInterPart);
        v.campo("vFCPUFDest", vFCPUFDest);
        v.campo("vICMSUFDest", vICMSUFDest);
        v.campo("vICMSUFRemet", vICMSUFRemet);
    }

    void Assign(const TICMSUFDest& other) { *this = other; }
};

class TImposto {
public:
    Currency vTotTrib;
    TICMS ICMS;
    TIPI IPI;
    TII II;
    TPIS PIS;
    TPISST PISST;
    TCOFINS COFINS;
    TCOFINSST COFINSST;
    TISSQN ISSQN;
    TICMSUFDest ICMSUFDest;
    // std::optional stores its value inline, so TIS and TIBSCBS must be complete types at this
    // point; forward declarations could not replace the include of their header.
    std::optional<TIS> IS;
    std::optional<TIBSCBS> IBSCBS;

    // The plain groups are visited for every item, even one they do not apply to: an item without
    // service tax still yields ISSQN with its start values, whereas a missing IBSCBS arrives as an
    // empty std::optional.
    template <class V>
    void campos(V& v) const
    {
        v.campo("vTotTrib", vTotTrib);
        v.grupo("ICMS", ICMS);
        v.grupo("IPI", IPI);
        v.grupo("II", II);
        v.grupo("PIS", PIS);
        v.grupo("PISST", PISST);
        v.grupo("COFINS", COFINS);
        v.grupo("COFINSST", COFINSST);
        v.grupo("ISSQN", ISSQN);
        v.grupo("ICMSUFDest", ICMSUFDest);
        v.grupoSe("IS", IS);
        v.grupoSe("IBSCBS", IBSCBS);
    }

    // An optional group that is empty in other becomes empty here too, so no tax from the earlier
    // content survives.
    void Assign(const TImposto& other) { *this = other; }
};
