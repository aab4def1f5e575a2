#pragma once

// The header groups of a document: identification, issuer, tax-office issue, recipient,
// pick-up and delivery places and the parties allowed to obtain the XML.

#include <QString>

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
    void SetVersao(double valor) { FVersao = valor; }
    // «versao="4.00"», as the attribute is written.
    QString VersaoStr() const { return QStringLiteral("versao=\"%1\"").arg(Versao(), 0, 'f', 2); }

    void Assign(const TInfNFe& origem) { *this = origem; }

private:
    double FVersao = 0;
};

class TRefNF {
public:
    int cUF = 0;
    QString AAMM;
    QString CNPJ;
    int modelo = 0;
    int serie = 0;
    int nNF = 0;

    void Assign(const TRefNF& origem) { *this = origem; }
};

class TRefNFP {
public:
    int cUF = 0;
    QString AAMM;
    QString CNPJCPF;
    QString IE;
    QString modelo;
    int serie = 0;
    int nNF = 0;

    void Assign(const TRefNFP& origem) { *this = origem; }
};

class TRefECF {
public:
    TpcnECFModRef modelo{};
    QString nECF;
    QString nCOO;

    void Assign(const TRefECF& origem) { *this = origem; }
};

class TNFrefCollectionItem {
public:
    QString refNFe;
    QString refCTe;
    TRefNF RefNF;
    TRefECF RefECF;
    TRefNFP RefNFP;

    void Assign(const TNFrefCollectionItem& origem) { *this = origem; }
};
using TNFrefCollection = TColecao<TNFrefCollectionItem>;

class TIde {
public:
    int cUF = 0;
    int cNF = 0;
    QString natOp;
    TpcnIndicadorPagamento indPag{};
    int modelo = 0;
    int serie = 0;
    int nNF = 0;
    TDateTime dEmi = 0;
    TDateTime dSaiEnt = 0;
    TDateTime hSaiEnt = 0;
    TpcnTipoNFe tpNF{};
    TpcnDestinoOperacao idDest{};
    int cMunFG = 0;
    TNFrefCollection NFref;
    TpcnTipoImpressao tpImp{};
    TpcnTipoEmissao tpEmis{};
    int cDV = 0;
    TpcnTipoAmbiente tpAmb{};
    TpcnFinalidadeNFe finNFe{};
    TpcnConsumidorFinal indFinal{};
    TpcnPresencaComprador indPres{};
    TpcnProcessoEmissao procEmi{};
    QString verProc;
    TDateTime dhCont = 0;
    QString xJust;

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
    int CEP = 0;
    int cPais = 0;
    QString xPais;
    QString fone;
};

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
    TpcnCRT CRT = crtRegimeNormal;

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
    TDateTime dEmi = 0;
    Currency vDAR;
    QString repEmi;
    TDateTime dPag = 0;

    void Assign(const TAvulsa& origem) { *this = origem; }
};

class TDest {
public:
    QString CNPJCPF;
    QString idEstrangeiro;
    QString xNome;
    TenderDest EnderDest;
    TpcnindIEDest indIEDest{};
    QString IE;
    QString ISUF;
    QString IM;
    QString Email;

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
};

class TRetirada : public TLocal {
public:
    void Assign(const TRetirada& origem) { *this = origem; }
};

class TEntrega : public TLocal {
public:
    void Assign(const TEntrega& origem) { *this = origem; }
};

class TautXMLCollectionItem {
public:
    QString CNPJCPF;

    void Assign(const TautXMLCollectionItem& origem) { *this = origem; }
};
using TautXMLCollection = TColecao<TautXMLCollectionItem>;
