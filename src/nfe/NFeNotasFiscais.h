#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "nfe/NFe.h"
#include "nfe/NFeR.h"
#include "nfe/NFeW.h"
#include "nfe/SituacaoNFe.h"
#include "util/Errors.h"

class QIODevice;
class TNFeComponent;
class TNotasFiscais;
struct TConfiguracoes;

// A file that cannot be opened or read: "Cannot open file "<path>". <reason>".
class EFOpenError : public util::Exception {
public:
    using Exception::Exception;
};

// One loaded document with its model, reader and writer.
class NotaFiscal {
public:
    // Creates the model with the presets of a new document (version, model, environment...).
    explicit NotaFiscal(TNotasFiscais& colecao);
    NotaFiscal(const NotaFiscal&) = delete;
    NotaFiscal& operator=(const NotaFiscal&) = delete;

    // Declared in this order so that the writer and the reader go before the model.
    TNFe NFe;
    TNFeR NFeR;
    TNFeW NFeW;

    QString XMLAssinado;   // XMLOriginal when it carries a signature, else empty
    QString XMLOriginal;
    QString Alertas;       // the reader's lines (unknown codes), then the writer's from the last GerarXML
    QString ErroValidacao;
    QString ErroValidacaoCompleto;
    QString ErroRegrasdeNegocios;
    QString NomeArq;       // the file the document came from; empty from a stream or a string

    // Reads one document's text into NFe; always true, reading errors raise.
    bool LerXML(const QString& AXML);
    // Rebuilds the access key and adjusts the model; returns the (unused) regenerated text.
    QString GerarXML();
    // Hands NFe to the linked DANFE renderer; "Componente DANFE não associado." without one.
    void ImprimirPDF();

private:
    friend class TNotasFiscais;
    // LerXML on the 8-bit text of a document just cut from a file, without the round trip
    // through wide text that LerXML's argument would need.
    // `decodificado`: the file was decoded from UTF-8 already, whatever this text declares.
    // Without guardarXML the file's text is not kept in XMLOriginal: for a load that regenerates
    // it at once.
    void LerXMLAnsi(const QByteArray& texto, bool decodificado, bool guardarXML = true);
    void LerTexto(const QByteArray& ansi, bool utf8);
    void DefinirXMLOriginal(const QString& xml);

    TNotasFiscais& FColecao;
};

// The documents of a component, in the order they were loaded.
class TNotasFiscais {
public:
    explicit TNotasFiscais(TNFeComponent& AOwner);
    ~TNotasFiscais();
    TNotasFiscais(const TNotasFiscais&) = delete;
    TNotasFiscais& operator=(const TNotasFiscais&) = delete;

    TNFeComponent& NFeComponent() const { return FNFeComponent; }
    TConfiguracoes& Configuracoes() const;

    NotaFiscal& Add();
    // Raises "Argument out of range" outside 0..Count-1.
    NotaFiscal& GetItem(int Index) const;
    NotaFiscal& Items(int Index) const { return GetItem(Index); }
    NotaFiscal& operator[](int Index) const { return GetItem(Index); }
    int Count() const { return static_cast<int>(FItens.size()); }
    // Frees every document, the last one first.
    void Clear();

    // Each returns true when the collection holds at least one document afterwards (earlier
    // documents count: loading never clears). AGerarNFe runs the regeneration on each document.
    bool LoadFromFile(const QString& CaminhoArquivo, bool AGerarNFe = true);
    // A file whose bytes were read already (through LerBytes, to look at them first): loaded
    // as LoadFromFile loads it, without reading it again.
    bool CarregarBytesDoArquivo(const QString& CaminhoArquivo, QByteArray bytes, bool AGerarNFe = true);
    bool LoadFromStream(QIODevice& AStream, bool AGerarNFe = true);
    bool LoadFromString(const QString& AXMLString, bool AGerarNFe = true);
    // Every load also applies the registered cancellations found in the same file to the
    // documents it added. For events that come in a file of their own, opened with the invoice:

    // The event answers of a file, decoded as LoadFromFile decodes one; raises as LoadFromFile
    // when the file cannot be read.
    static QList<TEventoNFe> LerEventosDoArquivo(const QString& CaminhoArquivo);
    // The same, for a file's bytes already in memory (decoded as a loaded file is).
    static QList<TEventoNFe> LerEventosDosBytes(const QByteArray& bytes);
    // Applies each event to every document it names (AplicarEvento); the number of documents
    // it changed.
    int AplicarEventos(const QList<TEventoNFe>& eventos);
    // A file's bytes as every load reads them: only a regular file, within the size limit;
    // raises EFOpenError (or the limit's error) otherwise.
    static QByteArray LerBytes(const QString& CaminhoArquivo);

    // False: a load keeps only the models, not the texts they were read from (XMLOriginal,
    // XMLAssinado), for a batch that has no use for them.
    bool GuardarTextos = true;
    // What the last load found in how its file's text was written, one line each, in Portuguese:
    // another encoding than the file declares, NUL characters dropped, characters the model
    // cannot hold. Empty when there was nothing to say.
    QStringList AvisosDaLeitura;

private:
    // The bytes of a file as the 8-bit text the documents are cut from; `decodificado` tells
    // whether it was decoded from UTF-8.
    // Alerts on how the text was written (another encoding than declared, NUL characters, characters
    // the 8-bit text cannot hold) go to `avisos` when given.
    static QByteArray TextoDosBytes(const QByteArray& bytes, bool& decodificado, QStringList* avisos);
    // The bytes of a file taken as 8-bit text, decoded as LoadFromString would.
    // Takes the bytes by value: they are let go as soon as the text is made from them.
    bool CarregarBytes(QByteArray bytes, bool AGerarNFe);
    // Takes the text by value: it is let go once the documents are cut from it.
    bool CarregarTexto(QByteArray ansi, bool decodificado, bool AGerarNFe);

    TNFeComponent& FNFeComponent;
    std::vector<std::unique_ptr<NotaFiscal>> FItens;
};

// Cuts 8-bit text into the texts of its documents. Each ends at the first "</nfeProc>" (or,
// when there is none, "</procNFe>") left in the text, or else at the first "</NFe>"; there is
// no document once no "</NFe>" is left. When two "</NFe>" come before that envelope end, the
// first document ends at its own envelope's end, or at its "</NFe>" when it is bare. Blanks and control characters after a document are
// skipped; whatever precedes a document's root stays at the start of its text.
QList<QByteArray> CortarDocumentos(const QByteArray& texto);
