#pragma once

#include <QByteArray>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

// Runs the command-line tool built beside the test program (LEITOR_BIN_DIR) and keeps what it
// printed and its exit status.
namespace testsupport {

struct ExecucaoCli {
    int status = -1;
    QByteArray saida;
    QByteArray erros;
};

inline QString caminhoCli() { return QStringLiteral(LEITOR_BIN_DIR "/leitor-ean-cli"); }

inline ExecucaoCli executarCli(const QStringList& argumentos)
{
    QProcess processo;
    processo.start(caminhoCli(), argumentos);
    processo.waitForFinished(120000);
    return {processo.exitCode(), processo.readAllStandardOutput(), processo.readAllStandardError()};
}

} // namespace testsupport

#define REQUIRE_CLI()                                                                          \
    do {                                                                                       \
        if (!QFileInfo::exists(testsupport::caminhoCli()))                                     \
            GTEST_SKIP() << "leitor-ean-cli not built";                                        \
    } while (0)
