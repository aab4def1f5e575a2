#pragma once

#include <QString>
#include <QStringList>

#include "util/DateTime.h"
#include "util/CNPJChaveAcesso.h"

class TNFe;

// Options the document collection copies from its settings before each regeneration.
struct TNFeWOpcoes {
    QString FormatoAlerta;
    bool RetirarAcentos = false;
    bool RetirarEspacos = false;
    bool IdentarXML = false;
    bool GerarTXTSimultaneamente = false;
};

// The writer of a document. Run once after each load: it rebuilds the access key from the
// fields (infNFe.ID, Ide.cDV, Ide.cNF), adjusts a few coded fields the way the layout expects
// them written, and produces a short XML text that nothing reads.
class TNFeW {
public:
    explicit TNFeW(TNFe& AOwner) : NFe(AOwner) {}

    bool GerarXml();

    TNFe& NFe;
    TNFeWOpcoes Opcoes;
    QString ArquivoFormatoXML;   // the text of the last GerarXml
    QStringList ListaDeAlertas;  // alert lines of the last GerarXml, formatted by FormatoAlerta

private:
    void GerarChave();
    // Keeps the key read from the file in infNFe.IDArquivo when the rebuilt one differs, and
    // records an alert for it and for a protocol that names another key.
    void ConferirChaveDoArquivo(const QString& idLido);
    void AjustarImpostos(double versao);
    void AjustarAssinatura();
    void EscreverXml();
    void Alerta(const QString& id, const QString& tag, const QString& descricao, const QString& mensagem);
};

// The numeric code that goes into the key for a read cNF: the reader's -2 (a cNF of zero or
// absent) gives 0; 0 (no ide group read) gives a clock-seeded random code, 1 to 99999998 for
// layouts from 2.00 on, 1 to 999999998 before; anything else is kept.
int CodigoNumericoChave(int cNF, double versao);

// "NFe" followed by the 43 positions of the key and its check digit; empty when a part does not
// come out as digits (a negative number). From layout 2.00 on the key carries tpEmis and an
// 8-digit code, before that a 9-digit code. Only the date of dEmi is used. An issuer that has
// the form of a CNPJ goes in as written (an alphanumeric one keeps its letters, upper-cased);
// any other issuer number by its digits, cut or padded with zeros on the right to 14.
QString GerarChaveAcesso(int cUF, int codigo, TDateTime dEmi, int modelo, int serie, int nNF,
                         int tpEmis, const QString& documentoEmitente, double versao);
