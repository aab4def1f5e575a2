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

    template <class V>
    void campos(V& v) const
    {
        v.campo("URI", URI);
        v.campo("DigestValue", DigestValue);
        v.campo("SignatureValue", SignatureValue);
        v.campo("X509Certificate", X509Certificate);
    }

    void Assign(const TSignature& origem) { *this = origem; }
};

class TProcNFe {
public:
    QString PathNFe;
    QString PathRetConsReciNFe;
    QString PathRetConsSitNFe;
    CodigoLido<TpcnTipoAmbiente> tpAmb{};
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

    template <class V>
    void campos(V& v) const
    {
        v.campo("PathNFe", PathNFe);
        v.campo("PathRetConsReciNFe", PathRetConsReciNFe);
        v.campo("PathRetConsSitNFe", PathRetConsSitNFe);
        v.campo("tpAmb", tpAmb);
        v.campo("verAplic", verAplic);
        v.campo("chNFe", chNFe);
        v.data("dhRecbto", dhRecbto);
        v.campo("nProt", nProt);
        v.campo("digVal", digVal);
        v.campo("cStat", cStat);
        v.campo("xMotivo", xMotivo);
        v.campo("Versao", Versao);
        v.campo("XML_NFe", XML_NFe);
        v.campo("XML_prot", XML_prot);
    }

    void Assign(const TProcNFe& origem) { *this = origem; }
};

// Whether the document was cancelled, and by what: a protocol whose status says so (cStat 101
// or 151), or a registered cancellation event (cStat 135 or 155) applied to it.
class TCancelamento {
public:
    bool Cancelada = false;
    int cStat = 0;             // the status that says so
    QString nProt;             // the protocol number of that status
    TDateTime dhRegEvento = 0; // when the authority registered it
    QString xMotivo;

    template <class V>
    void campos(V& v) const
    {
        v.campo("Cancelada", Cancelada);
        v.campo("cStat", cStat);
        v.campo("nProt", nProt);
        v.data("dhRegEvento", dhRegEvento);
        v.campo("xMotivo", xMotivo);
    }

    void Assign(const TCancelamento& origem) { *this = origem; }
};

// The latest carta de correção (event 110110) the authority registered for the document: a later
// sequence number replaces the earlier ones.
class TCartaCorrecao {
public:
    int nSeqEvento = 0;        // 0: the document has none
    int cStat = 0;
    QString nProt;
    TDateTime dhEvento = 0;
    TDateTime dhRegEvento = 0;
    QString xCorrecao;
    QString xCondUso;
    QString CNPJCPF;           // the event's author

    template <class V>
    void campos(V& v) const
    {
        v.campo("nSeqEvento", nSeqEvento);
        v.campo("cStat", cStat);
        v.campo("nProt", nProt);
        v.data("dhEvento", dhEvento);
        v.data("dhRegEvento", dhRegEvento);
        v.campo("xCorrecao", xCorrecao);
        v.campo("xCondUso", xCondUso);
        v.campo("CNPJCPF", CNPJCPF);
    }

    void Assign(const TCartaCorrecao& origem) { *this = origem; }
};
