#pragma once

// The taxes of one invoice item. Every object starts zero-filled: 0, empty text and the first
// member of each enumeration; copies are deep (Assign is plain copy).
#include <QString>

#include "nfe/ConversaoNFe.h"
#include "util/Currency.h"

// ICMS of the item, whichever sub-group of the layout carried it (normal regime, sharing,
// retained ST, Simples Nacional).
class TICMS {
public:
    TpcnOrigemMercadoria orig = oeNacional;
    TpcnCSTIcms CST = cst00;
    TpcnCSOSNIcms CSOSN = csosnVazio;
    TpcnDeterminacaoBaseIcms modBC = dbiMargemValorAgregado;
    Currency pRedBC;
    Currency vBC;
    Currency pICMS;
    Currency vICMS;
    TpcnDeterminacaoBaseIcmsST modBCST = dbisPrecoTabelado;
    Currency pMVAST;
    Currency pRedBCST;
    Currency vBCST;
    Currency pICMSST;
    Currency vICMSST;
    QString UFST;
    Currency pBCOp;
    Currency vBCSTRet;
    Currency vICMSSTRet;
    TpcnMotivoDesoneracaoICMS motDesICMS = mdiTaxi;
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
    Currency vBCFCPSTRet;
    Currency pFCPSTRet;
    Currency vFCPSTRet;
    Currency pST;

    void Assign(const TICMS& other) { *this = other; }
};

class TIPI {
public:
    QString clEnq;
    QString CNPJProd;
    QString cSelo;
    int qSelo = 0;
    QString cEnq;
    TpcnCstIpi CST = ipi00;
    Currency vBC;
    Currency qUnid;
    Currency vUnid;
    Currency pIPI;
    Currency vIPI;

    void Assign(const TIPI& other) { *this = other; }
};

// Import tax. The base is spelled vBc here; its tag is vBC.
class TII {
public:
    Currency vBc;
    Currency vDespAdu;
    Currency vII;
    Currency vIOF;

    void Assign(const TII& other) { *this = other; }
};

class TPIS {
public:
    TpcnCstPis CST = pis01;
    Currency vBC;
    Currency pPIS;
    Currency vPIS;
    Currency qBCProd;
    Currency vAliqProd;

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

    void Assign(const TPISST& other) { *this = other; }
};

class TCOFINS {
public:
    TpcnCstCofins CST = cof01;
    Currency vBC;
    Currency pCOFINS;
    Currency vCOFINS;
    Currency vBCProd;   // never read: stays 0
    Currency vAliqProd;
    Currency qBCProd;

    void Assign(const TCOFINS& other) { *this = other; }
};

class TCOFINSST {
public:
    Currency vBC;
    Currency pCOFINS;
    Currency qBCProd;
    Currency vAliqProd;
    Currency vCOFINS;

    void Assign(const TCOFINSST& other) { *this = other; }
};

// Municipal service tax.
class TISSQN {
public:
    Currency vBC;
    Currency vAliq;
    Currency vISSQN;
    int cMunFG = 0;
    QString cListServ;
    TpcnISSQNcSitTrib cSitTrib = ISSQNcSitTribVazio;
    Currency vDeducao;
    Currency vOutro;
    Currency vDescIncond;
    Currency vDescCond;
    TpcnindISSRet indISSRet = iirSim;   // never read
    Currency vISSRet;
    TpcnindISS indISS = iiExigivel;
    QString cServico;
    int cMun = 0;
    int cPais = 0;
    QString nProcesso;
    TpcnindIncentivo indIncentivo = iiSim;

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

    void Assign(const TImposto& other) { *this = other; }
};
