#pragma once

#include <QByteArray>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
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

// The environment of a program the tests run. Under the sanitizers a child's leak check stays
// off: what the tool runs is checked for leaks in the test programs themselves, and at the child's
// exit the leak report of the GUI libraries' own allocations would make the symbolizer complain on
// the tool's standard error, which the tests read.
inline QProcessEnvironment ambienteDeTeste()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), asan.isEmpty() ? QStringLiteral("detect_leaks=0")
                                                              : asan + QStringLiteral(":detect_leaks=0"));
    return env;
}

// Any program, with variables ("NOME=valor") added to the environment.
inline ExecucaoCli executar(const QString& programa, const QStringList& argumentos, const QStringList& ambiente = {})
{
    QProcess processo;
    QProcessEnvironment env = ambienteDeTeste();
    for (const QString& v : ambiente)
        env.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
    processo.setProcessEnvironment(env);
    processo.start(programa, argumentos);
    processo.waitForFinished(120000);
    return {processo.exitCode(), processo.readAllStandardOutput(), processo.readAllStandardError()};
}

inline ExecucaoCli executarCli(const QStringList& argumentos, const QStringList& ambiente = {})
{
    return executar(caminhoCli(), argumentos, ambiente);
}

// A Python script run by Debian's interpreter, which the python3-openpyxl package serves
// (another python3 may come first on the path): how a person's spreadsheet reads a workbook.
inline ExecucaoCli executarPython(const char* script, const QStringList& argumentos)
{
    const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                 : QStringLiteral("python3");
    return executar(python, QStringList{QStringLiteral("-c"), QString::fromUtf8(script)} + argumentos);
}

} // namespace testsupport

#define REQUIRE_CLI()                                                                          \
    do {                                                                                       \
        if (!QFileInfo::exists(testsupport::caminhoCli()))                                     \
            GTEST_SKIP() << "leitor-ean-cli not built";                                        \
    } while (0)
