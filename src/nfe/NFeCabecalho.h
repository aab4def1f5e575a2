/*
 * Holds the values of the header groups as public fields, which a visitor goes through by way of
 * campos. Each type has or inherits that template, which hands its fields over by name in a fixed
 * order: campo for plain values, data for dates, grupo and lista for nested types, campoSe and
 * grupoSe for what may be absent. The visitor type is open, so it must offer those of these
 * methods that the visited types call. A field added to a class stays unknown to visitors until
 * campos names it.
 */
#pragma once

// The header groups of a document: identification, issuer, tax-office issue, recipient,
// pick-up and delivery places and the parties allowed to obtain the XML.

#include <QString>
#include <QStringList>

#include <optional>

#include "nfe/Colecao.h"
#include "nfe/ConversaoNFe.h"
#include "util/DateTime.h"
#include "util/Currency.h"

class TInfNFe {
public:
    QString ID;
    // The Id as the file wrote it, kept when the key rebuilt from the fields (which replaces ID)
    // differs from it; empty when they agree.
    QString IDArquivo;

    // A version never read (0 or less) stands for layout 2.00.
    double Versao() const { return FVersao <= 0 ? 2 : FVersao; }
    // Stores the value unchecked; 0 or a negative number is kept as given but comes back from
    // Versao as 2.
    void SetVersao(double valor) { FVersao = valor; }
    // «versao="4.00"», as the attribute is written.
    QString VersaoStr() const { return QStringLiteral("versao=\"%1\"").arg(Versao(), 0, 'f', 2); }

    template <class V>
    void campos(V& v) const
    {
        v.campo("ID", ID);
        v.campoSe(!IDArquivo.isEmpty(), "IDArquivo", IDArquivo);
        // The visitor gets the effective version, so a document whose version was never read shows
        // 2 here, not the stored 0.
        v.campo("Versao", Versao());
        // The same version as attribute text: 3.1 gives versao="3.10", with a point whatever the
        // locale, because %1 without L is not localised.
        v.campo("VersaoStr", VersaoStr());
    }

    void Assign(const TInfNFe& origem) { *this = origem; }

private:
    double FVersao = 0;
};

class TRefNF {
public:
    int cUF = 0;
    // Text keeps a leading zero that a number would drop: "0903" would become 903.
    QString AAMM;
    QString CNPJ;
    int modelo = 0;
    int serie = 0;
    int nNF = 0;

    template <class V>
    void campos(V& v) const
    {
        v.campo("cUF", cUF);
        v.campo("AAMM", AAMM);
        v.campo("CNPJ", CNPJ);
        v.campo("modelo", modelo);
        v.campo("serie", serie);
        v.campo("nNF", nNF);
    }

    void Assign(const TRefNF& origem) { *this = origem; }
};

// Differs from TRefNF in accepting a CNPJ or a CPF, in carrying an IE, and in its modelo being
// text, so "04" stays "04" where TRefNF would hold 4.
class TRefNFP {
public:
    int cUF = 0;
    QString AAMM;
    QString CNPJCPF;
    QString IE;
    QString modelo;
    int serie = 0;
    int nNF = 0;

    template <class V>
    void campos(V& v) const
    {
        v.campo("cUF", cUF);
        v.campo("AAMM", AAMM);
        v.campo("CNPJCPF", CNPJCPF);
        v.campo("IE", IE);
        v.campo("modelo", modelo);
        v.campo("serie", serie);
        v.campo("nNF", nNF);
    }

    void Assign(const TRefNFP& origem) { *this = origem; }
};

class TRefECF {
public:
    // A code here, unlike the number in TRefNF and the text in TRefNFP, so the three modelo fields
    // cannot be handled alike.
    CodigoLido<TpcnECFModRef> modelo{};
    QString nECF;
    QString nCOO;

    template <class V>
    void campos(V& v) const
    {
        v.campo("modelo", modelo);
        v.campo("nECF", nECF);
        v.campo("nCOO", nCOO);
    }

    void Assign(const TRefECF& origem) { *this = origem; }
};

// One referenced document. The five kinds of reference sit side by side with no field telling
// which is in use, and campos passes them all, so a consumer has to judge by which one has
// content.
class TNFrefCollectionItem {
public:
    // An access key has 44 digits, far more than an integer type holds, so it stays text.
    QString refNFe;
    QString refCTe;
    TRefNF RefNF;
    TRefECF RefECF;
    TRefNFP RefNFP;

    template <class V>
    void campos(V& v) const
    {
        v.campo("refNFe", refNFe);
        v.campo("refCTe", refCTe);
        v.grupo("RefNF", RefNF);
        v.grupo("RefECF", RefECF);
        v.grupo("RefNFP", RefNFP);
    }

    void Assign(const TNFrefCollectionItem& origem) { *this = origem; }
};
using TNFrefCollection = TColecao<TNFrefCollectionItem>;

// A purchase by a government body, with the reduction of its rates.
class TgCompraGov {
public:
    QString tpEnteGov;
    Currency pRedutor;
    QString tpOperGov;

    template <class V>
    void campos(V& v) const
    {
        v.campo("tpEnteGov", tpEnteGov);
        v.campo("pRedutor", pRedutor);
        v.campo("tpOperGov", tpOperGov);
    }
};

// The invoices of a payment received in advance.
class TgPagAntecipado {
public:
    QStringList refNFe;

    // The whole list goes out in one campo call, so a visitor needs a campo that takes a
    // QStringList, not just single values.
    template <class V>
    void campos(V& v) const { v.campo("refNFe", refNFe); }
};

class TIde {
public:
    int cUF = 0;
    // As numbers, cNF and nNF lose their leading zeros: 00012345 is held as 12345. Code that
    // builds a fixed-width key from them has to pad them again.
    int cNF = 0;
    QString natOp;
    CodigoLido<TpcnIndicadorPagamento> indPag{};
    int modelo = 0;
    int serie = 0;
    int nNF = 0;
    // Zero stands for a date that is absent, which is also what TLeitor gives for a missing field.
    TDateTime dEmi = 0;
    TDateTime dSaiEnt = 0;
    // The time of leaving is kept apart from its day in dSaiEnt, so the full moment takes both
    // fields.
    TDateTime hSaiEnt = 0;
    CodigoLido<TpcnTipoNFe> tpNF{};
    CodigoLido<TpcnDestinoOperacao> idDest{};
    int cMunFG = 0;
    // Optional, unlike cMunFG, so that an absent code can be told from a code of 0.
    std::optional<int> cMunFGIBS;
    TNFrefCollection NFref;
    CodigoLido<TpcnTipoImpressao> tpImp{};
    CodigoLido<TpcnTipoEmissao> tpEmis{};
    int cDV = 0;
    CodigoLido<TpcnTipoAmbiente> tpAmb{};
    CodigoLido<TpcnFinalidadeNFe> finNFe{};
    // The kind of debit or credit note, as coded; empty when absent.
    QString tpNFDebito;
    QString tpNFCredito;
    CodigoLido<TpcnConsumidorFinal> indFinal{};
    CodigoLido<TpcnPresencaComprador> indPres{};
    CodigoLido<TpcnIntermediador> indIntermed{};
    CodigoLido<TpcnProcessoEmissao> procEmi{};
    QString verProc;
    TDateTime dhCont = 0;
    QString xJust;
    std::optional<TgCompraGov> gCompraGov;
    std::optional<TgPagAntecipado> gPagAntecipado;

    template <class V>
    void campos(V& v) const
    {
        v.campo("cUF", cUF);
        v.campo("cNF", cNF);
        v.campo("natOp", natOp);
        v.campo("indPag", indPag);
        v.campo("modelo", modelo);
        v.campo("serie", serie);
        v.campo("nNF", nNF);
        v.data("dEmi", dEmi);
        v.data("dSaiEnt", dSaiEnt);
        v.data("hSaiEnt", hSaiEnt);
        v.campo("tpNF", tpNF);
        v.campo("idDest", idDest);
        v.campo("cMunFG", cMunFG);
        // This form of campoSe takes the optional itself; the text fields further down have no
        // such state and pass an explicit condition, emptiness meaning absence.
        v.campoSe("cMunFGIBS", cMunFGIBS);
        v.lista("NFref", NFref);
        v.campo("tpImp", tpImp);
        v.campo("tpEmis", tpEmis);
        v.campo("cDV", cDV);
        v.campo("tpAmb", tpAmb);
        v.campo("finNFe", finNFe);
        v.campoSe(!tpNFDebito.isEmpty(), "tpNFDebito", tpNFDebito);
        v.campoSe(!tpNFCredito.isEmpty(), "tpNFCredito", tpNFCredito);
        v.campo("indFinal", indFinal);
        v.campo("indPres", indPres);
        v.campo("indIntermed", indIntermed);
        v.campo("procEmi", procEmi);
        v.campo("verProc", verProc);
        v.data("dhCont", dhCont);
        v.campo("xJust", xJust);
        // These two groups are optionals, so an invoice without them differs from one that has the
        // group with empty fields.
        v.grupoSe("gCompraGov", gCompraGov);
        v.grupoSe("gPagAntecipado", gPagAntecipado);
    }

    void Assign(const TIde& origem) { *this = origem; }
};

// The address of the issuer and of the recipient share one layout.
class TEndereco {
public:
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
    QString UF;
    // A number drops the leading zero: 01310100 is held as 1310100, so text made from it must be
    // padded to eight digits.
    int CEP = 0;
    int cPais = 0;
    QString xPais;
    QString fone;

    template <class V>
    void campos(V& v) const
    {
        v.campo("xLgr", xLgr);
        v.campo("nro", nro);
        v.campo("xCpl", xCpl);
        v.campo("xBairro", xBairro);
        v.campo("cMun", cMun);
        v.campo("xMun", xMun);
        v.campo("UF", UF);
        v.campo("CEP", CEP);
        v.campo("cPais", cPais);
        v.campo("xPais", xPais);
        v.campo("fone", fone);
    }
};

// Adds no fields; campos comes from TEndereco. Being a type of its own, it cannot be assigned from
// a TenderDest by mistake, although both have the same layout.
class TenderEmit : public TEndereco {
public:
    void Assign(const TenderEmit& origem) { *this = origem; }
};

class TenderDest : public TEndereco {
public:
    void Assign(const TenderDest& origem) { *this = origem; }
};

class TEmit {
public:
    QString CNPJCPF;
    QString xNome;
    QString xFant;
    TenderEmit EnderEmit;
    QString IE;
    QString IEST;
    QString IM;
    QString CNAE;
    // Starts at the normal regime, where the other codes in these classes start value-initialised,
    // so an issuer whose CRT was never set counts as crtRegimeNormal.
    CodigoLido<TpcnCRT> CRT = crtRegimeNormal;

    template <class V>
    void campos(V& v) const
    {
        v.campo("CNPJCPF", CNPJCPF);
        v.campo("xNome", xNome);
        v.campo("xFant", xFant);
        v.grupo("EnderEmit", EnderEmit);
        v.campo("IE", IE);
        v.campo("IEST", IEST);
        v.campo("IM", IM);
        v.campo("CNAE", CNAE);
        v.campo("CRT", CRT);
    }

    void Assign(const TEmit& origem) { *this = origem; }
};

class TAvulsa {
public:
    QString CNPJ;
    QString xOrgao;
    QString matr;
    QString xAgente;
    QString fone;
    QString UF;
    QString nDAR;
    // Belongs to this group alone and is independent of the dEmi in TIde; both reach the visitor
    // under the same name, told apart by the enclosing group.
    TDateTime dEmi = 0;
    Currency vDAR;
    QString repEmi;
    TDateTime dPag = 0;

    template <class V>
    void campos(V& v) const
    {
        v.campo("CNPJ", CNPJ);
        v.campo("xOrgao", xOrgao);
        v.campo("matr", matr);
        v.campo("xAgente", xAgente);
        v.campo("fone", fone);
        v.campo("UF", UF);
        v.campo("nDAR", nDAR);
        v.data("dEmi", dEmi);
        v.campo("vDAR", vDAR);
        v.campo("repEmi", repEmi);
        v.data("dPag", dPag);
    }

    void Assign(const TAvulsa& origem) { *this = origem; }
};

class TDest {
public:
    // This and idEstrangeiro are separate fields, both passed on even when empty; nothing here
    // makes them exclude each other.
    QString CNPJCPF;
    QString idEstrangeiro;
    QString xNome;
    TenderDest EnderDest;
    CodigoLido<TpcnindIEDest> indIEDest{};
    QString IE;
    QString ISUF;
    QString IM;
    QString Email;

    template <class V>
    void campos(V& v) const
    {
        v.campo("CNPJCPF", CNPJCPF);
        v.campo("idEstrangeiro", idEstrangeiro);
        v.campo("xNome", xNome);
        v.grupo("EnderDest", EnderDest);
        v.campo("indIEDest", indIEDest);
        v.campo("IE", IE);
        v.campo("ISUF", ISUF);
        v.campo("IM", IM);
        v.campo("Email", Email);
    }

    void Assign(const TDest& origem) { *this = origem; }
};

// Pick-up and delivery places share one layout.
class TLocal {
public:
    QString CNPJCPF;
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
    QString UF;

    // Visits both places for TRetirada and TEntrega, which inherit it, so a change here alters the
    // two groups together. Unlike TEndereco, the layout has its own CNPJCPF and no postal code,
    // country or phone.
    template <class V>
    void campos(V& v) const
    {
        v.campo("CNPJCPF", CNPJCPF);
        v.campo("xLgr", xLgr);
        v.campo("nro", nro);
        v.campo("xCpl", xCpl);
        v.campo("xBairro", xBairro);
        v.campo("cMun", cMun);
        v.campo("xMun", xMun);
        v.campo("UF", UF);
    }
};

class TRetirada : public TLocal {
public:
    void Assign(const TRetirada& origem) { *this = origem; }
};

class TEntrega : public TLocal {
public:
    void Assign(const TEntrega& origem) { *this = origem; }
};

// A class around a single text, so that a list of these parties is a TColecao whose items offer
// campos and Assign as those of NFref do.
class TautXMLCollectionItem {
public:
    QString CNPJCPF;

    template <class V>
    void campos(V& v) const
    {
        v.campo("CNPJCPF", CNPJCPF);
    }

    void Assign(const TautXMLCollectionItem& origem) { *this = origem; }
};
using TautXMLCollection = TColecao<TautXMLCollectionItem>;
