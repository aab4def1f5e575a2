/*
 * Opens a path, turns away what is not a regular file or is over the limit, and reads the rest
 * into memory in 64 KiB blocks. The reader goes through the opener and both report in one result:
 * a negative descriptor means the failure is already recorded and nothing stays open. The limit is
 * tested on the size found at opening and again as bytes arrive.
 */
#include "util/ArquivoComum.h"

#include "util/NomeDeArquivo.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace util {

namespace {

QString textoDoErro(int erro) { return QString::fromLocal8Bit(std::strerror(erro)); }

} // namespace

int abrirArquivoComum(const QString& caminho, std::int64_t limite, LeituraArquivo& r)
{
    // Without O_NONBLOCK a FIFO with no writer would hold the open itself; O_NOCTTY keeps a
    // terminal from becoming the controlling one before its type is checked.
    const int fd = ::open(bytesDoCaminho(caminho).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        r.falha = errno == EISDIR ? FalhaArquivo::NaoComum : FalhaArquivo::NaoAbre;
        r.motivo = textoDoErro(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        r.falha = FalhaArquivo::NaoAbre;
        r.motivo = textoDoErro(errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        r.falha = FalhaArquivo::NaoComum;
        ::close(fd);
        return -1;
    }
    r.tamanho = st.st_size;
    if (st.st_size > limite) {
        r.falha = FalhaArquivo::Grande;
        ::close(fd);
        return -1;
    }
    // An ordinary file never blocks; reads go on as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

LeituraArquivo lerArquivoComum(const QString& caminho, std::int64_t limite)
{
    LeituraArquivo r;
    const int fd = abrirArquivoComum(caminho, limite, r);
    if (fd < 0)
        return r;
    // Read to the end rather than to the size found: a file that grows meanwhile is still held
    // to the limit.
    r.bytes.reserve(static_cast<qsizetype>(r.tamanho));
    char bloco[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, bloco, sizeof bloco);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            r.falha = FalhaArquivo::Leitura;
            r.motivo = textoDoErro(errno);
            break;
        }
        // Tested before appending, so the bytes held never pass the limit: with a limit of 100, 90
        // held and 20 read, it stops and reports 110.
        if (r.bytes.size() + n > limite) {
            r.falha = FalhaArquivo::Grande;
            r.tamanho = r.bytes.size() + n;
            break;
        }
        r.bytes.append(bloco, n);
    }
    ::close(fd);
    if (r.falha != FalhaArquivo::Nenhuma)
        r.bytes = QByteArray();
    return r;
}

} // namespace util
