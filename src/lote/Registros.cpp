/*
 * Keeps appended byte records as one growing sequence, addressed by offset and length. gravar
 * fills a memory buffer up to its limit, then moves that buffer to the start of a temporary file
 * and sends later records there; ler reads from whichever of the two is in use. The move happens
 * once and is not undone.
 */
#include "lote/Registros.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "util/Errors.h"

namespace lote {

namespace {

[[noreturn]] void falhaDoTemporario(int codigo)
{
    throw util::Exception(QStringLiteral("arquivo temporário em %1: %2").arg(QDir::tempPath(), util::motivoDoSistema(codigo)));
}

} // namespace

Registros::~Registros()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void Registros::escrever(const char* dados, qint64 tamanho)
{
    qint64 feito = 0;
    while (feito < tamanho) {
        const ssize_t n = ::pwrite(fd_, dados + feito, static_cast<size_t>(tamanho - feito), fim_ + feito);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes sets no errno, so it is reported as a full disk; going on would
        // repeat the loop without progress.
        if (n <= 0)
            falhaDoTemporario(n < 0 ? errno : ENOSPC);
        feito += n;
    }
    fim_ += tamanho;
}

Registros::Posicao Registros::gravar(const QByteArray& registro)
{
    // In memory fim_ is 0 and the buffer's size is the offset; after the move the buffer is empty
    // and fim_ is the offset. With 100 bytes stored, a 20-byte record gets {100, 20} either way.
    const Posicao posicao{fim_ + memoria_.size(), registro.size()};
    if (fd_ < 0 && memoria_.size() + registro.size() <= emMemoria_) {
        // Reserved whole at once, so that growing never holds two copies; pages not written are
        // never taken from the system.
        if (memoria_.capacity() < emMemoria_)
            memoria_.reserve(emMemoria_);
        memoria_.append(registro);
        return posicao;
    }
    if (fd_ < 0) {
        const QByteArray pasta = QFile::encodeName(QDir::tempPath());
        fd_ = ::open(pasta.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            // A file system without unnamed files: a named one, unlinked at once.
            QByteArray modelo = pasta + "/leitor-ean-XXXXXX";
            fd_ = ::mkostemp(modelo.data(), O_CLOEXEC);
            if (fd_ >= 0)
                ::unlink(modelo.constData());
        }
        if (fd_ < 0)
            falhaDoTemporario(errno);
        // The buffer lands at offset 0, so positions handed out before the move stay right in the
        // file.
        escrever(memoria_.constData(), memoria_.size());
        memoria_ = QByteArray();
    }
    escrever(registro.constData(), registro.size());
    return posicao;
}

QByteArray Registros::ler(Posicao posicao) const
{
    if (fd_ < 0)
        return memoria_.mid(posicao.inicio, posicao.tamanho);
    QByteArray bytes(posicao.tamanho, Qt::Uninitialized);
    qint64 feito = 0;
    while (feito < bytes.size()) {
        const ssize_t n = ::pread(fd_, bytes.data() + feito, static_cast<size_t>(bytes.size() - feito), posicao.inicio + feito);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the file ended before the record was complete, which also sets no errno.
        if (n <= 0)
            falhaDoTemporario(n < 0 ? errno : EIO);
        feito += n;
    }
    return bytes;
}

} // namespace lote
