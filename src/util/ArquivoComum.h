#pragma once

// Reading a file that must be an ordinary one. The path is opened without blocking, so a FIFO or
// a device named like an invoice never holds the program, and what was opened is then checked
// through its own descriptor: the check and the read always see the same file, even when the
// path is swapped for another kind of file in between.

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace util {

enum class FalhaArquivo {
    Nenhuma,
    NaoAbre,     // it does not exist, or may not be opened
    NaoComum,    // a folder, FIFO, socket or device
    Grande,      // over the limit the caller set
    Leitura      // reading it failed midway
};

struct LeituraArquivo {
    QByteArray bytes;
    FalhaArquivo falha = FalhaArquivo::Nenhuma;
    QString motivo;           // the system's reason when it gave one
    std::int64_t tamanho = 0; // the size found
};

// The whole file when it is ordinary and no larger than `limite` bytes.
LeituraArquivo lerArquivoComum(const QString& caminho, std::int64_t limite);

// An ordinary file opened for reading (same checks, nothing read): its descriptor, to be closed
// by the caller, or -1 with the failure.
int abrirArquivoComum(const QString& caminho, std::int64_t limite, LeituraArquivo& resultado);

} // namespace util
