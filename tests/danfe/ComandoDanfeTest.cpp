#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QProcess>
#include <QTemporaryDir>

#include "DanfeTeste.h"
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
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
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
    falha.start(cli, {QStringLiteral("danfe"), pasta.path() + QStringLiteral("/nao-existe.xml")});
    ASSERT_TRUE(falha.waitForFinished(60000));
    EXPECT_NE(falha.exitCode(), 0);
}

// A name in a script no installed font has does not stop the batch: each invoice gets its
// DANFE, the name is drawn (as boxes when it must be) and copies out whole, the user is told,
// and no temporary file is left in the folder.
TEST(ComandoDanfe, NomeSemFonteNaoInterrompeOLote)
{
    danfeteste::garantirAplicacao();
    const QString cli = QStringLiteral(LEITOR_BIN_DIR "/leitor-ean-cli");
    if (!QFile::exists(cli))
        GTEST_SKIP() << "leitor-ean-cli not built";
    QTemporaryDir pasta;
    const QString semFonte = testsupport::fixturePath(QStringLiteral("nfe-nome-sem-fonte.xml"));
    QProcess p;
    p.start(cli, {QStringLiteral("danfe"), semFonte, testsupport::fixturePath(QStringLiteral("nfe-proc-assinada-400.xml")),
                  QStringLiteral("-o"), pasta.path()});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    const QString erros = QString::fromUtf8(p.readAllStandardError());
    const QStringList caminhos = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(caminhos.size(), 2) << erros.toStdString();
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    for (const QString& pdf : caminhos)
        EXPECT_EQ(danfeteste::problemasQpdf(pdf), QString());
    for (const QString& linha : erros.split('\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(linha.startsWith(semFonte + QStringLiteral(": aviso: caractere"))) << linha.toStdString();
    if (QFontDatabase::families(QFontDatabase::Devanagari).isEmpty())
        EXPECT_TRUE(erros.contains(QStringLiteral("\u0915 (U+0915)"))) << erros.toStdString();
    if (!danfeteste::temPrograma(QStringLiteral("pdftotext")))
        return;
    const QString texto =
        danfeteste::textoPDF(pasta.filePath(QStringLiteral("35170512345678000195550010000012351123456784-nfe.pdf")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Cliente \u0915\u0941\u092E\u093E\u0930 \u0D12"))) << texto.toStdString();
}

} // namespace
