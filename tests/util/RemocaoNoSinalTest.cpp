/*
 * Checks that a file guarded by RemocaoNoSinal disappears when SIGTERM or SIGINT ends the process,
 * and stays once the guard is gone. Each case raises the signal in a forked child, so the test
 * process survives to read the wait status and look at the file.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "util/RemocaoNoSinal.h"

namespace {

// Runs `corpo` in a child process and gives how it ended.
template <class Corpo>
int emProcessoFilho(Corpo corpo)
{
    const pid_t filho = ::fork();
    if (filho == 0) {
        // If the body returns, _exit gives a normal status and keeps the child from running the
        // remaining tests.
        corpo();
        ::_exit(0);
    }
    int estado = 0;
    ::waitpid(filho, &estado, 0);
    return estado;
}

} // namespace

TEST(RemocaoNoSinal, SinalDeEncerramentoRemoveOArquivoEEncerraComoPedido)
{
    QTemporaryDir pasta;
    for (const int sinal : {SIGTERM, SIGINT}) {
        for (const bool vivo : {true, false}) {
            SCOPED_TRACE(testing::Message() << "sinal " << sinal << (vivo ? " durante" : " depois"));
            const QString caminho = pasta.filePath(QStringLiteral(".parcial.pdf"));
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.close();
            const int estado = emProcessoFilho([&] {
                // The child inherits signal dispositions, so the default is restored before the
                // guard is built.
                std::signal(sinal, SIG_DFL);
                if (vivo) {
                    const util::RemocaoNoSinal remocao(caminho);
                    std::raise(sinal);
                } else {
                    { const util::RemocaoNoSinal remocao(caminho); }
                    std::raise(sinal);
                }
            });
            ASSERT_TRUE(WIFSIGNALED(estado));
            EXPECT_EQ(WTERMSIG(estado), sinal);
            // Only a file still being written is removed.
            EXPECT_EQ(QFile::exists(caminho), !vivo);
            QFile::remove(caminho);
        }
    }
}
