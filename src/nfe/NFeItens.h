/*
 * Models invoice items as a tree of values: TDetCollection holds the items, each item has its
 * product data in Prod and its taxes in Imposto, and Prod nests both lists and single groups. A
 * visitor enters at the item's campos and descends through grupo and lista, with campo for simple
 * values, data for dates and the Se forms for optional members. No method validates what is
 * stored. The one derived value is the fuel description, worked out from tpComb on each call.
 */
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

// Wraps a single string in a class so that the codes can live in a TColecao and be visited like
// the other lists. The list in TProd and the field inside each item are both called NVE.
class TNVECollectionItem {
public:
    QString NVE;

    template <class V>
    void campos(V& v) const
    {
        v.campo("NVE", NVE);
    }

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

    template <class V>
    void campos(V& v) const
    {
        v.campo("nAdicao", nAdicao);
        v.campo("nSeqAdi", nSeqAdi);
        v.campo("cFabricante", cFabricante);
        v.campo("vDescDI", vDescDI);
        v.campo("nDraw", nDraw);
    }

    void Assign(const TAdiCollectionItem& other) { *this = other; }
};
using TAdiCollection = TColecao<TAdiCollectionItem>;

// An import declaration.
class TDICollectionItem {
public:
    QString nDi;
    // 0 is the date that was never set. It has the same type as a real date, so code that prints
    // or compares dates must test for it first.
    TDateTime dDi = 0;
    QString xLocDesemb;
    QString UFDesemb;
    TDateTime dDesemb = 0;
    CodigoLido<TpcnTipoViaTransp> tpViaTransp = tvMaritima;
    Currency vAFRMM;
    CodigoLido<TpcnTipoIntermedio> tpIntermedio = tiContaPropria;
    QString CNPJ;
    QString UFTerceiro;
    QString cExportador;
    // A second level of list: each declaration owns its additions, so assigning a declaration
    // brings them along and replaces those of the target.
    TAdiCollection adi;

    // Dates go through data, not campo, so the visitor knows from the call itself that it received
    // a date and need not infer it from the type.
    template <class V>
    void campos(V& v) const
    {
        v.campo("nDi", nDi);
        v.data("dDi", dDi);
        v.campo("xLocDesemb", xLocDesemb);
        v.campo("UFDesemb", UFDesemb);
        v.data("dDesemb", dDesemb);
        v.campo("tpViaTransp", tpViaTransp);
        v.campo("vAFRMM", vAFRMM);
        v.campo("tpIntermedio", tpIntermedio);
        v.campo("CNPJ", CNPJ);
        v.campo("UFTerceiro", UFTerceiro);
        v.campo("cExportador", cExportador);
        v.lista("adi", adi);
    }

    void Assign(const TDICollectionItem& other) { *this = other; }
};
using TDICollection = TColecao<TDICollectionItem>;

class TdetExportCollectionItem {
public:
    QString nDraw;
    QString nRE;
    QString chNFe;
    Currency qExport;

    template <class V>
    void campos(V& v) const
    {
        v.campo("nDraw", nDraw);
        v.campo("nRE", nRE);
        v.campo("chNFe", chNFe);
        v.campo("qExport", qExport);
    }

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

    template <class V>
    void campos(V& v) const
    {
        v.campo("nLote", nLote);
        v.campo("qLote", qLote);
        v.data("dFab", dFab);
        v.data("dVal", dVal);
        v.campo("cAgreg", cAgreg);
    }

    void Assign(const TrastroCollectionItem& other) { *this = other; }
};
using TrastroCollection = TColecao<TrastroCollectionItem>;

// A new vehicle.
class TveicProd {
public:
    // Every product contains a veicProd, so this start value is also found on items that are not
    // vehicles and does not identify one.
    CodigoLido<TpcnTipoOperacao> tpOP = toVendaConcessionaria;
    QString chassi;
    QString cCor;
    QString xCor;
    QString pot;
    QString Cilin;
    QString pesoL;
    QString pesoB;
    QString nSerie;
    // Kept as text, so "02" keeps its zero; CombDescricao converts it only for the lookup. tpVeic
    // and espVeic are int and would hold just 2 for the same input.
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
    CodigoLido<TpcnCondicaoVeiculo> condVeic = cvAcabado;
    QString cMod;
    QString cCorDENATRAN;
    int lota = 0;
    int tpRest = 0;

    // The fuel code with its description ("02 - GASOLINA"); an unknown code gives tpComb itself.
    QString CombDescricao() const;

    template <class V>
    void campos(V& v) const
    {
        v.campo("tpOP", tpOP);
        v.campo("chassi", chassi);
        v.campo("cCor", cCor);
        v.campo("xCor", xCor);
        v.campo("pot", pot);
        v.campo("Cilin", Cilin);
        v.campo("pesoL", pesoL);
        v.campo("pesoB", pesoB);
        v.campo("nSerie", nSerie);
        v.campo("tpComb", tpComb);
        v.campo("nMotor", nMotor);
        v.campo("CMT", CMT);
        v.campo("dist", dist);
        v.campo("anoMod", anoMod);
        v.campo("anoFab", anoFab);
        v.campo("tpPint", tpPint);
        v.campo("tpVeic", tpVeic);
        v.campo("espVeic", espVeic);
        v.campo("VIN", VIN);
        v.campo("condVeic", condVeic);
        v.campo("cMod", cMod);
        v.campo("cCorDENATRAN", cCorDENATRAN);
        v.campo("lota", lota);
        v.campo("tpRest", tpRest);
    }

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

    // The names nLote, qLote, dFab and dVal also occur in TrastroCollectionItem, but the two lists
    // are independent: a batch stored in med does not appear in rastro.
    template <class V>
    void campos(V& v) const
    {
        v.campo("cProdANVISA", cProdANVISA);
        v.campo("nLote", nLote);
        v.campo("qLote", qLote);
        v.data("dFab", dFab);
        v.data("dVal", dVal);
        v.campo("vPMC", vPMC);
    }

    void Assign(const TmedCollectionItem& other) { *this = other; }
};
using TmedCollection = TColecao<TmedCollectionItem>;

// A weapon.
class TarmaCollectionItem {
public:
    CodigoLido<TpcnTipoArma> tpArma = taUsoPermitido;
    QString nSerie;
    QString nCano;
    QString descr;

    template <class V>
    void campos(V& v) const
    {
        v.campo("tpArma", tpArma);
        v.campo("nSerie", nSerie);
        v.campo("nCano", nCano);
        v.campo("descr", descr);
    }

    void Assign(const TarmaCollectionItem& other) { *this = other; }
};
using TarmaCollection = TColecao<TarmaCollectionItem>;

class TCIDE {
public:
    Currency qBCProd;
    Currency vAliqProd;
    Currency vCIDE;

    template <class V>
    void campos(V& v) const
    {
        v.campo("qBCProd", qBCProd);
        v.campo("vAliqProd", vAliqProd);
        v.campo("vCIDE", vCIDE);
    }

    void Assign(const TCIDE& other) { *this = other; }
};

// Not the TICMS of the item's taxes: this one belongs to the fuel group and names its base vBCICMS
// where TICMS has vBC. vICMS and vICMSST occur in both, so they identify a field only together
// with the parent group.
class TICMSComb {
public:
    Currency vBCICMS;
    Currency vICMS;
    Currency vBCICMSST;
    Currency vICMSST;

    template <class V>
    void campos(V& v) const
    {
        v.campo("vBCICMS", vBCICMS);
        v.campo("vICMS", vICMS);
        v.campo("vBCICMSST", vBCICMSST);
        v.campo("vICMSST", vICMSST);
    }

    void Assign(const TICMSComb& other) { *this = other; }
};

class TICMSInter {
public:
    Currency vBCICMSSTDest;
    Currency vICMSSTDest;

    template <class V>
    void campos(V& v) const
    {
        v.campo("vBCICMSSTDest", vBCICMSSTDest);
        v.campo("vICMSSTDest", vICMSSTDest);
    }

    void Assign(const TICMSInter& other) { *this = other; }
};

class TICMSCons {
public:
    Currency vBCICMSSTCons;
    Currency vICMSSTCons;
    QString UFcons;

    template <class V>
    void campos(V& v) const
    {
        v.campo("vBCICMSSTCons", vBCICMSSTCons);
        v.campo("vICMSSTCons", vICMSSTCons);
        v.campo("UFcons", UFcons);
    }

    void Assign(const TICMSCons& other) { *this = other; }
};

// Pump meter readings of a fuel sale.
class Tencerrante {
public:
    int nBico = 0;
    int nBomba = 0;
    int nTanque = 0;
    // The two readings are simply stored; this class checks neither their order nor their
    // difference against the quantity sold.
    Currency vEncIni;
    Currency vEncFin;

    template <class V>
    void campos(V& v) const
    {
        v.campo("nBico", nBico);
        v.campo("nBomba", nBomba);
        v.campo("nTanque", nTanque);
        v.campo("vEncIni", vEncIni);
        v.campo("vEncFin", vEncFin);
    }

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
    // ICMSCons has a UFcons as well; the two are separate strings and nothing here keeps them
    // equal.
    QString UFcons;
    TCIDE CIDE;
    TICMSComb ICMS;
    TICMSInter ICMSInter;
    TICMSCons ICMSCons;
    Tencerrante encerrante;

    // The five groups at the end are visited unconditionally, so a product that is not a fuel
    // still yields them with their start values. The group name "ICMS" is used in TImposto too,
    // and a visitor that builds paths must include the parent to tell them apart.
    template <class V>
    void campos(V& v) const
    {
        v.campo("cProdANP", cProdANP);
        v.campo("pMixGN", pMixGN);
        v.campo("descANP", descANP);
        v.campo("pGLP", pGLP);
        v.campo("pGNn", pGNn);
        v.campo("pGNi", pGNi);
        v.campo("vPart", vPart);
        v.campo("CODIF", CODIF);
        v.campo("qTemp", qTemp);
        v.campo("UFcons", UFcons);
        v.grupo("CIDE", CIDE);
        v.grupo("ICMS", ICMS);
        v.grupo("ICMSInter", ICMSInter);
        v.grupo("ICMSCons", ICMSCons);
        v.grupo("encerrante", encerrante);
    }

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
    // A binary double cannot hold a fraction such as 0.1 exactly, so the product of price and
    // quantity has to be rounded before it is compared with a Currency amount.
    double vUnTrib = 0;
    Currency vFrete;
    Currency vSeg;
    Currency vDesc;
    Currency vOutro;
    CodigoLido<TpcnIndicadorTotal> IndTot = itSomaTotalNFe;
    TDICollection DI;
    QString xPed;
    QString nItemPed;
    TdetExportCollection detExport;
    TrastroCollection rastro;
    // veicProd and comb are single members present in every product, while med and arma are lists
    // that can be empty. Whether the vehicle or fuel group is in use can therefore be told only
    // from its fields.
    TveicProd veicProd;
    TmedCollection med;
    TarmaCollection arma;
    TComb comb;
    QString nRECOPI;
    QString nFCI;
    TNVECollection NVE;
    QString CEST;
    CodigoLido<TpcnIndEscala> indEscala = ieRelevante;
    QString CNPJFab;
    QString cBenef;

    // The calls follow the declaration order, so a visitor that writes or compares by sequence
    // gives a different result if a line moves. A new member needs its own line here; without it
    // the code still compiles and the member is never visited.
    template <class V>
    void campos(V& v) const
    {
        v.campo("cProd", cProd);
        v.campo("nItem", nItem);
        v.campo("cEAN", cEAN);
        v.campo("xProd", xProd);
        v.campo("NCM", NCM);
        v.campo("EXTIPI", EXTIPI);
        v.campo("CFOP", CFOP);
        v.campo("uCom", uCom);
        v.campo("qCom", qCom);
        v.campo("vUnCom", vUnCom);
        v.campo("vProd", vProd);
        v.campo("cEANTrib", cEANTrib);
        v.campo("uTrib", uTrib);
        v.campo("qTrib", qTrib);
        v.campo("vUnTrib", vUnTrib);
        v.campo("vFrete", vFrete);
        v.campo("vSeg", vSeg);
        v.campo("vDesc", vDesc);
        v.campo("vOutro", vOutro);
        v.campo("IndTot", IndTot);
        v.lista("DI", DI);
        v.campo("xPed", xPed);
        v.campo("nItemPed", nItemPed);
        v.lista("detExport", detExport);
        v.lista("rastro", rastro);
        v.grupo("veicProd", veicProd);
        v.lista("med", med);
        v.lista("arma", arma);
        v.grupo("comb", comb);
        v.campo("nRECOPI", nRECOPI);
        v.campo("nFCI", nFCI);
        v.lista("NVE", NVE);
        v.campo("CEST", CEST);
        v.campo("indEscala", indEscala);
        v.campo("CNPJFab", CNPJFab);
        v.campo("cBenef", cBenef);
    }

    void Assign(const TProd& other) { *this = other; }
};

class TDetCollectionItem {
public:
    TProd Prod;
    TImposto Imposto;
    Currency pDevol;
    Currency vIPIDevol;
    QString infAdProd;
    // Absent and 0 are different answers: an empty std::optional means that no total was given, 0
    // that a total of zero was. Test it before dereferencing, which is undefined behaviour on an
    // empty one.
    std::optional<Currency> vItem;   // the item's total value, taxes charged on top included
    std::optional<TDFeReferenciado> DFeReferenciado;

    // campoSe and grupoSe are called even when their member is empty and receive the std::optional
    // itself, so skipping an absent vItem or DFeReferenciado is the visitor's decision.
    template <class V>
    void campos(V& v) const
    {
        v.grupo("Prod", Prod);
        v.grupo("Imposto", Imposto);
        v.campo("pDevol", pDevol);
        v.campo("vIPIDevol", vIPIDevol);
        v.campo("infAdProd", infAdProd);
        v.campoSe("vItem", vItem);
        v.grupoSe("DFeReferenciado", DFeReferenciado);
    }

    // Overwrites the complete tree below the item. Lists are replaced, not appended to: a target
    // with three batches in rastro, assigned from an item with one, ends with one. Optional
    // members that are empty in other become empty here.
    void Assign(const TDetCollectionItem& other) { *this = other; }
};
using TDetCollection = TColecao<TDetCollectionItem>;
