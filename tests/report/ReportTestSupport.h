#pragma once

#include "report/PageContent.h"
#include "report/PreparedReport.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <optional>

namespace reporttest {

// The text items of a page that show exactly `text`.
inline std::vector<report::TextItem> textItems(const report::PageContent& page, const QString& text)
{
    std::vector<report::TextItem> found;
    for (const report::PageItem& item : page.items())
        if (const auto* t = std::get_if<report::TextItem>(&item))
            if (t->lines.join(QLatin1Char('\n')) == text)
                found.push_back(*t);
    return found;
}

inline bool haveTool(const QString& tool) { return !QStandardPaths::findExecutable(tool).isEmpty(); }

// Runs a command-line tool and gives its standard output (UTF-8), or nothing when it fails.
inline std::optional<QString> runTool(const QString& tool, const QStringList& args)
{
    QProcess process;
    process.start(tool, args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// What qpdf finds wrong in a PDF's structure: empty when it checks clean or qpdf is not installed.
inline QString qpdfProblems(const QString& pdf)
{
    if (!haveTool(QStringLiteral("qpdf")))
        return QString();
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    process.waitForFinished(60000);
    const QString out = QString::fromUtf8(process.readAll());
    return process.exitCode() == 0 && !out.contains(QLatin1String("WARNING")) ? QString() : out;
}

} // namespace reporttest
