/*
 * Holds the data of these groups as plain values with public members. Each class follows one
 * pattern: campos hands the members one by one, with their names, to a visitor, and Assign copies
 * the whole object. Nested objects go through grupo, collections through lista, dates through
 * data, and optional values through grupoSe or campoSe, so the visitor knows the kind of what it
 * gets. A member added to a class must also be added to its campos, or visitors will not see it.
 */
#pragma once

// The groups after the items: totals, transport, billing and payment.

#include <QString>

#include "nfe/Colecao.h"
#include "nfe/ConversaoNFe.h"
#include "nfe/NFeIBSCBSTot.h"
#include "util/Currency.h"
#include "util/DateTime.h"

// LerTotal fills these amounts through a table of member pointers, so a member added here stays at
// its default until it has a row there.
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

    // The visitor is a template parameter, so any type with a fitting campo function will do, with
    // no common base class. The names are literals of their own: renaming a member does not change
    // what a visitor sees.
    template <class V>
    void campos(V& v) const
    {
        v.campo("vBC", vBC);
        v.campo("vICMS", vICMS);
        v.campo("vICMSDeson", vICMSDeson);
        v.campo("vFCPUFDest", vFCPUFDest);
        v.campo("vICMSUFDest", vICMSUFDest);
        v.campo("vICMSUFRemet", vICMSUFRemet);
        v.campo("vFCP", vFCP);
        v.campo("vBCST", vBCST);
        v.campo("vST", vST);
        v.campo("vFCPST", vFCPST);
        v.campo("vFCPSTRet", vFCPSTRet);
        v.campo("vProd", vProd);
        v.campo("vFrete", vFrete);
        v.campo("vSeg", vSeg);
        v.campo("vDesc", vDesc);
        v.campo("vII", vII);
        v.campo("vIPI", vIPI);
        v.campo("vIPIDevol", vIPIDevol);
        v.campo("vPIS", vPIS);
        v.campo("vCOFINS", vCOFINS);
        v.campo("vOutro", vOutro);
        v.campo("vNF", vNF);
        v.campo("vTotTrib", vTotTrib);
    }

    // The default copy assignment replaces all members, so a new one is copied without a change
    // here.
    void Assign(const TICMSTot& origem) { *this = origem; }
};

// LerTotal reads the first five amounts for any layout, but the members from dCompet on only when
// V3 is set.
class TISSQNtot {
public:
    Currency vServ;
    Currency vBC;
    Currency vISS;
    Currency vPIS;
    Currency vCOFINS;
    // Starts at 0 so that it has a defined value when no date is read.
    TDateTime dCompet = 0;
    Currency vDeducao;
    Currency vOutro;
    Currency vDescIncond;
    Currency vDescCond;
    Currency vISSRet;
    CodigoLido<TpcnRegTribISSQN> cRegTrib{};

    template <class V>
    void campos(V& v) const
    {
        v.campo("vServ", vServ);
        v.campo("vBC", vBC);
        v.campo("vISS", vISS);
        v.campo("vPIS", vPIS);
        v.campo("vCOFINS", vCOFINS);
        // Passed through data, not campo, so that a visitor can tell a date from the other values.
        v.data("dCompet", dCompet);
        v.campo("vDeducao", vDeducao);
        v.campo("vOutro", vOutro);
        v.campo("vDescIncond", vDescIncond);
        v.campo("vDescCond", vDescCond);
        v.campo("vISSRet", vISSRet);
        v.campo("cRegTrib", cRegTrib);
    }

    void Assign(const TISSQNtot& origem) { *this = origem; }
};

// A missing retTrib group leaves these at their defaults, and nothing in the object records that
// it was missing.
class TretTrib {
public:
    Currency vRetPIS;
    Currency vRetCOFINS;
    Currency vRetCSLL;
    Currency vBCIRRF;
    Currency vIRRF;
    Currency vBCRetPrev;
    Currency vRetPrev;

    template <class V>
    void campos(V& v) const
    {
        v.campo("vRetPIS", vRetPIS);
        v.campo("vRetCOFINS", vRetCOFINS);
        v.campo("vRetCSLL", vRetCSLL);
        v.campo("vBCIRRF", vBCIRRF);
        v.campo("vIRRF", vIRRF);
        v.campo("vBCRetPrev", vBCRetPrev);
        v.campo("vRetPrev", vRetPrev);
    }

    void Assign(const TretTrib& origem) { *this = origem; }
};

// The first three groups exist as objects whether or not the document has them, while the optional
// members also tell whether there is a value.
class TTotal {
public:
    TICMSTot ICMSTot;
    TISSQNtot ISSQNtot;
    TretTrib retTrib;
    // Empty until something is assigned, which keeps an absent group distinct from one full of
    // zeros.
    std::optional<TISTot> ISTot;
    std::optional<TIBSCBSTot> IBSCBSTot;
    // The total with the taxes charged on top of it (IBS, CBS, IS).
    std::optional<Currency> vNFTot;

    template <class V>
    void campos(V& v) const
    {
        v.grupo("ICMSTot", ICMSTot);
        v.grupo("ISSQNtot", ISSQNtot);
        v.grupo("retTrib", retTrib);
        // The optional itself is handed over, so what happens to an empty one is up to the
        // visitor.
        v.grupoSe("ISTot", ISTot);
        v.grupoSe("IBSCBSTot", IBSCBSTot);
        v.campoSe("vNFTot", vNFTot);
    }

    void Assign(const TTotal& origem) { *this = origem; }
};

class TTransporta {
public:
    // One member for either kind of document, filled from the reader's function of the same name.
    QString CNPJCPF;
    QString xNome;
    QString IE;
    QString xEnder;
    QString xMun;
    QString UF;

    template <class V>
    void campos(V& v) const
    {
        v.campo("CNPJCPF", CNPJCPF);
        v.campo("xNome", xNome);
        v.campo("IE", IE);
        v.campo("xEnder", xEnder);
        v.campo("xMun", xMun);
        v.campo("UF", UF);
    }

    void Assign(const TTransporta& origem) { *this = origem; }
};

class TretTransp {
public:
    Currency vServ;
    Currency vBCRet;
    Currency pICMSRet;
    Currency vICMSRet;
    QString CFOP;
    // Stays 0 if there is no retTransp group. When there is one, LerTransp converts the text
    // strictly, so the load fails rather than leave 0 for a missing value.
    int cMunFG = 0;

    template <class V>
    void campos(V& v) const
    {
        v.campo("vServ", vServ);
        v.campo("vBCRet", vBCRet);
        v.campo("pICMSRet", pICMSRet);
        v.campo("vICMSRet", vICMSRet);
        v.campo("CFOP", CFOP);
        v.campo("cMunFG", cMunFG);
    }

    void Assign(const TretTransp& origem) { *this = origem; }
};

class TveicTransp {
public:
    QString placa;
    QString UF;
    QString RNTC;

    template <class V>
    void campos(V& v) const
    {
        v.campo("placa", placa);
        v.campo("UF", UF);
        v.campo("RNTC", RNTC);
    }

    void Assign(const TveicTransp& origem) { *this = origem; }
};

// Has the same members as TveicTransp but is a type of its own: that one is a single group, this
// one an entry in a list.
class TreboqueCollectionItem {
public:
    QString placa;
    QString UF;
    QString RNTC;

    template <class V>
    void campos(V& v) const
    {
        v.campo("placa", placa);
        v.campo("UF", UF);
        v.campo("RNTC", RNTC);
    }

    void Assign(const TreboqueCollectionItem& origem) { *this = origem; }
};
using TreboqueCollection = TColecao<TreboqueCollectionItem>;

// Wraps a single text in a class so that a seal has campos and Assign like the entries of the
// other lists.
class TLacresCollectionItem {
public:
    QString nLacre;

    template <class V>
    void campos(V& v) const
    {
        v.campo("nLacre", nLacre);
    }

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
    // A list inside a list entry: Assign of a volume copies it through the collection's own
    // assignment.
    TLacresCollection Lacres;

    template <class V>
    void campos(V& v) const
    {
        v.campo("qVol", qVol);
        v.campo("esp", esp);
        v.campo("marca", marca);
        v.campo("nVol", nVol);
        v.campo("pesoL", pesoL);
        v.campo("pesoB", pesoB);
        v.lista("Lacres", Lacres);
    }

    void Assign(const TVolCollectionItem& origem) { *this = origem; }
};
using TVolCollection = TColecao<TVolCollectionItem>;

class TTransp {
public:
    // The starting value is a real member of the enumeration. In a new invoice without a transp
    // group it stays, because LerTransp returns before it touches NFe.Transp.
    CodigoLido<TpcnModalidadeFrete> modFrete = mfContaEmitente;
    TTransporta Transporta;
    TretTransp retTransp;
    TveicTransp veicTransp;
    TVolCollection Vol;
    TreboqueCollection Reboque;
    QString vagao;
    QString balsa;

    // Visitors get the members in the order of declaration, with vagao and balsa last, although
    // LerTransp reads those two before the subgroups.
    template <class V>
    void campos(V& v) const
    {
        v.campo("modFrete", modFrete);
        v.grupo("Transporta", Transporta);
        v.grupo("retTransp", retTransp);
        v.grupo("veicTransp", veicTransp);
        v.lista("Vol", Vol);
        v.lista("Reboque", Reboque);
        v.campo("vagao", vagao);
        v.campo("balsa", balsa);
    }

    void Assign(const TTransp& origem) { *this = origem; }
};

class TFat {
public:
    QString nFat;
    Currency vOrig;
    Currency vDesc;
    Currency vLiq;

    template <class V>
    void campos(V& v) const
    {
        v.campo("nFat", nFat);
        v.campo("vOrig", vOrig);
        v.campo("vDesc", vDesc);
        v.campo("vLiq", vLiq);
    }

    void Assign(const TFat& origem) { *this = origem; }
};

class TDupCollectionItem {
public:
    QString nDup;
    // 0 stands for a due date that has not been read.
    TDateTime dVenc = 0;
    Currency vDup;

    template <class V>
    void campos(V& v) const
    {
        v.campo("nDup", nDup);
        v.data("dVenc", dVenc);
        v.campo("vDup", vDup);
    }

    void Assign(const TDupCollectionItem& origem) { *this = origem; }
};
using TDupCollection = TColecao<TDupCollectionItem>;

class TCobr {
public:
    // A plain object, not an optional: cobr with dup groups but no fat leaves it at its defaults.
    TFat Fat;
    TDupCollection Dup;

    template <class V>
    void campos(V& v) const
    {
        v.grupo("Fat", Fat);
        v.lista("Dup", Dup);
    }

    void Assign(const TCobr& origem) { *this = origem; }
};

class TpagCollectionItem {
public:
    CodigoLido<TpcnFormaPagamento> tPag{};
    Currency vPag;
    // From here on the members come from the card subgroup, which has no class of its own; they
    // are filled only when a payment has that group.
    CodigoLido<TtpIntegra> tpIntegra{};
    QString CNPJ;
    CodigoLido<TpcnBandeiraCartao> tBand{};
    QString cAut;

    template <class V>
    void campos(V& v) const
    {
        v.campo("tPag", tPag);
        v.campo("vPag", vPag);
        v.campo("tpIntegra", tpIntegra);
        v.campo("CNPJ", CNPJ);
        v.campo("tBand", tBand);
        v.campo("cAut", cAut);
    }

    void Assign(const TpagCollectionItem& origem) { *this = origem; }
};

// The payment forms, with the change given to the payer (layout 4.00).
class TpagCollection : public TColecao<TpagCollectionItem> {
public:
    // Belongs to the list as a whole, not to one payment. LerPag sets it only for V4 documents
    // that have a pag group.
    Currency vTroco;

    template <class V>
    void campos(V& v) const
    {
        v.campo("vTroco", vTroco);
        // The cast gives the visitor the plain collection by reference, without a copy. The list
        // therefore arrives as TColecao, like the other lists, and not as this derived type with
        // its own campos.
        v.lista("Items", static_cast<const TColecao<TpagCollectionItem>&>(*this));
    }

    // The default assignment covers the base class too, so the entries and vTroco are copied
    // together.
    void Assign(const TpagCollection& origem) { *this = origem; }
};
