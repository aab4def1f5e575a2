/*
 * Builds an ordered list of folders and picks the first that passes a real write test, so the
 * order of the list decides the result.
 */
#include "app/PastaDoPDF.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>

QStringList pastasDoPDF()
{
    QStringList pastas{QCoreApplication::applicationDirPath()};
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documentos.isEmpty())
        pastas << documentos;
    pastas << QDir::homePath();
    return pastas;
}

std::optional<QString> pastaGravavel(const QStringList& candidatas)
{
    for (const QString& pasta : candidatas) {
        if (pasta.isEmpty() || !QDir().mkpath(pasta))
            continue;
        // Permissions say too little (a read-only mount, an access list): try a file.
        QTemporaryFile teste(QDir(pasta).filePath(QStringLiteral(".leitor-ean-XXXXXX")));
        // Qt fills in the X's to make the name unique, and the probe is removed when teste goes
        // out of scope, whether or not the folder is chosen.
        if (teste.open())
            return QDir::cleanPath(QDir(pasta).absolutePath());
    }
    return std::nullopt;
}
