#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/ExecucaoCli.h"
#include "support/Fixtures.h"

namespace {

// The command-line tool writes one PDF per document of each file and prints their paths.
TEST(ComandoDanfe, UmPDFPorDocumento)
{
    LEITOR_REQUIRE_SAMPLES();
    const QString cli = QStringLiteral(LEITOR_BIN_DIR "/leitor-ean-cli");
    if (!QFile::exists(cli))
        GTEST_SKIP() << "leitor-ean-cli not built";
    QTemporaryDir pasta;
    QProcess p;
    // Without a runtime folder Qt has a note to print; the tool keeps it off its error output.
    QProcessEnvironment ambiente = testsupport::ambienteDeTeste();
    ambiente.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    p.setProcessEnvironment(ambiente);
    p.start(cli, {QStringLiteral("danfe"), testsupport::samplePath(QStringLiteral("v310-envinfe-2nfe-simples-lacres.xml")),
                  QStringLiteral("-o"), pasta.path()});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(p.readAllStandardError(), QByteArray());
    const QStringList caminhos = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(caminhos.size(), 2);
    for (const QString& c : caminhos) {
        EXPECT_TRUE(c.startsWith(pasta.path() + '/'));
        EXPECT_TRUE(c.endsWith(QStringLiteral("-nfe.pdf")));
        EXPECT_TRUE(QFile::exists(c));
    }

    QProcess falha;
    falha.setProcessEnvironment(testsupport::ambienteDeTeste());
    falha.start(cli, {QStringLiteral("danfe"), pasta.path() + QStringLiteral("/nao-existe.xml")});
    ASSERT_TRUE(falha.waitForFinished(60000));
    EXPECT_NE(falha.exitCode(), 0);
}

} // namespace
