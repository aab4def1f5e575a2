// Bytes as a ZIP archive -> its entries read in memory, archives inside it expanded in place, links
// and special entries refused -> each entry loaded as a batch loads a file (invoices, event files
// applied over the batch) -> the batch's tables and sums -> its checks. The archive's own limits
// are lowered so one input stays small and fast; the reading and loading rules are the same as
// for a user's archive.

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

#include "lote/ArquivoZip.h"
#include "lote/CargaLote.h"
#include "lote/Conferencia.h"
#include "lote/Entradas.h"
#include "lote/TabelasLote.h"
#include "util/FormatSettings.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    util::FormatSettings::setCurrent(util::FormatSettings::brasil());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    lote::LimitesZip limites;
    limites.bytesTotal = 4 << 20;
    limites.bytesEntrada = 1 << 20;
    limites.entradas = 64;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    lote::Entradas entradas =
        lote::entradasDoArquivoZip(QStringLiteral("fuzz.zip"), lote::lerZipDeBytes(bytes, limites), limites);
    lote::OpcoesCarga opcoes;
    opcoes.limites = limites;
    opcoes.tarefas = 1;
    const lote::Lote lote = lote::carregarEntradas(std::move(entradas), opcoes);
    (void)lote::montarTabelas(lote);
    (void)lote::conferirLote(lote);
    return 0;
}
