#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include "support/ExecucaoCli.h"
#include "support/GeradorNFe.h"
#include "support/LoteFixture.h"
#include "support/TextoDoSistema.h"

// The libraries' and the system's English texts reach the user as one Portuguese sentence that
// names the file, with the original kept in parentheses.

namespace {

QString nota() { return testsupport::samplePath(QString::fromLatin1(testsupport::NotaA)); }

// The superuser reads and writes anywhere: to meet a permission, the tool runs as nobody. The
// program and the arguments that start the tool as a user without rights; empty when the test
// already runs as one. False when it cannot be done.
bool comoUsuarioComum(QStringList& prefixo)
{
    prefixo.clear();
    if (geteuid() != 0)
        return true;
    if (!QFile::exists(QStringLiteral("/usr/bin/setpriv")))
        return false;
    prefixo = {QStringLiteral("/usr/bin/setpriv"), QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
               QStringLiteral("--clear-groups"), testsupport::caminhoCli()};
    return true;
}

// Lets nobody into a test's folder (a temporary folder is its owner's only).
void abrirPasta(const QString& pasta)
{
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                     | QFileDevice::ReadOther | QFileDevice::ExeOther);
}

} // namespace

TEST(Mensagens, DamagedArchivesAreNamedInPortuguese)
{
    LEITOR_REQUIRE_SAMPLES();
    REQUIRE_CLI();
    QTemporaryDir dir;
    const QString bom = dir.path() + QStringLiteral("/bom.zip");
    testsupport::gravarZip(bom, {{"nota.xml", testsupport::readBytes(nota())}});
    const QByteArray zip = testsupport::readBytes(bom);
    QByteArray dadosTrocados = zip;
    for (qsizetype i = 80; i < 400; ++i)   // inside the compressed entry
        dadosTrocados[i] = static_cast<char>(dadosTrocados[i] ^ 0x5A);
    const struct {
        const char* nome;
        QByteArray bytes;
        const char* linha;   // %1: the archive
    } casos[] = {
        {"cortado.zip", zip.left(20), "%1: o arquivo ZIP está corrompido ou incompleto (Truncated ZIP file header)"},
        {"metade.zip", zip.left(zip.size() / 2), "%1/nota.xml: a entrada não pôde ser descompactada: os dados estão corrompidos (ZIP decompression failed (-5))"},
        {"texto.zip", "isto não é um zip", "%1: o arquivo não é um ZIP válido (Unrecognized archive format)"},
        {"trocado.zip", dadosTrocados, "%1/nota.xml: a entrada não pôde ser descompactada: os dados estão corrompidos (ZIP decompression failed (-3))"},
    };
    for (const auto& k : casos) {
        const QString caminho = dir.path() + QLatin1Char('/') + QString::fromLatin1(k.nome);
        testsupport::gravarArquivo(caminho, k.bytes);
        const testsupport::ExecucaoCli r = testsupport::executarCli({QStringLiteral("itens"), caminho});
        EXPECT_EQ(r.status, 1) << k.nome;
        EXPECT_TRUE(QString::fromUtf8(r.erros).startsWith(QString::fromUtf8(k.linha).arg(caminho) + QLatin1Char('\n')))
            << r.erros.constData();
    }
}

TEST(Mensagens, WorkbookThatCannotBeWrittenSaysWhyInPortuguese)
{
    LEITOR_REQUIRE_SAMPLES();
    REQUIRE_CLI();
    QTemporaryDir dir;
    const auto planilha = [&](const QString& destino, const QStringList& antes = {}) {
        return testsupport::executar(antes.isEmpty() ? testsupport::caminhoCli() : antes[0],
                                     antes.mid(1) + QStringList{QStringLiteral("planilha"), nota(), QStringLiteral("-o"), destino});
    };

    // A folder where the workbook's file was expected.
    const QString pasta = dir.path() + QStringLiteral("/pasta");
    ASSERT_TRUE(QDir().mkpath(pasta));
    testsupport::ExecucaoCli r = planilha(pasta);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(QString::fromUtf8(r.erros),
              pasta + QStringLiteral(": a planilha não foi gravada: o caminho é uma pasta, não um arquivo (")
                  + testsupport::textoDoSistema(EISDIR) + QStringLiteral(")\n"));

    // A file size limit the workbook passes: the workbook library fails inside, and prints its
    // own lines, which the user must not see.
    const QString grande = dir.path() + QStringLiteral("/grande.xlsx");
    r = planilha(grande, {QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                          QStringLiteral("trap '' XFSZ; ulimit -f 8; exec \"$0\" \"$@\""), testsupport::caminhoCli()});
    EXPECT_EQ(r.status, 1);
    const QString erros = QString::fromUtf8(r.erros);
    // Where the library meets the limit (a part of the file or the whole) may vary; the system's
    // failure is what the user is told.
    EXPECT_TRUE(erros.startsWith(grande + QStringLiteral(": a planilha não foi gravada: o arquivo passou do tamanho permitido (")))
        << erros.toStdString();
    EXPECT_TRUE(erros.endsWith(QLatin1Char(' ') + testsupport::textoDoSistema(EFBIG) + QStringLiteral(")\n"))) << erros.toStdString();
    EXPECT_FALSE(erros.contains(QStringLiteral("[ERROR]"))) << erros.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    // A folder the user may not write in.
    const QString fechada = dir.path() + QStringLiteral("/fechada");
    ASSERT_TRUE(QDir().mkpath(fechada));
    abrirPasta(dir.path());
    QFile::setPermissions(fechada, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther);
    QStringList comoOutro;
    if (!comoUsuarioComum(comoOutro))
        GTEST_SKIP() << "running as root without setpriv: a read-only folder cannot be tried";
    const QString destino = fechada + QStringLiteral("/x.xlsx");
    r = planilha(destino, comoOutro);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(QString::fromUtf8(r.erros),
              destino + QStringLiteral(": a planilha não foi gravada: sem permissão de acesso (") + testsupport::textoDoSistema(EACCES)
                  + QStringLiteral(")\n"));
}

// The rows go to temporary files beside the workbook before it is made; a limit met there (a file
// size limit, a full disk) must stop the workbook, even one whose compressed file would fit: the
// library itself would close it with its rows cut.
TEST(Mensagens, WorkbookWhoseRowsPassALimitInTheirTemporaryFilesIsNotWritten)
{
    REQUIRE_CLI();
    QTemporaryDir dir;
    const QString xml = dir.path() + QStringLiteral("/nota.xml");
    testsupport::gravarArquivo(xml, gerarNFe(990));   // about 1.3 MiB of item rows, 190 KiB compressed
    const QString xlsx = dir.path() + QStringLiteral("/itens.xlsx");
    // Without the limit it is written, and nothing is left beside it.
    ASSERT_EQ(testsupport::executarCli({QStringLiteral("planilha"), xml, QStringLiteral("-o"), xlsx}).status, 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("itens.xlsx"), QStringLiteral("nota.xml")}));
    ASSERT_TRUE(QFile::remove(xlsx));

    const testsupport::ExecucaoCli r = testsupport::executar(
        QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("trap '' XFSZ; ulimit -f 1024; exec \"$0\" \"$@\""),
                                    testsupport::caminhoCli(), QStringLiteral("planilha"), xml, QStringLiteral("-o"), xlsx});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(QString::fromUtf8(r.erros),
              xlsx + QStringLiteral(": a planilha não foi gravada: o arquivo passou do tamanho permitido (arquivo "
                                    "temporário da planilha: ")
                  + testsupport::textoDoSistema(EFBIG) + QStringLiteral(")\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("nota.xml")});
}

TEST(Mensagens, FilesThatCannotBeReadOrWrittenSayWhyInPortuguese)
{
    LEITOR_REQUIRE_SAMPLES();
    REQUIRE_CLI();
    QTemporaryDir dir;
    abrirPasta(dir.path());

    // The DANFE's file name taken by a folder.
    const QString pdfs = dir.path() + QStringLiteral("/pdfs");
    testsupport::ExecucaoCli r = testsupport::executarCli({QStringLiteral("danfe"), nota(), QStringLiteral("-o"), pdfs});
    const QString pdf = QString::fromUtf8(r.saida).trimmed();
    ASSERT_TRUE(QFile::remove(pdf)) << r.saida.constData() << r.erros.constData();
    ASSERT_TRUE(QDir().mkpath(pdf));
    r = testsupport::executarCli({QStringLiteral("danfe"), nota(), QStringLiteral("-o"), pdfs});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(QString::fromUtf8(r.erros), nota() + QStringLiteral(": Não foi possível gravar o arquivo \"") + pdf
                                              + QStringLiteral("\": o caminho é uma pasta, não um arquivo (") + testsupport::textoDoSistema(EISDIR)
                  + QStringLiteral(").\n"));

    // An invoice the user may not read.
    const QString fechado = dir.path() + QStringLiteral("/fechada.xml");
    testsupport::gravarArquivo(fechado, testsupport::readBytes(nota()));
    QFile::setPermissions(fechado, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QStringList comoOutro;
    if (!comoUsuarioComum(comoOutro))
        GTEST_SKIP() << "running as root without setpriv: an unreadable file cannot be tried";
    for (const char* comando : {"itens", "json"}) {
        r = testsupport::executar(comoOutro.value(0, testsupport::caminhoCli()),
                                  comoOutro.mid(1) + QStringList{QString::fromLatin1(comando), fechado});
        EXPECT_EQ(r.status, 1) << comando;
        EXPECT_EQ(QString::fromUtf8(r.erros), fechado + QStringLiteral(": Não foi possível abrir o arquivo \"") + fechado
                                                  + QStringLiteral("\": sem permissão de acesso (") + testsupport::textoDoSistema(EACCES)
                  + QStringLiteral(").\n"))
            << comando;
    }
}
