#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace lote {

// What a file met in a batch holds, told from its start (the root element), its end and the
// presence of an NF-e's closing tag; whether the NF-e inside reads well is for the loader to say.
enum class Conteudo {
    NFe,        // may hold an NF-e: load it
    Evento,     // the authority's answer to an event (cancellation, correction...): read its events
    Ignorado,   // not XML at all, a CT-e or MDF-e, other XML with no NF-e in it
    Defeituoso  // XML that stops before its root element is closed (a truncated download)
};

struct TipoDeArquivo {
    Conteudo conteudo = Conteudo::NFe;
    QString motivo;   // for anything but an NF-e: what it is, or what is wrong with it
};

TipoDeArquivo tipoDeArquivo(const QByteArray& bytes);

// Whether a file whose first bytes these are holds the authority's answer to events: told from
// the root element alone, so a few kilobytes of the start are enough.
bool comecaComoEvento(const QByteArray& inicio);

// Whether a file whose first bytes these are can be XML (its first character, after a byte order
// mark and blanks, is "<"): enough to skip, unread, what can be no invoice. True when the bytes
// cannot tell (blanks only).
bool comecaComoXml(QByteArrayView inicio);

// Why the file is not an NF-e to load, or an empty text when it may hold one.
QString motivoParaIgnorar(const QByteArray& bytes);

} // namespace lote
