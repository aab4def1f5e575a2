/*
 * Stores the closing groups of a document and lets a visitor walk them. TInfAdic and TCana contain
 * nested lists; the other classes hold only simple fields. Each campos passes names and values in
 * declaration order, using lista for collections and campo for the rest, and each Assign
 * overwrites the whole object, lists included. No method checks lengths, totals or duplicates.
 */
#pragma once

// The last groups of a document body: additional information, export, purchase, sugar-cane
// supply and the consumer invoice's supplementary data.

#include <QString>

#include "nfe/Colecao.h"
#include "nfe/ConversaoNFe.h"
#include "util/Currency.h"

class TobsContCollectionItem {
public:
    QString xCampo;
    QString xTexto;

    template <class V>
    void campos(V& v) const
    {
        v.campo("xCampo", xCampo);
        v.campo("xTexto", xTexto);
    }

    void Assign(const TobsContCollectionItem& origem) { *this = origem; }
};
using TobsContCollection = TColecao<TobsContCollectionItem>;

// Has the same two fields as TobsContCollectionItem but is a separate type: an item of one kind
// cannot be assigned to the other by mistake, and a field added to one does not appear in the
// other.
class TobsFiscoCollectionItem {
public:
    QString xCampo;
    QString xTexto;

    template <class V>
    void campos(V& v) const
    {
        v.campo("xCampo", xCampo);
        v.campo("xTexto", xTexto);
    }

    void Assign(const TobsFiscoCollectionItem& origem) { *this = origem; }
};
using TobsFiscoCollection = TColecao<TobsFiscoCollectionItem>;

class TprocRefCollectionItem {
public:
    QString nProc;
    // The braces value-initialise the code without naming an enumerator, so the start value
    // follows from CodigoLido and the enumeration, not from this line.
    CodigoLido<TpcnIndicadorProcesso> indProc{};

    template <class V>
    void campos(V& v) const
    {
        v.campo("nProc", nProc);
        v.campo("indProc", indProc);
    }

    void Assign(const TprocRefCollectionItem& origem) { *this = origem; }
};
using TprocRefCollection = TColecao<TprocRefCollectionItem>;

class TInfAdic {
public:
    QString infAdFisco;
    QString infCpl;
    TobsContCollection obsCont;
    TobsFiscoCollection obsFisco;
    TprocRefCollection procRef;

    // The three collections go through lista even when they hold no items, so the visitor must
    // cope with an empty one.
    template <class V>
    void campos(V& v) const
    {
        v.campo("infAdFisco", infAdFisco);
        v.campo("infCpl", infCpl);
        v.lista("obsCont", obsCont);
        v.lista("obsFisco", obsFisco);
        v.lista("procRef", procRef);
    }

    void Assign(const TInfAdic& origem) { *this = origem; }
};

class TExporta {
public:
    QString UFembarq;
    QString xLocEmbarq;
    QString UFSaidaPais;
    QString xLocExporta;
    QString xLocDespacho;

    template <class V>
    void campos(V& v) const
    {
        v.campo("UFembarq", UFembarq);
        v.campo("xLocEmbarq", xLocEmbarq);
        v.campo("UFSaidaPais", UFSaidaPais);
        v.campo("xLocExporta", xLocExporta);
        v.campo("xLocDespacho", xLocDespacho);
    }

    void Assign(const TExporta& origem) { *this = origem; }
};

class TCompra {
public:
    QString xNEmp;
    QString xPed;
    QString xCont;

    template <class V>
    void campos(V& v) const
    {
        v.campo("xNEmp", xNEmp);
        v.campo("xPed", xPed);
        v.campo("xCont", xCont);
    }

    void Assign(const TCompra& origem) { *this = origem; }
};

class TForDiaCollectionItem {
public:
    // 0 means that no day was set, as no month has a day 0. This class checks neither the range
    // nor whether another item repeats the day.
    int dia = 0;
    Currency qtde;

    template <class V>
    void campos(V& v) const
    {
        v.campo("dia", dia);
        v.campo("qtde", qtde);
    }

    void Assign(const TForDiaCollectionItem& origem) { *this = origem; }
};
using TForDiaCollection = TColecao<TForDiaCollectionItem>;

class TDeducCollectionItem {
public:
    QString xDed;
    Currency vDed;

    template <class V>
    void campos(V& v) const
    {
        v.campo("xDed", xDed);
        v.campo("vDed", vDed);
    }

    void Assign(const TDeducCollectionItem& origem) { *this = origem; }
};
using TDeducCollection = TColecao<TDeducCollectionItem>;

class TCana {
public:
    QString safra;
    QString ref;
    TForDiaCollection fordia;
    // The three quantities are double, unlike qtde, so V's campo must accept that type too.
    // Fractions such as 0.1 are only approximated, and an exact comparison with a sum of qtde can
    // fail.
    double qTotMes = 0;
    double qTotAnt = 0;
    double qTotGer = 0;
    TDeducCollection deduc;
    // Stored as given: no code here recomputes vTotDed from the vDed values in deduc, or vLiqFor
    // from the other two, so editing the list leaves all three unchanged.
    Currency vFor;
    Currency vTotDed;
    Currency vLiqFor;

    template <class V>
    void campos(V& v) const
    {
        v.campo("safra", safra);
        v.campo("ref", ref);
        v.lista("fordia", fordia);
        v.campo("qTotMes", qTotMes);
        v.campo("qTotAnt", qTotAnt);
        v.campo("qTotGer", qTotGer);
        v.lista("deduc", deduc);
        v.campo("vFor", vFor);
        v.campo("vTotDed", vTotDed);
        v.campo("vLiqFor", vLiqFor);
    }

    void Assign(const TCana& origem) { *this = origem; }
};

class TinfNFeSupl {
public:
    QString qrCode;
    QString urlChave;

    template <class V>
    void campos(V& v) const
    {
        v.campo("qrCode", qrCode);
        v.campo("urlChave", urlChave);
    }

    void Assign(const TinfNFeSupl& origem) { *this = origem; }
};
