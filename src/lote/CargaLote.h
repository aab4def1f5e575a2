#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "lote/Assinatura.h"
#include "lote/Entradas.h"
#include "lote/Registros.h"
#include "lote/ResumoNota.h"
#include "nfe/SituacaoNFe.h"

class TNFe;
class TNFeComponent;

namespace lote {

// What the batch's own rules need of a document whose model was let go once its record was made.
struct FichaNota {
    QString chave;                  // as chave() gives it
    QString chaveProtocolo;         // the protocol's chNFe
    QString textoSituacao;          // textoDaSituacaoComMotivo
    SituacaoDocumento situacao = SituacaoDocumento::Autorizada;
    bool comProtocolo = false;
};

// What the item table made of a document when only its record is kept: why its items could not
// be tabled, or summed, and whether some item fills the table's optional columns.
struct ItensTabelados {
    QString falha;
    QString falhaDosResumos;
    bool opcionais = false;
};

// One invoice of a batch, loaded as the window loads a file (key rebuilt, model adjusted).
struct NotaLote {
    QString arquivo;            // the entry's name as the user reads it
    QString chaveArquivo;       // the key the file itself carries (its "Id", without "NFe")
    std::shared_ptr<TNFeComponent> componente;   // shared by the documents of one file; empty
                                                 // once a record was made of it
    int documento = 0;          // position among the documents of its file
    std::size_t conteudo = 0;   // a digest of the invoice's content (infNFe as the model writes it)
    // Its signature, checked on the file's bytes while they were at hand; none when it was not
    // looked at, or once its record holds what it said (a month pays a pointer for it).
    std::shared_ptr<const Assinatura> assinaturaConferida;
    std::optional<FichaNota> ficha;     // set when the model is let go
    ItensTabelados tabelados;
    Registros::Posicao registro;    // where its record is in the batch's records
    // Where its file's text is read again (OpcoesCarga::guardarTextos): a file on disk from the
    // file itself, whose bytes must still be those loaded; an archive's entry from a compressed
    // copy in the records.
    QString caminho;
    std::size_t digestoDoArquivo = 0;
    Registros::Posicao texto;
    std::shared_ptr<const ResumoNota> resumo;   // set by a record that keeps it (the window's)

    // The signature as checked, or one not looked at (NaoConferida).
    const Assinatura& assinatura() const;
    const TNFe& nfe() const;
    TNFe& nfe();
    // The access key as the file gives it, or else as rebuilt.
    QString chave() const;
    // Decided over the whole batch: the events of every file are applied before it is asked.
    SituacaoDocumento situacao() const;
    // "Autorizada", "Cancelada (...)": the standing as the lists and messages say it.
    QString textoDaSituacao() const;
    QString chaveDoProtocolo() const;
    bool comProtocolo() const;
    // What the rules above read, taken from the model so it can be let go.
    FichaNota fichaDoModelo() const;
};

// An event read from an event file of the batch.
struct EventoLote {
    QString arquivo;
    TEventoNFe evento;
};

// Two files holding the same access key with different invoice content.
struct CopiasDiferentes {
    QString chave;
    QString mantida, descartada;    // the files
};

class EventosDoLote;

struct Lote {
    std::vector<NotaLote> notas;            // in the order of the entries, then of the documents
    std::vector<Ocorrencia> ignorados;      // not NF-e, skipped with the reason
    std::vector<Ocorrencia> falhas;         // could not be read or loaded
    std::vector<Ocorrencia> repetidas;      // an access key met again: the copy kept, and why
    std::vector<CopiasDiferentes> copiasDiferentes;
    std::vector<EventoLote> eventosSemNota; // events whose invoice is not in the batch
    std::vector<Ocorrencia> avisos;         // events without effect (not registered)
    // When the load kept a record of each document instead of its model (OpcoesCarga::registrar).
    std::shared_ptr<Registros> registros;
    // The records were made without checking the signatures: a signature checked afterwards
    // (conferirAssinaturasDoLote) joins its invoice's record when the record is read.
    bool registrosSemAssinatura = false;
    // The batch's events, kept with the files' texts to give a document made again its standing.
    std::shared_ptr<EventosDoLote> eventosDoLote;
    int arquivos = 0;                       // entries looked at
    int eventos = 0;                        // events read from event files
    bool somenteHomologacao = false;        // every document is of the test environment
    bool cancelado = false;                 // stopped on request: the entries not begun are missing
};

struct OpcoesCarga {
    LimitesZip limites;
    int tarefas = 0;    // loading threads; 0 = one per core
    // Called after each entry with the entries done, their total and the failures so far, from
    // the loading threads but never two at a time.
    std::function<void(int feitos, int total, int falhas)> progresso;
    // When set, no entry is begun once it holds true (the entries under way still finish).
    const std::atomic<bool>* cancelar = nullptr;
    // Whether each invoice's signature is checked (it needs every file parsed a second time);
    // a command that never shows it leaves it off.
    bool assinaturas = true;
    // The certificates the signers' must descend from; without it the chain is not looked at.
    std::shared_ptr<const CadeiaConfianca> cadeia;
    // When set, each document's model is turned into the record this returns as soon as it is
    // loaded (on the loading threads, with every event of the batch already applied) and then let
    // go, so that memory holds the documents in flight and not the month: the events are read
    // first, and the records are kept in `Lote::registros`.
    std::function<QByteArray(NotaLote&)> registrar;
    // How many bytes of records stay in memory before they go to the temporary file.
    qint64 registrosEmMemoria = Registros::EmMemoria;
    // With `registrar`: each document keeps where its file's text can be read again (an archive's
    // entry copied beside the records) and its signature, so that its model can be made again
    // when it is asked for (notaComModelo).
    bool guardarTextos = false;
};

// The document `indice` of the batch with its model: itself when the model is kept, else a copy
// with its model made again from its file's text, as the load made it (regenerated, the batch's
// events applied). Raises util::Exception when the batch kept neither, or when the file on disk
// is no longer what was loaded.
NotaLote notaComModelo(const Lote& lote, std::size_t indice);
// The text of the file the document was loaded from, as the load read it (OpcoesCarga::
// guardarTextos); raises util::Exception as notaComModelo does.
QByteArray textoGuardado(const Lote& lote, const NotaLote& nota);

// Collects the entries of the named paths and loads them on several threads; the result keeps
// the entries' order whatever order they finish in.
Lote carregarLote(const QStringList& caminhos, const OpcoesCarga& opcoes = {});
Lote carregarEntradas(Entradas entradas, const OpcoesCarga& opcoes = {});

// Every event of the event files among the entries, in their order, for a command that goes
// through a batch file by file: only each file's first bytes are read to tell an event file.
QList<TEventoNFe> eventosDasEntradas(const Entradas& entradas);

// The events of a batch, applied document by document: each registered event to the documents
// it names, corrections in sequence order, whichever file and order they came in.
class EventosDoLote {
public:
    explicit EventosDoLote(std::vector<EventoLote> eventos);
    // May be called from several threads at once, for different documents.
    void aplicar(NotaLote& nota);
    // Once every document was given: the events without effect and those naming no document.
    void concluir(Lote& lote) const;
    int quantos() const { return static_cast<int>(ordem_.size()); }

private:
    std::vector<EventoLote> ordem_;
    QHash<QString, std::vector<std::size_t>> porChave_;
    std::unique_ptr<std::atomic<bool>[]> usados_;
};

// Every event of the event files among the entries, archives included, with their files.
std::vector<EventoLote> eventosLoteDasEntradas(const Entradas& entradas, const LimitesZip& limites = {});

// A batch's events filed by the key they name, to apply to each document as it is loaded.
class EventosPorChave {
public:
    explicit EventosPorChave(const QList<TEventoNFe>& eventos);
    // Applies the events naming the document (corrections in sequence order).
    void aplicar(TNFe& nfe) const;

private:
    QHash<QString, QList<TEventoNFe>> porChave_;
};

// Whether the document counts in the batch's sums. Alone, a document is summed as the window
// sums the invoice it shows, whatever its standing; among others, only what a month counts
// (authorised, or without protocol) is, but that a batch of test-environment documents only is a
// test month of its own, summed.
bool somadaNoLote(const Lote& lote, const NotaLote& nota);

// "Cancelamento (110111) da NF-e 3514...: a nota não está no lote".
QString mensagemDoEventoSemNota(const EventoLote& evento);

// "Nenhuma NF-e foi lida." when the batch holds no invoice.
QString mensagemLoteVazio();
// Why an event file whose events the authority never registered is not read.
QString mensagemEventoSemEfeito();

} // namespace lote
