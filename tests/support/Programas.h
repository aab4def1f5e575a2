#pragma once

// Running the command-line tools that read back what the program wrote (poppler, zbar...).

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <optional>

namespace testsupport {

inline bool temPrograma(const QString& nome) { return !QStandardPaths::findExecutable(nome).isEmpty(); }

// The program's standard output (UTF-8), or nothing when it cannot run, fails or takes more than
// a minute.
inline std::optional<QString> executarPrograma(const QString& programa, const QStringList& argumentos)
{
    QProcess processo;
    processo.start(programa, argumentos);
    if (!processo.waitForFinished(60000) || processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(processo.readAllStandardOutput());
}

} // namespace testsupport
