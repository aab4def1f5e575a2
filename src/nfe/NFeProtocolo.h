#pragma once

// The invoice's digital signature and the authority's authorization protocol, kept as text for
// display: nothing here is verified.

#include <QString>

#include "nfe/ConversaoNFe.h"
#include "util/DateTime.h"

class TSignature {
public:
    QString URI;
    QString DigestValue;
    QString SignatureValue;
    QString X509Certificate;

    void Assign(const TSignature& origem) { *this = origem; }
};

class TProcNFe {
public:
    QString PathNFe;
    QString PathRetConsReciNFe;
    QString PathRetConsSitNFe;
    TpcnTipoAmbiente tpAmb{};
    QString verAplic;
    QString chNFe;
    TDateTime dhRecbto = 0;
    QString nProt;
    QString digVal;
    int cStat = 0;
    QString xMotivo;
    QString Versao;
    QString XML_NFe;
    QString XML_prot;

    void Assign(const TProcNFe& origem) { *this = origem; }
};
