#pragma once

#include <QByteArray>
#include <QString>

namespace lote {

// Why a file met in a batch is not an NF-e to load, or an empty text when it may hold one:
// not XML at all, an event, a cancellation, a CT-e or MDF-e, or other XML with no NF-e in it.
// Only the start of the file (its root element) and the presence of an NF-e's closing tag are
// looked at; whether the NF-e inside reads well is for the loader to say.
QString motivoParaIgnorar(const QByteArray& bytes);

} // namespace lote
