#pragma once

#include <QList>
#include <QString>

#include "nfe/CamposDoGrupo.h"
#include "nfe/Leitor.h"
#include "util/Currency.h"
#include "util/DateTime.h"

class TNFe;
class TDetCollectionItem;

// Reads one NF-e document from Leitor.Arquivo into the model it was created on, group by group.
// Fields are read through CamposDoGrupo on Leitor's current group, like the item readers do.
class TNFeR : private CamposDoGrupo {
public:
    explicit TNFeR(TNFe& AOwner);

    // Reads the whole document; failures raise with the messages of the reader and model.
    bool LerXml();
    // Reads a document from its 8-bit text with the named entities still encoded: the items
    // are cut on its markup first, so no decoded text can end an item, then the text is decoded
    // and read as LerXml reads Leitor.Arquivo.
    bool LerXmlCodificado(const QByteArray& texto);

    TLeitor Leitor;
    TNFe& NFe;

    // One line per code of the last document read that its table did not know.
    const QStringList& Alertas() const { return CamposDoGrupo::Alertas(); }

private:
    // The layout version decides which tags are read: V3 is 3.10 and 4.00, V4 is 4.00.
    bool V3 = false;
    bool V4 = false;
    // The quote of the document's attributes, used to find each item's start tag.
    char Aspas = '"';
    // An item as the reader takes it: the stretch [de, ate) of Leitor.Arquivo, or its own text
    // when CR LF pairs had to be taken out of it.
    struct ItemCortado {
        qsizetype de = 0, ate = 0;
        QByteArray proprio;
    };
    static ItemCortado cortarItem(const QByteArray& documento, qsizetype de, qsizetype ate);
    // The items cut by LerXmlCodificado (decoded) and why the cut stopped short, if it did;
    // LerItens cuts Leitor.Arquivo itself when nothing was handed over.
    QList<ItemCortado> FItens;
    QString FErroItens;
    bool FItensCortados = false;

    void LerInfNFe();
    void LerIde();
    void LerNFref();
    void LerEmit();
    void LerAvulsa();
    void LerDest();
    void LerRetiradaEntrega();
    void LerAutXML();
    void LerItens();                                  // items and their taxes
    void LerProd(TDetCollectionItem& item);
    void LerImposto(TDetCollectionItem& item);
    void LerTotal();
    void LerTransp();
    void LerCobr();
    void LerPag();
    void LerInfAdic();
    void LerExporta();
    void LerCompra();
    void LerCana();
    void LerSignature();
    void LerInfNFeSupl();
    void LerProtNFe();
};
