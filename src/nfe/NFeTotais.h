#pragma once

// The groups after the items: totals, transport, billing and payment.

#include <QString>

#include "nfe/Colecao.h"
#include "nfe/ConversaoNFe.h"
#include "util/Currency.h"
#include "util/DateTime.h"

class TICMSTot {
public:
    Currency vBC;
    Currency vICMS;
    Currency vICMSDeson;
    Currency vFCPUFDest;
    Currency vICMSUFDest;
    Currency vICMSUFRemet;
    Currency vFCP;
    Currency vBCST;
    Currency vST;
    Currency vFCPST;
    Currency vFCPSTRet;
    Currency vProd;
    Currency vFrete;
    Currency vSeg;
    Currency vDesc;
    Currency vII;
    Currency vIPI;
    Currency vIPIDevol;
    Currency vPIS;
    Currency vCOFINS;
    Currency vOutro;
    Currency vNF;
    Currency vTotTrib;

    void Assign(const TICMSTot& origem) { *this = origem; }
};

class TISSQNtot {
public:
    Currency vServ;
    Currency vBC;
    Currency vISS;
    Currency vPIS;
    Currency vCOFINS;
    TDateTime dCompet = 0;
    Currency vDeducao;
    Currency vOutro;
    Currency vDescIncond;
    Currency vDescCond;
    Currency vISSRet;
    TpcnRegTribISSQN cRegTrib{};

    void Assign(const TISSQNtot& origem) { *this = origem; }
};

class TretTrib {
public:
    Currency vRetPIS;
    Currency vRetCOFINS;
    Currency vRetCSLL;
    Currency vBCIRRF;
    Currency vIRRF;
    Currency vBCRetPrev;
    Currency vRetPrev;

    void Assign(const TretTrib& origem) { *this = origem; }
};

class TTotal {
public:
    TICMSTot ICMSTot;
    TISSQNtot ISSQNtot;
    TretTrib retTrib;

    void Assign(const TTotal& origem) { *this = origem; }
};

class TTransporta {
public:
    QString CNPJCPF;
    QString xNome;
    QString IE;
    QString xEnder;
    QString xMun;
    QString UF;

    void Assign(const TTransporta& origem) { *this = origem; }
};

class TretTransp {
public:
    Currency vServ;
    Currency vBCRet;
    Currency pICMSRet;
    Currency vICMSRet;
    QString CFOP;
    int cMunFG = 0;

    void Assign(const TretTransp& origem) { *this = origem; }
};

class TveicTransp {
public:
    QString placa;
    QString UF;
    QString RNTC;

    void Assign(const TveicTransp& origem) { *this = origem; }
};

class TreboqueCollectionItem {
public:
    QString placa;
    QString UF;
    QString RNTC;

    void Assign(const TreboqueCollectionItem& origem) { *this = origem; }
};
using TreboqueCollection = TColecao<TreboqueCollectionItem>;

class TLacresCollectionItem {
public:
    QString nLacre;

    void Assign(const TLacresCollectionItem& origem) { *this = origem; }
};
using TLacresCollection = TColecao<TLacresCollectionItem>;

class TVolCollectionItem {
public:
    int qVol = 0;
    QString esp;
    QString marca;
    QString nVol;
    Currency pesoL;
    Currency pesoB;
    TLacresCollection Lacres;

    void Assign(const TVolCollectionItem& origem) { *this = origem; }
};
using TVolCollection = TColecao<TVolCollectionItem>;

class TTransp {
public:
    TpcnModalidadeFrete modFrete = mfContaEmitente;
    TTransporta Transporta;
    TretTransp retTransp;
    TveicTransp veicTransp;
    TVolCollection Vol;
    TreboqueCollection Reboque;
    QString vagao;
    QString balsa;

    void Assign(const TTransp& origem) { *this = origem; }
};

class TFat {
public:
    QString nFat;
    Currency vOrig;
    Currency vDesc;
    Currency vLiq;

    void Assign(const TFat& origem) { *this = origem; }
};

class TDupCollectionItem {
public:
    QString nDup;
    TDateTime dVenc = 0;
    Currency vDup;

    void Assign(const TDupCollectionItem& origem) { *this = origem; }
};
using TDupCollection = TColecao<TDupCollectionItem>;

class TCobr {
public:
    TFat Fat;
    TDupCollection Dup;

    void Assign(const TCobr& origem) { *this = origem; }
};

class TpagCollectionItem {
public:
    TpcnFormaPagamento tPag{};
    Currency vPag;
    TtpIntegra tpIntegra{};
    QString CNPJ;
    TpcnBandeiraCartao tBand{};
    QString cAut;

    void Assign(const TpagCollectionItem& origem) { *this = origem; }
};

// The payment forms, with the change given to the payer (layout 4.00).
class TpagCollection : public TColecao<TpagCollectionItem> {
public:
    Currency vTroco;

    void Assign(const TpagCollection& origem) { *this = origem; }
};
