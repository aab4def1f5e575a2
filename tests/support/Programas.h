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

// What qpdf finds wrong in a PDF's structure (cross-reference, streams, fonts' objects): empty
// when it checks clean or qpdf is not installed.
inline QString problemasQpdf(const QString& pdf)
{
    if (!temPrograma(QStringLiteral("qpdf")))
        return QString();
    QProcess processo;
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    processo.waitForFinished(60000);
    const QString saida = QString::fromUtf8(processo.readAll());
    return processo.exitCode() == 0 && !saida.contains(QLatin1String("WARNING")) ? QString() : saida;
}

} // namespace testsupport
