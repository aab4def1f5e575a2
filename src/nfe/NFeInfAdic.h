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

    void Assign(const TobsContCollectionItem& origem) { *this = origem; }
};
using TobsContCollection = TColecao<TobsContCollectionItem>;

class TobsFiscoCollectionItem {
public:
    QString xCampo;
    QString xTexto;

    void Assign(const TobsFiscoCollectionItem& origem) { *this = origem; }
};
using TobsFiscoCollection = TColecao<TobsFiscoCollectionItem>;

class TprocRefCollectionItem {
public:
    QString nProc;
    TpcnIndicadorProcesso indProc{};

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

    void Assign(const TInfAdic& origem) { *this = origem; }
};

class TExporta {
public:
    QString UFembarq;
    QString xLocEmbarq;
    QString UFSaidaPais;
    QString xLocExporta;
    QString xLocDespacho;

    void Assign(const TExporta& origem) { *this = origem; }
};

class TCompra {
public:
    QString xNEmp;
    QString xPed;
    QString xCont;

    void Assign(const TCompra& origem) { *this = origem; }
};

class TForDiaCollectionItem {
public:
    int dia = 0;
    Currency qtde;

    void Assign(const TForDiaCollectionItem& origem) { *this = origem; }
};
using TForDiaCollection = TColecao<TForDiaCollectionItem>;

class TDeducCollectionItem {
public:
    QString xDed;
    Currency vDed;

    void Assign(const TDeducCollectionItem& origem) { *this = origem; }
};
using TDeducCollection = TColecao<TDeducCollectionItem>;

class TCana {
public:
    QString safra;
    QString ref;
    TForDiaCollection fordia;
    double qTotMes = 0;
    double qTotAnt = 0;
    double qTotGer = 0;
    TDeducCollection deduc;
    Currency vFor;
    Currency vTotDed;
    Currency vLiqFor;

    void Assign(const TCana& origem) { *this = origem; }
};

class TinfNFeSupl {
public:
    QString qrCode;
    QString urlChave;

    void Assign(const TinfNFeSupl& origem) { *this = origem; }
};
