/*
 * Checks how errors become messages for the user: mensagemDeErro turns known English platform
 * messages into Portuguese sentences and keeps the original wording as details, while textoDoErro
 * gives the original wording alone. An error wrapped in ErroNoItem also carries a field and an
 * item number, which the Portuguese sentence then names.
 */
#include <gtest/gtest.h>

#include "dados/TextoErro.h"
#include "util/Errors.h"

TEST(TextoErro, MensagensDaPlataformaEmPortuguesComOOriginalNosDetalhes)
{
    struct Caso { const char* original; const char* texto; };
    // The quoted value or path must reach the translation unchanged, even a path with quotes
    // inside it such as /x/"a".pdf. Failing to create and failing to write both read as "gravar".
    // The system's reason is translated and repeated in parentheses, and when there is none the
    // sentence ends after the path.
    const Caso casos[] = {
        {"Argument out of range", "O arquivo não contém uma NF-e."},
        {"'' is not a valid integer value", "O arquivo tem um valor que deveria ser um número inteiro e não é: ''."},
        {"'1,2.3' is not a valid floating point value", "O arquivo tem um valor que deveria ser um número e não é: '1,2.3'."},
        {"Cannot open file \"/tmp/a b.xml\". Permission denied",
         "Não foi possível abrir o arquivo \"/tmp/a b.xml\": sem permissão de acesso (Permission denied)."},
        {"Cannot create file \"/x/1-nfe.pdf\". No space left on device",
         "Não foi possível gravar o arquivo \"/x/1-nfe.pdf\": não há espaço livre no disco (No space left on device)."},
        {"Cannot write file \"/x/\"a\".pdf\". Is a directory",
         "Não foi possível gravar o arquivo \"/x/\"a\".pdf\": o caminho é uma pasta, não um arquivo (Is a directory)."},
        {"Cannot create file \"/x/.1-nfe.pdf\"", "Não foi possível gravar o arquivo \"/x/.1-nfe.pdf\"."},
        {"Invalid argument to date encode", "O arquivo tem uma data ou hora que não existe."},
    };
    for (const auto& k : casos) {
        const MensagemDeErro m = mensagemDeErro(util::Exception(QString::fromUtf8(k.original)));
        EXPECT_EQ(m.texto, QString::fromUtf8(k.texto)) << k.original;
        EXPECT_EQ(m.detalhes, textoDoErro(QString::fromUtf8(k.original)));
    }
    // Messages already in Portuguese pass as they are, with nothing in the details.
    const MensagemDeErro pt = mensagemDeErro(util::Exception(QStringLiteral("Não encontrei o atributo: Id")));
    // The only change is the full stop added at the end.
    EXPECT_EQ(pt.texto, QStringLiteral("Não encontrei o atributo: Id."));
    EXPECT_TRUE(pt.detalhes.isEmpty());
}

TEST(TextoErro, ErroDeUmItemNomeiaOCampoEOItem)
{
    // The same message without an item would say that the file has a value that should be a
    // number; wrapped, it names the CST of item 3 instead.
    const util::EConvertError original(QStringLiteral("'SN' is not a valid floating point value"));
    const MensagemDeErro m = mensagemDeErro(ErroNoItem(original, QStringLiteral("CST"), 3));
    EXPECT_EQ(m.texto, QStringLiteral("O CST do item 3 não é um número: 'SN'."));
    // The details hold the original error's text with a full stop added, not the field or the
    // item.
    EXPECT_EQ(m.detalhes, QStringLiteral("'SN' is not a valid floating point value."));
    // The command line keeps the platform's words.
    EXPECT_EQ(textoDoErro(ErroNoItem(original, QStringLiteral("CST"), 3)),
              QStringLiteral("'SN' is not a valid floating point value."));
}
