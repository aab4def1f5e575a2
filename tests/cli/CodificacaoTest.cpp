#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "support/ExecucaoCli.h"
#include "support/Fixtures.h"

namespace {

// The invoice with its first description written as `descricao` (bytes as the file holds them),
// the whole file then encoded by `codificar`.
QByteArray notaCom(const QByteArray& descricao)
{
    QByteArray xml = testsupport::readBytes(testsupport::fixturePath(QStringLiteral("janela-dois-itens.xml")));
    xml.replace("<xProd>Produto um</xProd>", "<xProd>" + descricao + "</xProd>");
    return xml;
}

QByteArray emUtf16(const QByteArray& utf8, bool bigEndian)
{
    QByteArray xml = utf8;
    xml.replace("encoding=\"UTF-8\"", "encoding=\"UTF-16\"");
    const QString texto = QString::fromUtf8(xml);
    QByteArray r = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : texto) {
        const char alto = static_cast<char>(c.unicode() >> 8), baixo = static_cast<char>(c.unicode() & 0xFF);
        r += bigEndian ? alto : baixo;
        r += bigEndian ? baixo : alto;
    }
    return r;
}

} // namespace

// Text arrives as its sender meant it, and every output says the same: accents written apart
// are joined to their letters, a file that says UTF-8 but is Windows-1252 is read as such with
// a warning, UTF-16 is read, NUL characters are dropped, and a character the program cannot
// hold is replaced with a warning rather than in silence.
TEST(Codificacao, TextsReadAsTheSenderMeantThemWithAWarningWhenGuessed)
{
    if (!QFileInfo::exists(testsupport::caminhoCli()))
        GTEST_SKIP() << "leitor-ean-cli not built";
    struct Caso {
        const char* nome;
        QByteArray arquivo;
        const char* descricao;   // as the CSV writes it (UTF-8)
        const char* aviso;       // part of the warning on standard error; empty: none
    };
    const QByteArray acentuado = QString::fromUtf8("Ação Pão Café").toUtf8();
    const Caso casos[] = {
        {"NFD", notaCom("SA\xCC\x83O JOA\xCC\x83O"), "SÃO JOÃO", ""},
        {"cp1252", notaCom("A\xE7\xE3o P\xE3o Caf\xE9"), "Ação Pão Café", "declara UTF-8, mas seus bytes não são UTF-8"},
        {"utf16le", emUtf16(notaCom(acentuado), false), "Ação Pão Café", ""},
        {"utf16be", emUtf16(notaCom(acentuado), true), "Ação Pão Café", ""},
        {"nul", notaCom(QByteArray("AB\0CD", 5)), "ABCD", "1 caractere(s) nulo(s) retirado(s)"},
        {"fora", notaCom("\xCE\xA9 ok"), "? ok", "1 caractere(s) que o programa não representa"},
    };
    QTemporaryDir dir;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = dir.filePath(QString::fromLatin1(c.nome) + QStringLiteral(".xml"));
        testsupport::gravarArquivo(arquivo, c.arquivo);
        const testsupport::ExecucaoCli itens = testsupport::executarCli({QStringLiteral("itens"), arquivo});
        EXPECT_EQ(itens.status, 0) << itens.erros.constData();
        const QString saida = QString::fromUtf8(itens.saida), erros = QString::fromUtf8(itens.erros);
        EXPECT_TRUE(saida.contains(QLatin1Char(';') + QString::fromUtf8(c.descricao) + QLatin1Char(';'))) << saida.toStdString();
        if (*c.aviso)
            EXPECT_TRUE(erros.contains(arquivo + QStringLiteral(": aviso: ")) && erros.contains(QString::fromUtf8(c.aviso)))
                << erros.toStdString();
        else
            EXPECT_TRUE(erros.isEmpty()) << erros.toStdString();
        // The same text in the JSON as in the table.
        const testsupport::ExecucaoCli json = testsupport::executarCli({QStringLiteral("json"), arquivo});
        EXPECT_TRUE(QString::fromUtf8(json.saida).contains(QLatin1Char('"') + QString::fromUtf8(c.descricao) + QLatin1Char('"')))
            << json.saida.constData();
    }
}
