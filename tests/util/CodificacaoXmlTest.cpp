#include <gtest/gtest.h>

#include <QStringList>

#include <random>

#include "util/CodificacaoXml.h"
#include "util/NomeDeArquivo.h"
#include "util/PreencherZeros.h"
#include "util/Win1252.h"

namespace {

const QString Decl = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

} // namespace

TEST(XmlDeclaraUtf8, OnlyTheExactTextWithinTheFirst50Characters)
{
    struct Caso { QString texto; bool utf8; };
    const QString dezEspacos(10, QLatin1Char(' '));
    const Caso casos[] = {
        {Decl + QStringLiteral("<NFe/>"), true},
        {QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"), true},
        {QStringLiteral("<?xml version=\"1.0\" ENCODING=\"Utf-8\"?>"), true},
        {QStringLiteral("<?xml version=\"1.0\" encoding='UTF-8'?>"), false},
        {QStringLiteral("<?xml version=\"1.0\" encoding = \"UTF-8\"?>"), false},
        {QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"), false},
        {QStringLiteral("<NFe/>"), false},
        {QString(), false},
        // 34 characters before the 16 of the text: it ends on character 50.
        {QString(34, QLatin1Char(' ')) + QStringLiteral("encoding=\"utf-8\""), true},
        {QString(35, QLatin1Char(' ')) + QStringLiteral("encoding=\"utf-8\""), false},
        {dezEspacos + dezEspacos + Decl, false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(XmlDeclaraUtf8(QStringView(c.texto)), c.utf8) << c.texto.toStdString();
        EXPECT_EQ(XmlDeclaraUtf8(QByteArrayView(util::toWin1252(c.texto))), c.utf8) << c.texto.toStdString();
    }
}

TEST(RemoverDeclaracaoXml, RemovesOnlyTheFirstClosedDeclaration)
{
    struct Caso { const char* entrada; const char* saida; };
    const Caso casos[] = {
        {"<?xml version=\"1.0\"?><NFe/>", "<NFe/>"},
        {"ab<?x?>cd<?y?>", "abcd<?y?>"},
        {"<?xml version=\"1.0\"", "<?xml version=\"1.0\""},
        {"<?>", "<?>"},            // the "?>" must start after the "<?"
        {"?><?a", "?><?a"},
        {"<NFe/>", "<NFe/>"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(RemoverDeclaracaoXml(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.saida)) << c.entrada;
}

TEST(ConverterXmlUtf8, DecodesDeclaredUtf8AndDropsTheDeclaration)
{
    // The file's bytes arrive as 8-bit text, one character a byte.
    const QByteArray utf8 = Decl.toUtf8() + QByteArray("<xNome>Jo\xC3\xA3o \xE2\x82\xAC \xFF</xNome>");
    const QString comoAnsi = util::fromWin1252(utf8);
    EXPECT_EQ(ConverterXmlUtf8(comoAnsi), QStringLiteral("<xNome>João € \uFFFD</xNome>"));

    const QString latin1 = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><x>Jo\u00C3\u00A3o</x>");
    EXPECT_EQ(ConverterXmlUtf8(latin1), latin1);
    const QString aspasSimples = QStringLiteral("<?xml version=\"1.0\" encoding='UTF-8'?><x>\u00C3\u00A3</x>");
    EXPECT_EQ(ConverterXmlUtf8(aspasSimples), aspasSimples);
}

namespace {

// The replacements one kind after the other over the whole text, as the rule is stated.
QString decodificarUmAUm(QString texto)
{
    static const std::pair<const char*, const char16_t*> Tabela[] = {
        {"&amp;", u"&"}, {"&lt;", u"<"}, {"&gt;", u">"}, {"&quot;", u"\""}, {"&#39;", u"'"},
        {"&aacute;", u"á"}, {"&Aacute;", u"Á"}, {"&acirc;", u"â"}, {"&Acirc;", u"Â"},
        {"&atilde;", u"ã"}, {"&Atilde;", u"Ã"}, {"&agrave;", u"à"}, {"&Agrave;", u"À"},
        {"&eacute;", u"é"}, {"&Eacute;", u"É"}, {"&ecirc;", u"ê"}, {"&Ecirc;", u"Ê"},
        {"&iacute;", u"í"}, {"&Iacute;", u"Í"}, {"&oacute;", u"ó"}, {"&Oacute;", u"Ó"},
        {"&otilde;", u"õ"}, {"&Otilde;", u"Õ"}, {"&ocirc;", u"ô"}, {"&Ocirc;", u"Ô"},
        {"&uacute;", u"ú"}, {"&Uacute;", u"Ú"}, {"&uuml;", u"ü"}, {"&Uuml;", u"Ü"},
        {"&ccedil;", u"ç"}, {"&Ccedil;", u"Ç"}, {"&apos;", u"'"},
    };
    for (const auto& [entidade, caractere] : Tabela)
        texto.replace(QLatin1String(entidade), QString::fromUtf16(caractere));
    return texto;
}

} // namespace

TEST(DecodificarEntidadesXml, ReplacesEachKindInTurnAmpFirst)
{
    struct Caso { const char* entrada; const char* saida; };
    const Caso casos[] = {
        {"&amp;lt;", "<"},
        {"a &amp;amp; b", "a &amp; b"},
        {"&amp;aacute;", "á"},
        {"&lt;&gt;&quot;&#39;&apos;", "<>\"''"},
        {"A&ccedil;&atilde;o &Eacute; &uuml;", "Ação É ü"},
        {"&#233; &#xE9; &nbsp; &AMP; &amp &lt", "&#233; &#xE9; &nbsp; &AMP; &amp &lt"},
        {"&&lt;;", "&<;"},
        {"sem entidade", "sem entidade"},
    };
    for (const Caso& c : casos) {
        const QString entrada = QString::fromUtf8(c.entrada);
        EXPECT_EQ(DecodificarEntidadesXml(entrada), QString::fromUtf8(c.saida)) << c.entrada;
        EXPECT_EQ(DecodificarEntidadesXml(util::toWin1252(entrada)), util::toWin1252(QString::fromUtf8(c.saida)))
            << c.entrada;
    }
}

TEST(DecodificarEntidadesXml, OnePassEqualsTheReplacementsInTurn)
{
    const QStringList pedacos = {
        QStringLiteral("&"), QStringLiteral("amp;"), QStringLiteral("&amp;"), QStringLiteral("lt;"),
        QStringLiteral("aacute;"), QStringLiteral("&#39"), QStringLiteral(";"), QStringLiteral("x"),
        QStringLiteral("apos;"), QStringLiteral("Ccedil;"), QStringLiteral("&uuml"), QStringLiteral("#"),
    };
    std::mt19937 g(20240611);
    std::uniform_int_distribution<int> escolha(0, int(pedacos.size()) - 1);
    for (int n = 0; n < 3000; ++n) {
        QString texto;
        for (int i = 0; i < 8; ++i)
            texto += pedacos[escolha(g)];
        ASSERT_EQ(DecodificarEntidadesXml(texto), decodificarUmAUm(texto)) << texto.toStdString();
        ASSERT_EQ(DecodificarEntidadesXml(util::toWin1252(texto)), util::toWin1252(decodificarUmAUm(texto)))
            << texto.toStdString();
    }
}

TEST(PreencherZeros, KeepsTheLastDigitsOfTheZeroPaddedNumber)
{
    struct Caso { qint64 numero; int largura; const char* texto; };
    const Caso casos[] = {
        {5, 2, "05"}, {55, 2, "55"}, {123, 2, "23"}, {0, 3, "000"}, {123456789, 8, "23456789"},
        {1, 1, "1"}, {-5, 3, "0-5"}, {7, 0, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(PreencherZeros(c.numero, c.largura), QLatin1String(c.texto)) << c.numero << "/" << c.largura;
}

// Any bytes a file name can hold come back from their text, and a valid UTF-8 name is its plain
// text; the readable form escapes what is not text and what would split a line.
TEST(NomeDeArquivo, EveryNameComesBackAsItsBytes)
{
    std::mt19937 gerador(3);
    for (int i = 0; i < 20000; ++i) {
        QByteArray bytes;
        const int n = static_cast<int>(gerador() % 12);
        for (int k = 0; k < n; ++k)
            bytes += static_cast<char>(1 + gerador() % 255);
        ASSERT_EQ(util::bytesDoCaminho(util::caminhoDosBytes(bytes)), bytes) << bytes.toHex().constData();
    }
    EXPECT_EQ(util::caminhoDosBytes("/notas/ação.xml"), QString::fromUtf8("/notas/ação.xml"));
    EXPECT_EQ(util::nomeLegivel(util::caminhoDosBytes("a\xe7\xe3-\xff\nb\tc\x01.xml")), QStringLiteral("a\\xE7\\xE3-\\xFF\\nb\\tc\\x01.xml"));
    EXPECT_EQ(util::nomeLegivel(QString::fromUtf8("ação.xml")), QString::fromUtf8("ação.xml"));
}
