#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "support/ImpressaoQt.h"
#include "support/TextoDoSistema.h"
#include "util/ArquivoNovo.h"

namespace {

void gravar(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray ler(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

QStringList conteudoDaPasta(const QString& pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(ArquivoNovo, AppearsWholeOrNotAtAllAndLeavesNothingElse)
{
    QTemporaryDir dir;
    const QString alvo = dir.filePath(QStringLiteral("planilha.xlsx"));
    {
        util::ArquivoNovo novo(alvo);
        ASSERT_TRUE(novo.erro().isEmpty());
        gravar(novo.caminhoParaEscrever(), "metade");
        // Not confirmed: as if the writer had failed or been killed.
    }
    EXPECT_EQ(conteudoDaPasta(dir.path()), QStringList());

    {
        util::ArquivoNovo novo(alvo);
        gravar(novo.caminhoParaEscrever(), "inteiro");
        EXPECT_EQ(novo.confirmar(), QString());
    }
    EXPECT_EQ(ler(alvo), QByteArray("inteiro"));
    EXPECT_EQ(conteudoDaPasta(dir.path()), QStringList{"planilha.xlsx"});

    // A writable older file is replaced at once.
    util::ArquivoNovo outro(alvo);
    gravar(outro.caminhoParaEscrever(), "novo");
    EXPECT_EQ(outro.confirmar(), QString());
    EXPECT_EQ(ler(alvo), QByteArray("novo"));
    EXPECT_EQ(conteudoDaPasta(dir.path()), QStringList{"planilha.xlsx"});
}

TEST(ArquivoNovo, ARefusedTargetIsNamedAndKept)
{
    QTemporaryDir dir;
    const QString somenteLeitura = dir.filePath(QStringLiteral("nota.pdf"));
    gravar(somenteLeitura, "antigo");
    ASSERT_EQ(::chmod(QFile::encodeName(somenteLeitura).constData(), 0444), 0);
    {
        util::ArquivoNovo novo(somenteLeitura);
        EXPECT_EQ(novo.erro(), QStringLiteral("o arquivo existente é somente leitura; não foi substituído"));
        EXPECT_EQ(novo.confirmar(), novo.erro());
    }
    EXPECT_EQ(ler(somenteLeitura), QByteArray("antigo"));
    {
        util::ArquivoNovo pedido(somenteLeitura, true);
        gravar(pedido.caminhoParaEscrever(), "novo");
        EXPECT_EQ(pedido.confirmar(), QString());
    }
    EXPECT_EQ(ler(somenteLeitura), QByteArray("novo"));

    const QString pasta = dir.filePath(QStringLiteral("pasta.pdf"));
    ASSERT_TRUE(QDir().mkdir(pasta));
    util::ArquivoNovo emPasta(pasta);
    EXPECT_EQ(emPasta.erro(), QStringLiteral("o caminho é uma pasta, não um arquivo (") + testsupport::textoDoSistema(EISDIR)
                                  + QLatin1Char(')'));
}
