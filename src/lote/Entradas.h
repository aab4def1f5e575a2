#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

#include "lote/ArquivoZip.h"

namespace lote {

// One file to load: a file on disk (read when it is loaded) or an entry of an archive already
// in memory. `nome` is what the user reads: the path, or "archive.zip/folder/entry.xml".
struct Entrada {
    QString nome;
    QString caminho;        // on disk; empty for an archive entry
    QByteArray bytes;       // an archive entry's bytes
    bool zip = false;       // an archive on disk, whose entries are read when its turn comes
};

// A path that could not be read, or a file that was not loaded, with the reason.
struct Ocorrencia {
    QString nome;
    QString motivo;
};

struct Entradas {
    std::vector<Entrada> arquivos;
    std::vector<Ocorrencia> falhas;      // could not be read: a broken link, a special file...
    std::vector<Ocorrencia> ignorados;   // passed over on purpose: a link to a folder
};

// Expands what the user named into the files to load, in a stable order: each argument in its
// place; a folder walked depth-first with names sorted (symbolic links to folders not followed
// but named, like broken links and special files); a ".zip" (on its own or met in a folder) replaced by its entries in name order, an
// archive among them by its own entries, three levels deep at most, all within the outer
// archive's limits.
// With adiarZips, an archive on disk stays one entry (`zip`) for expandirZip to read when it is
// loaded, so that only one archive is held in memory at a time.
Entradas coletarEntradas(const QStringList& caminhos, const LimitesZip& limites = {}, bool adiarZips = false);

// The entries of an archive on disk that coletarEntradas left unread.
Entradas expandirZip(const Entrada& zip, const LimitesZip& limites = {});

// The entries of an archive already read, named under `nome`, the archives among them expanded
// in their place as coletarEntradas does.
Entradas entradasDoArquivoZip(const QString& nome, ConteudoZip zip, const LimitesZip& limites = {});

bool pareceZip(const QString& caminho);

} // namespace lote
