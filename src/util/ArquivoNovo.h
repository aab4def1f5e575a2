#pragma once

// A file written whole or not at all, and never over another one by surprise. The bytes go to an
// unnamed file in the target's folder (O_TMPFILE), which gets its name only once complete: no
// kill, full disk or file-size limit can leave a temporary or a cut file behind. Where the
// filesystem has no unnamed files, a hidden temporary beside the target is used and removed on
// failure and on the usual termination signals.

#include <QString>

#include <memory>

namespace util {

class ArquivoNovo {
public:
    // Prepares the file that will become `destino`. A target that exists and that nobody may
    // write (a read-only file) is refused unless `substituirSomenteLeitura`; a target that is a
    // folder or special file is refused always. `erro()` says why.
    explicit ArquivoNovo(const QString& destino, bool substituirSomenteLeitura = false);
    ~ArquivoNovo();
    ArquivoNovo(const ArquivoNovo&) = delete;
    ArquivoNovo& operator=(const ArquivoNovo&) = delete;

    // Empty when the file can be written; else the reason, in Portuguese (the caller names the
    // file).
    const QString& erro() const;
    // A path through which the new file is written by code that opens files by name.
    const QString& caminhoParaEscrever() const;
    // Gives the complete file its name, replacing a writable older one at once. Returns an empty
    // text, or why it failed (the new file is then gone).
    QString confirmar();

private:
    struct Estado;
    std::unique_ptr<Estado> d_;
};

} // namespace util
