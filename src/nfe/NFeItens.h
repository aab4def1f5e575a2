#pragma once

// The items of an invoice (det) with their product data (prod and its specific groups).
// Every object starts zero-filled: 0, empty text, the zero date and the first member of each
// enumeration; owned groups and collections are members, so copies are deep (Assign = copy).
#include <QString>

#include "nfe/Colecao.h"
#include "nfe/ConversaoNFe.h"
#include "nfe/NFeImpostos.h"
#include "util/Currency.h"
#include "util/DateTime.h"

class TNVECollectionItem {
public:
    QString NVE;

    void Assign(const TNVECollectionItem& other) { *this = other; }
};
using TNVECollection = TColecao<TNVECollectionItem>;

// An addition of an import declaration.
class TAdiCollectionItem {
public:
    int nAdicao = 0;
    int nSeqAdi = 0;
    QString cFabricante;
    Currency vDescDI;
    QString nDraw;

    void Assign(const TAdiCollectionItem& other) { *this = other; }
};
using TAdiCollection = TColecao<TAdiCollectionItem>;

// An import declaration.
class TDICollectionItem {
public:
    QString nDi;
    TDateTime dDi = 0;
    QString xLocDesemb;
    QString UFDesemb;
    TDateTime dDesemb = 0;
    TpcnTipoViaTransp tpViaTransp = tvMaritima;
    Currency vAFRMM;
    TpcnTipoIntermedio tpIntermedio = tiContaPropria;
    QString CNPJ;
    QString UFTerceiro;
    QString cExportador;
    TAdiCollection adi;

    void Assign(const TDICollectionItem& other) { *this = other; }
};
using TDICollection = TColecao<TDICollectionItem>;

class TdetExportCollectionItem {
public:
    QString nDraw;
    QString nRE;
    QString chNFe;
    Currency qExport;

    void Assign(const TdetExportCollectionItem& other) { *this = other; }
};
using TdetExportCollection = TColecao<TdetExportCollectionItem>;

// A batch of the product.
class TrastroCollectionItem {
public:
    QString nLote;
    Currency qLote;
    TDateTime dFab = 0;
    TDateTime dVal = 0;
    QString cAgreg;

    void Assign(const TrastroCollectionItem& other) { *this = other; }
};
using TrastroCollection = TColecao<TrastroCollectionItem>;

// A new vehicle.
class TveicProd {
public:
    TpcnTipoOperacao tpOP = toVendaConcessionaria;
    QString chassi;
    QString cCor;
    QString xCor;
    QString pot;
    QString Cilin;
    QString pesoL;
    QString pesoB;
    QString nSerie;
    QString tpComb;
    QString nMotor;
    QString CMT;
    QString dist;
    int anoMod = 0;
    int anoFab = 0;
    QString tpPint;
    int tpVeic = 0;
    int espVeic = 0;
    QString VIN;
    TpcnCondicaoVeiculo condVeic = cvAcabado;
    QString cMod;
    QString cCorDENATRAN;
    int lota = 0;
    int tpRest = 0;

    // The fuel code with its description ("02 - GASOLINA"); an unknown code gives tpComb itself.
    QString CombDescricao() const;

    void Assign(const TveicProd& other) { *this = other; }
};

// A medicine batch.
class TmedCollectionItem {
public:
    QString cProdANVISA;
    QString nLote;
    Currency qLote;
    TDateTime dFab = 0;
    TDateTime dVal = 0;
    Currency vPMC;

    void Assign(const TmedCollectionItem& other) { *this = other; }
};
using TmedCollection = TColecao<TmedCollectionItem>;

// A weapon.
class TarmaCollectionItem {
public:
    TpcnTipoArma tpArma = taUsoPermitido;
    QString nSerie;
    QString nCano;
    QString descr;

    void Assign(const TarmaCollectionItem& other) { *this = other; }
};
using TarmaCollection = TColecao<TarmaCollectionItem>;

class TCIDE {
public:
    Currency qBCProd;
    Currency vAliqProd;
    Currency vCIDE;

    void Assign(const TCIDE& other) { *this = other; }
};

class TICMSComb {
public:
    Currency vBCICMS;
    Currency vICMS;
    Currency vBCICMSST;
    Currency vICMSST;

    void Assign(const TICMSComb& other) { *this = other; }
};

class TICMSInter {
public:
    Currency vBCICMSSTDest;
    Currency vICMSSTDest;

    void Assign(const TICMSInter& other) { *this = other; }
};

class TICMSCons {
public:
    Currency vBCICMSSTCons;
    Currency vICMSSTCons;
    QString UFcons;

    void Assign(const TICMSCons& other) { *this = other; }
};

// Pump meter readings of a fuel sale.
class Tencerrante {
public:
    int nBico = 0;
    int nBomba = 0;
    int nTanque = 0;
    Currency vEncIni;
    Currency vEncFin;

    void Assign(const Tencerrante& other) { *this = other; }
};

// A fuel.
class TComb {
public:
    int cProdANP = 0;
    Currency pMixGN;
    QString descANP;
    Currency pGLP;
    Currency pGNn;
    Currency pGNi;
    Currency vPart;
    QString CODIF;
    Currency qTemp;
    QString UFcons;
    TCIDE CIDE;
    TICMSComb ICMS;
    TICMSInter ICMSInter;
    TICMSCons ICMSCons;
    Tencerrante encerrante;

    void Assign(const TComb& other) { *this = other; }
};

class TProd {
public:
    QString cProd;
    int nItem = 0;
    QString cEAN;
    QString xProd;
    QString NCM;
    QString EXTIPI;
    QString CFOP;
    QString uCom;
    Currency qCom;
    double vUnCom = 0;   // unit prices keep every decimal read
    Currency vProd;
    QString cEANTrib;
    QString uTrib;
    Currency qTrib;
    double vUnTrib = 0;
    Currency vFrete;
    Currency vSeg;
    Currency vDesc;
    Currency vOutro;
    TpcnIndicadorTotal IndTot = itSomaTotalNFe;
    TDICollection DI;
    QString xPed;
    QString nItemPed;
    TdetExportCollection detExport;
    TrastroCollection rastro;
    TveicProd veicProd;
    TmedCollection med;
    TarmaCollection arma;
    TComb comb;
    QString nRECOPI;
    QString nFCI;
    TNVECollection NVE;
    QString CEST;
    TpcnIndEscala indEscala = ieRelevante;
    QString CNPJFab;
    QString cBenef;

    void Assign(const TProd& other) { *this = other; }
};

class TDetCollectionItem {
public:
    TProd Prod;
    TImposto Imposto;
    Currency pDevol;
    Currency vIPIDevol;
    QString infAdProd;

    void Assign(const TDetCollectionItem& other) { *this = other; }
};
using TDetCollection = TColecao<TDetCollectionItem>;
