#include "util/ArquivoNovo.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "util/Errors.h"
#include "util/RemocaoNoSinal.h"

namespace util {

namespace {

QString pastaDe(const QString& destino)
{
    const QString pasta = QFileInfo(destino).absolutePath();
    return pasta.isEmpty() ? QStringLiteral(".") : pasta;
}

} // namespace

struct ArquivoNovo::Estado {
    QString destino;
    QString erro;
    QString caminho;            // what the writer opens
    int fd = -1;                // the unnamed file, when the filesystem has them
    QString temporario;         // the hidden named file otherwise
    std::optional<RemocaoNoSinal> remocao;
    bool confirmado = false;
};

ArquivoNovo::ArquivoNovo(const QString& destino, bool substituirSomenteLeitura) : d_(std::make_unique<Estado>())
{
    d_->destino = destino;
    const QByteArray alvo = QFile::encodeName(destino);
    struct stat st {};
    if (::stat(alvo.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            d_->erro = motivoDoSistema(EISDIR);
            return;
        }
        if (!S_ISREG(st.st_mode)) {
            d_->erro = QStringLiteral("o caminho já existe e não é um arquivo comum; não foi substituído");
            return;
        }
        // As cp does, a file nobody may write is not replaced without being asked; its write bits
        // are what count, so that running as root changes nothing.
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 && !substituirSomenteLeitura) {
            d_->erro = QStringLiteral("o arquivo existente é somente leitura; não foi substituído");
            return;
        }
    }
    const QByteArray pasta = QFile::encodeName(pastaDe(destino));
    // Created as any file the user writes: the umask decides who may read it.
    d_->fd = ::open(pasta.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (d_->fd >= 0) {
        d_->caminho = QStringLiteral("/proc/self/fd/%1").arg(d_->fd);
        return;
    }
    // No unnamed files here (or no /proc): a hidden temporary, removed if anything goes wrong.
    QByteArray modelo = pasta + "/." + QFileInfo(destino).fileName().toLocal8Bit() + ".XXXXXX";
    const int fd = ::mkstemp(modelo.data());
    if (fd < 0) {
        d_->erro = motivoDoSistema(errno);
        return;
    }
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    ::fchmod(fd, 0666 & ~mascara);
    ::close(fd);
    d_->temporario = QFile::decodeName(modelo);
    d_->caminho = d_->temporario;
    d_->remocao.emplace(d_->temporario);
}

ArquivoNovo::~ArquivoNovo()
{
    if (d_->fd >= 0)
        ::close(d_->fd);
    if (!d_->confirmado && !d_->temporario.isEmpty())
        ::unlink(QFile::encodeName(d_->temporario).constData());
}

const QString& ArquivoNovo::erro() const { return d_->erro; }

const QString& ArquivoNovo::caminhoParaEscrever() const { return d_->caminho; }

QString ArquivoNovo::confirmar()
{
    if (!d_->erro.isEmpty())
        return d_->erro;
    const QByteArray alvo = QFile::encodeName(d_->destino);
    if (d_->fd >= 0) {
        const QByteArray fonte = QFile::encodeName(d_->caminho);
        // A new name goes straight in; an older file is replaced in one step through a hidden
        // name that exists only for that instant.
        if (::linkat(AT_FDCWD, fonte.constData(), AT_FDCWD, alvo.constData(), AT_SYMLINK_FOLLOW) == 0) {
            d_->confirmado = true;
            return {};
        }
        if (errno != EEXIST)
            return motivoDoSistema(errno);
        for (int tentativa = 0; tentativa < 100; ++tentativa) {
            const QByteArray passagem =
                QFile::encodeName(pastaDe(d_->destino)) + "/." + QByteArray::number(::getpid()) + "." + QByteArray::number(std::rand());
            if (::linkat(AT_FDCWD, fonte.constData(), AT_FDCWD, passagem.constData(), AT_SYMLINK_FOLLOW) != 0) {
                if (errno == EEXIST)
                    continue;
                return motivoDoSistema(errno);
            }
            if (::rename(passagem.constData(), alvo.constData()) != 0) {
                const int erro = errno;
                ::unlink(passagem.constData());
                return motivoDoSistema(erro);
            }
            d_->confirmado = true;
            return {};
        }
        return motivoDoSistema(EEXIST);
    }
    if (::rename(QFile::encodeName(d_->temporario).constData(), alvo.constData()) != 0)
        return motivoDoSistema(errno);
    d_->confirmado = true;
    return {};
}

} // namespace util
