#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <vector>

namespace lote {

// How far one archive may expand in memory: a small archive that inflates to gigabytes (or
// holds a million tiny entries) stops being read instead of exhausting the machine.
struct LimitesZip {
    std::int64_t bytesArquivo = std::int64_t(4) << 30;  // the archive's own file
    std::int64_t bytesTotal = std::int64_t(1) << 30;     // all entries together
    std::int64_t bytesEntrada = std::int64_t(256) << 20; // one entry
    int entradas = 100000;
    // A load the user cancelled: once it holds true, reading stops at the next entry or block
    // (and a folder walk at its next name), leaving what was read so far.
    const std::atomic<bool>* cancelar = nullptr;
    bool cancelado() const { return cancelar && cancelar->load(std::memory_order_relaxed); }
};

struct EntradaZip {
    QString nome;       // the entry's name inside the archive, "/" between folders
    QByteArray bytes;
};

struct ProblemaZip {
    QString nome;       // the entry's name; empty for the archive as a whole
    QString motivo;
};

struct ConteudoZip {
    std::vector<EntradaZip> entradas;   // sorted by name, folders left out
    std::vector<ProblemaZip> problemas;
    std::vector<ProblemaZip> ignorados; // passed over unread: what their start shows is no invoice
};

// True when the name stays inside the archive's own folder: not absolute, no drive letter, no
// ".." part (with "/" or "\" between parts).
bool nomeSeguroNoZip(const QString& nome);

// Reads every file entry of a ZIP archive into memory; nothing is written to disk. The archive
// must be an ordinary file within its size limit (checked as it is opened: a FIFO or device is
// refused without waiting on it) and is read from disk as it inflates. Entries with unsafe names,
// links and special entries are refused and named, an entry that fails to inflate is reported
// and skipped, and reading stops at the limits. An entry is only inflated whole when it can be
// an invoice (its start looks like XML, and it stays within an invoice file's size) or an
// archive; any other is named in `ignorados` once its first bytes are seen. A file that is not a readable archive gives one
// problem without a name.
ConteudoZip lerZip(const QString& caminho, const LimitesZip& limites = {});
// The same, for an archive already in memory.
ConteudoZip lerZipDeBytes(const QByteArray& dados, const LimitesZip& limites = {});

} // namespace lote
