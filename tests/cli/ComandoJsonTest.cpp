/*
 * Runs the command-line tool through executar() and judges it only by what a caller sees: exit
 * status, standard output and standard error. The tests expect status 0 for a clean run, 1 for
 * input that holds no usable invoice, and 2 for a command line without a known command or an
 * input. Good, missing, foreign and out-of-range inputs are tried first; the last test compares
 * the full JSON with the compact one, where semVazios() works out the expected compact form from
 * the full form. Tests that write files do so in a QTemporaryDir of their own, so they can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/ExecucaoCli.h"
#include "support/Fixtures.h"

namespace {

using Execucao = testsupport::ExecucaoCli;

// Output stays as raw bytes, so UTF-8 literals are compared with it directly and the JSON parser
// gets exactly what was printed.
Execucao executar(const QStringList& argumentos) { return testsupport::executarCli(argumentos); }

} // namespace

TEST(ComandoJson, OneObjectPerFileAndFailuresOnStandardError)
{
    REQUIRE_CLI();
    const QString duas = testsupport::fixturePath(QStringLiteral("amostra-envinfe-2nfe-310.xml"));
    const QString ausente = testsupport::fixturePath(QStringLiteral("nao-existe.xml"));
    const QString umaProc = testsupport::fixturePath(QStringLiteral("amostra-proc-partilha-310.xml"));
    // The missing file stands between two good ones: the run must go on after a failure, and the
    // third file must still be found at index 2.
    const Execucao r = executar({QStringLiteral("json"), duas, ausente, umaProc});
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(r.erros.contains(ausente.toUtf8())) << r.erros.constData();

    QJsonParseError erro;
    // The whole of standard output is parsed, so a diagnostic printed there instead of on standard
    // error would be a parse error.
    const QJsonDocument json = QJsonDocument::fromJson(r.saida, &erro);
    ASSERT_EQ(erro.error, QJsonParseError::NoError) << erro.errorString().toStdString();
    const QJsonArray arquivos = json.array();
    ASSERT_EQ(arquivos.size(), 3);
    EXPECT_EQ(arquivos[0][QLatin1String("arquivo")].toString(), duas);
    EXPECT_EQ(arquivos[0][QLatin1String("documentos")].toArray().size(), 2);
    EXPECT_FALSE(arquivos[0].toObject().contains(QLatin1String("erro")));
    EXPECT_TRUE(arquivos[1].toObject().contains(QLatin1String("erro")));
    // toArray() gives an empty array for an absent key too, so this holds whether the failed entry
    // has an empty list or none.
    EXPECT_EQ(arquivos[1][QLatin1String("documentos")].toArray().size(), 0);
    EXPECT_EQ(arquivos[2][QLatin1String("documentos")].toArray().size(), 1);
    // The rebuilt key is the one written in this file.
    EXPECT_TRUE(r.saida.contains("31151202610642000138550020000080931000063693"));

    // The same good file alone exits with 0, which ties the nonzero status above to the missing
    // file.
    EXPECT_EQ(executar({QStringLiteral("json"), umaProc}).status, 0);
}

TEST(ComandoJson, HelpListsTheCommandsAndUnknownOnesFail)
{
    REQUIRE_CLI();
    const Execucao ajuda = executar({QStringLiteral("--help")});
    EXPECT_EQ(ajuda.status, 0);
    // Two spaces before the name and one after match a row of the command list, not a mention of
    // the word inside a sentence.
    for (const char* comando : {"json", "cabecalho"})
        EXPECT_TRUE(ajuda.saida.contains(QByteArray("  ") + comando + ' ')) << comando;
    EXPECT_EQ(executar({QStringLiteral("nao-existe")}).status, 2);
    EXPECT_EQ(executar({}).status, 2);
}

TEST(ComandoJson, EveryCommandSaysWhenAFileHoldsNoNFe)
{
    REQUIRE_CLI();
    QTemporaryDir pasta;
    // The content is a QByteArray because the UTF-16 sample has zero bytes inside, where a plain C
    // string would end.
    struct Arquivo { const char* nome; QByteArray bytes; };
    // In turn: no bytes, plain text, a byte order mark alone, a UTF-16 tag that is never closed,
    // and well-formed XML with another root. The UTF-16 length is given by hand: 2 bytes of mark
    // plus 5 characters of 2 bytes make 12.
    const Arquivo arquivos[] = {
        {"vazio.xml", ""},
        {"texto.xml", "nada de nota aqui\n"},
        {"bom.xml", "\xEF\xBB\xBF"},
        {"utf16.xml", QByteArray("\xFF\xFE<\0N\0F\0e\0>\0", 12)},
        {"outra.xml", "<?xml version=\"1.0\"?><outra/>"},
    };
    for (const Arquivo& a : arquivos) {
        const QString caminho = pasta.filePath(QString::fromLatin1(a.nome));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(a.bytes);
        // Closing flushes QFile's buffer; without it the tool could find an empty or partial file.
        f.close();
        for (const char* comando : {"cabecalho", "json", "itens", "resumo", "danfe"}) {
            SCOPED_TRACE(std::string(comando) + " " + a.nome);
            QStringList argumentos{QString::fromLatin1(comando), caminho};
            // danfe gets the folder of the inputs as its destination, so a PDF made for one of
            // these files would upset the file count at the end.
            if (QByteArray(comando) == "danfe")
                argumentos << QStringLiteral("-o") << pasta.path();
            const Execucao r = executar(argumentos);
            EXPECT_EQ(r.status, 1);
            // The file is named with its reason; nothing leaks from inside the loader.
            EXPECT_TRUE(r.erros.contains(a.nome)) << r.erros.constData();
            EXPECT_TRUE(r.erros.contains("NF-e") || r.erros.contains("XML")) << r.erros.constData();
            EXPECT_FALSE(r.erros.contains("Argument")) << r.erros.constData();
        }
    }
    // Nothing was written for them.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).size(), std::size(arquivos));
}

TEST(ComandoJson, RefusesWhatIsNotARegularFile)
{
    REQUIRE_CLI();
    // A device would otherwise be read without end until memory runs out.
    for (const char* comando : {"json", "cabecalho", "itens", "resumo"}) {
        SCOPED_TRACE(comando);
        const Execucao r = executar({QString::fromLatin1(comando), QStringLiteral("/dev/zero")});
        EXPECT_EQ(r.status, 1);
        // The reason is accepted on either stream, since json also records a failure inside the
        // entry it prints.
        EXPECT_TRUE(r.erros.contains("não é um arquivo comum") || r.saida.contains("não é um arquivo comum"))
            << r.erros.constData();
    }
}

TEST(ComandoJson, HugeValuesNeverTurnASumNegative)
{
    REQUIRE_CLI();
    LEITOR_REQUIRE_SAMPLES();
    // A product value past the money range plus the item's ICMS-ST used to wrap round to
    // -R$ 922.337.203.685.477,13 in the item's total.
    QString texto = QString::fromUtf8(testsupport::readBytes(
        testsupport::samplePath(QStringLiteral("v400-proc-normal-4itens-icms70.xml"))));
    // The pattern has no position, so every vProd element in the text is changed. The new value is
    // about 108 times the largest amount, 922.337.203.685.477,58, that fits a signed 64-bit
    // integer counting ten-thousandths.
    texto.replace(QRegularExpression(QStringLiteral("<vProd>[^<]*</vProd>")), QStringLiteral("<vProd>99999999999999999.00</vProd>"));
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("enorme.xml"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
    f.close();
    for (const char* comando : {"resumo", "itens"}) {
        SCOPED_TRACE(comando);
        const Execucao r = executar({QString::fromLatin1(comando), caminho});
        ASSERT_EQ(r.status, 0) << r.erros.constData();
        // A value held at the limit shows as 922.337.203.685.477,58, and four such items add up to
        // 3.689.348.814.741.910,32. The cents are left out of the match, and either figure will do
        // because the two commands show different totals.
        EXPECT_TRUE(r.saida.contains("R$ 922.337.203.685.477,") || r.saida.contains("R$ 3.689.348.814.741.910,"))
            << r.saida.constData();
        EXPECT_FALSE(r.saida.contains("-R$")) << r.saida.constData();
    }
}

// An invoice from an alphanumeric CNPJ keeps its key and both CNPJs in every command's output.
TEST(ComandoJson, CNPJAlfanumericoEmCadaComando)
{
    REQUIRE_CLI();
    const QString arquivo = testsupport::fixturePath(QStringLiteral("nfe-cnpj-alfanumerico.xml"));
    // Characters 7 to 20 of the 44 are the issuer's CNPJ, 12ABC34501DE35, so code that keeps only
    // the digits of a key would shorten this one.
    const QByteArray chave = "35261112ABC34501DE35550010000043211000043218";

    const Execucao cabecalho = executar({QStringLiteral("cabecalho"), arquivo});
    EXPECT_EQ(cabecalho.status, 0);
    // The line break after the key makes the match exact: a longer text that merely starts with
    // the key would fail.
    EXPECT_TRUE(cabecalho.saida.contains("Chave de acesso: " + chave + "\n")) << cabecalho.saida.constData();
    EXPECT_TRUE(cabecalho.saida.contains("Emitente: 12ABC34501DE35 - "));
    EXPECT_TRUE(cabecalho.saida.contains("Destinatário: Z9Y8X7W6000105 - "));

    const Execucao json = executar({QStringLiteral("json"), arquivo});
    EXPECT_EQ(json.status, 0);
    EXPECT_TRUE(json.saida.contains("\"NFe" + chave + "\""));

    QTemporaryDir pasta;
    const Execucao danfe = executar({QStringLiteral("danfe"), arquivo, QStringLiteral("-o"), pasta.path()});
    EXPECT_EQ(danfe.status, 0) << danfe.erros.constData();
    // The PDF is named after the key, letters included.
    EXPECT_TRUE(QFileInfo::exists(pasta.path() + QLatin1Char('/') + QString::fromLatin1(chave) + QStringLiteral("-nfe.pdf")));
}

namespace {

// The plain JSON with what the compact form leaves out taken away: empty texts, zeros, false,
// the zero date, and the groups and collections that end with nothing. Collection items stay.
QJsonValue semVazios(const QJsonValue& v)
{
    // Items are cleaned one by one but never dropped, so the count and positions stay:
    // [{"a":0},{"a":1}] becomes [{},{"a":1}].
    if (v.isArray()) {
        QJsonArray r;
        for (const QJsonValue& item : v.toArray())
            r.append(semVazios(item));
        return r;
    }
    if (!v.isObject())
        return v;
    QJsonObject r;
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        // The value is cleaned before it is tested, so emptiness travels upwards: in {"g":{"v":0}}
        // the inner group first becomes {}, and then g itself is dropped. A null is not among the
        // cases below and would stay.
        const QJsonValue x = semVazios(it.value());
        const bool vazio = (x.isString() && (x.toString().isEmpty() || x.toString() == QLatin1String("1899-12-30T00:00:00")))
            || (x.isDouble() && x.toDouble() == 0) || (x.isBool() && !x.toBool())
            || (x.isArray() && x.toArray().isEmpty()) || (x.isObject() && x.toObject().isEmpty());
        if (!vazio)
            r.insert(it.key(), x);
    }
    return r;
}

} // namespace

TEST(ComandoJson, CompactoDeixaDeForaSoOsCamposVaziosEZerados)
{
    REQUIRE_CLI();
    // Optional reform groups, an empty collection (NFref), zero amounts and zero dates.
    const QString arquivo = testsupport::fixturePath(QStringLiteral("reforma-2026-normal.xml"));
    const Execucao completo = executar({QStringLiteral("json"), arquivo});
    const Execucao compacto = executar({QStringLiteral("json"), QStringLiteral("--compacto"), arquivo});
    ASSERT_EQ(completo.status, 0) << completo.erros.constData();
    ASSERT_EQ(compacto.status, 0) << compacto.erros.constData();
    QJsonParseError erro;
    const QJsonArray a = QJsonDocument::fromJson(completo.saida, &erro).array();
    ASSERT_EQ(erro.error, QJsonParseError::NoError);
    const QJsonArray b = QJsonDocument::fromJson(compacto.saida, &erro).array();
    ASSERT_EQ(erro.error, QJsonParseError::NoError) << erro.errorString().toStdString();
    ASSERT_EQ(a.size(), 1);
    ASSERT_EQ(b.size(), 1);
    EXPECT_EQ(b[0][QLatin1String("arquivo")].toString(), arquivo);
    const QJsonArray docA = a[0][QLatin1String("documentos")].toArray();
    const QJsonArray docB = b[0][QLatin1String("documentos")].toArray();
    ASSERT_EQ(docA.size(), 1);
    // Values are compared, not text, so spacing does not count; a field that the compact form
    // drops wrongly, or keeps wrongly, makes the two differ.
    EXPECT_EQ(semVazios(docA[0]), docB[0]);
    // It did leave things out, and kept the ones that count.
    EXPECT_LT(compacto.saida.size() * 2, completo.saida.size());
    // This one looks at the printed text. The comma or line break required after the value keeps
    // 0.5 from matching as 0, and the leading colon limits the search to named fields, as empty
    // collection items may stay.
    EXPECT_FALSE(QString::fromUtf8(compacto.saida).contains(QRegularExpression(QStringLiteral(": (\"\"|0|false|\\[\\]|\\{\\})(,|\\n)"))));
    EXPECT_TRUE(compacto.saida.contains("\"IBSCBS\"")) << compacto.saida.left(2000).constData();

    // The option alone is no input.
    EXPECT_EQ(executar({QStringLiteral("json"), QStringLiteral("--compacto")}).status, 2);
}
