/*
 * Gives tests their file access: paths under two folders fixed at compile time, whole-file reads,
 * and writes that report failure through the test framework. The skip macro returns from the
 * function it stands in, so it belongs directly in a test body.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include "support/ImpressaoQt.h"

namespace testsupport {

inline QString fixturePath(const QString& name) { return QStringLiteral(LEITOR_FIXTURES_DIR "/") + name; }
inline QString samplesDir() { return QStringLiteral(LEITOR_SAMPLES_DIR); }
inline QString samplePath(const QString& name) { return samplesDir() + QLatin1Char('/') + name; }
inline bool haveSamples() { return QDir(samplesDir()).exists(); }

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Writes a file, creating its folders.
inline void gravarArquivo(const QString& caminho, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    // A failed assertion leaves only this function; the calling test carries on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
    f.write(bytes);
}

// Real invoices live outside the repository; tests that need them skip when they are absent.
#define LEITOR_REQUIRE_SAMPLES()                                                    \
    do {                                                                            \
        if (!testsupport::haveSamples())                                            \
            GTEST_SKIP() << "sample invoices not found at " LEITOR_SAMPLES_DIR;     \
    } while (0)

} // namespace testsupport
