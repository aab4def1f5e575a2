#include "util/RemocaoNoSinal.h"

#include <QFile>

#include <atomic>
#include <csignal>
#include <cstring>
#include <mutex>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace util {

namespace {

// The handler may only read memory that is written before it is armed: the path is copied in,
// then `armado` is set; the handler reads the path only when `armado` is set.
char caminhoNativo[4096];
std::atomic<bool> armado{false};

constexpr int Sinais[] = {SIGINT, SIGTERM,
#ifdef SIGHUP
                          SIGHUP
#endif
};

extern "C" void removerEEncerrar(int sinal)
{
    if (armado.exchange(false)) {
#ifdef Q_OS_UNIX
        ::unlink(caminhoNativo);
#else
        std::remove(caminhoNativo);
#endif
    }
    std::signal(sinal, SIG_DFL);
    std::raise(sinal);
}

void instalar()
{
    static std::once_flag uma;
    std::call_once(uma, [] {
        for (const int s : Sinais) {
            // A program with its own handler (or that ignores the signal) keeps it.
            void (*anterior)(int) = std::signal(s, removerEEncerrar);
            if (anterior != SIG_DFL && anterior != SIG_ERR)
                std::signal(s, anterior);
        }
    });
}

} // namespace

RemocaoNoSinal::RemocaoNoSinal(const QString& caminho)
{
    instalar();
    const QByteArray nativo = QFile::encodeName(caminho);
    if (nativo.size() >= static_cast<qsizetype>(sizeof caminhoNativo))
        return;
    armado = false;
    std::memcpy(caminhoNativo, nativo.constData(), static_cast<size_t>(nativo.size()) + 1);
    armado = true;
}

RemocaoNoSinal::~RemocaoNoSinal() { armado = false; }

} // namespace util
