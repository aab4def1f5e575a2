// Bytes -> the window's loading (collection cleared, load from a stream, key rebuilt) -> the
// model written as the JSON command writes it, plain and compact. A load may refuse the bytes only with one of the
// system's named errors (util::Exception); anything else escapes and is reported as a crash.

#include <QBuffer>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

#include "cli/JsonNFe.h"
#include "cli/JsonWriter.h"
#include "nfe/NFeComponent.h"
#include "util/Errors.h"
#include "util/FormatSettings.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    util::FormatSettings::setCurrent(util::FormatSettings::brasil());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TNFeComponent componente;
    TNotasFiscais& notas = componente.NotasFiscais;
    notas.Clear();
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer fluxo(&bytes);
    fluxo.open(QIODevice::ReadOnly);
    try {
        notas.LoadFromStream(fluxo, true);
    } catch (const util::Exception&) {
        return 0;
    }
    // Plain and compact, handed over in pieces as the command does.
    for (const bool compacto : {false, true}) {
        JsonWriter json([](const QByteArray&) {});
        json.beginArray();
        for (int i = 0; i < notas.Count(); ++i)
            escreverJson(json, notas.GetItem(i).NFe, compacto);
        json.endArray();
        json.flush();
    }
    return 0;
}
