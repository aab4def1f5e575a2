/*
 * Checks TLeitor and the text functions around it against fixed expectations: finding groups by
 * level, reading typed fields and attributes, decoding character references, parsing decimals and
 * loading files. Group extraction starts from the document text, while most field tests set the
 * current group directly and skip that step. Most tests are tables of input and expected result,
 * with a new reader for each row so that no level or group carries over. Tests about kept state,
 * such as those on levels and on stretches of the document, reuse one reader on purpose.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include <QFile>
#include <QTemporaryDir>

#include "nfe/Leitor.h"
#include "util/DateTime.h"
#include "util/Errors.h"
#include "util/FormatSettings.h"
#include "util/Win1252.h"

namespace {

// Only util::Exception is turned into text; anything else escapes and fails the test. When nothing
// is thrown, the fixed text returned makes the comparison fail readably.
QString mensagemDoErro(const std::function<void()>& acao)
{
    try {
        acao();
    } catch (const util::Exception& e) {
        return e.message();
    }
    return QStringLiteral("(nenhum erro)");
}

// Date and time of day are encoded apart and added; leaving the time out gives midnight.
QVariant dataHora(int a, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    return util::EncodeDate(a, m, d) + util::EncodeTime(h, mi, s, 0);
}

QVariant hora(int h, int mi, int s) { return util::EncodeTime(h, mi, s, 0); }

// The typed read of each field type, as a variant so that one table holds every type.
QVariant ler(TLeitor& leitor, TpcnTipoCampo tipo, const QString& tag, const QString& parada = QString())
{
    // Group texts are Windows-1252 bytes, so names are converted to match them. Both arrays need
    // names of their own because the reads receive pointers into them.
    const QByteArray t = util::toWin1252(tag), p = util::toWin1252(parada);
    switch (tipo) {
    case tcStr: return leitor.lerTexto(t.constData(), p.constData());
    case tcEsp: return leitor.lerTextoEsp(t.constData(), p.constData());
    case tcInt: return leitor.lerInteiro(t.constData(), p.constData());
    case tcDe2: case tcDe3: case tcDe4: case tcDe6: case tcDe10: return leitor.lerDecimal(tipo, t.constData(), p.constData());
    // Types without a case of their own, tcBoolStr among them, end up in lerData, and the error
    // test relies on that to get the invalid content message.
    default: return leitor.lerData(tipo, t.constData(), p.constData());
    }
}

} // namespace

TEST(Leitor, ExtraiGrupos)
{
    struct Caso {
        const char* pai;
        const char* inicio;
        const char* fim;
        int item;
        const char* esperado;
    };
    // In the nested rows, item 2 starts after the first end tag. What is left begins with another
    // end tag, which bounds the search before any start tag is seen, so the result is empty; item
    // 3 skips that one as well and finds y.
    const Caso casos[] = {
        {"<NFe><ide>1</ide></NFe>", "emit", "", 1, ""},
        {"<x><NFref>1</NFref><NFref>2</NFref><NFref>3</NFref></x>", "NFref", "", 2, "<NFref>2</NFref>"},
        {"<x><NFref>1</NFref><NFref>2</NFref><NFref>3</NFref></x>", "NFref", "", 4, ""},
        {"<x><det nItem=\"1\"><a>1</a></det></x>", " det ", "", 1, "<det nItem=\"1\"><a>1</a></det>"},
        {"<x><detExport><a>1</a></detExport></x>", "det", "", 1, ""},
        {"<a><a>x</a></a>", "a", "", 1, "<a><a>x</a>"},
        // Items count end tags: the nested end tag makes the inner text the second item.
        {"<a><a>x</a></a><a>y</a>", "a", "", 2, ""},
        {"<a><a>x</a></a><a>y</a>", "a", "", 3, "<a>y</a>"},
        {"<x><nfe:emit>1</nfe:emit></x>", "emit", "", 1, ""},
        // A «</emit:» end tag closes the group two characters short of its «>».
        {"<x><emit:a>1</emit:a></x>", "emit", "", 1, "<emit:a>1</emit:"},
        {"<x><det nItem=\"2\">b</det></x>", "det nItem=\"2\"", "det", 1, "<det nItem=\"2\">b</det>"},
        // Only the first end tag bounds the search for the start tag.
        {"<x><det nItem=\"1\">a</det><det nItem=\"2\">b</det></x>", "det nItem=\"2\"", "det", 1, ""},
        // Without an end tag a group is only found right at the start of its parent.
        {"<x>abc", "x", "", 1, "<x>"},
        {"..<x>abc", "x", "", 1, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pai);
        TLeitor leitor;
        leitor.Arquivo = c.pai;
        // Level 1 searches the document text itself, and the current group must equal the returned
        // text, also when that is empty.
        EXPECT_EQ(leitor.rExtrai(1, QString::fromUtf8(c.inicio), QString::fromUtf8(c.fim), c.item), QByteArray(c.esperado));
        EXPECT_EQ(leitor.Grupo().toByteArray(), QByteArray(c.esperado));
    }
}

TEST(Leitor, NiveisGuardamOUltimoGrupoEncontrado)
{
    TLeitor leitor;
    leitor.Arquivo = "<ide><nNF>7</nNF><NFref>1</NFref><NFref>2</NFref><NFref>3</NFref></ide>";
    // Everything below searches inside this group, so the test stops here if it is not found.
    ASSERT_FALSE(leitor.rExtrai(1, "ide").isEmpty());
    EXPECT_EQ(leitor.rExtrai(2, "NFref", "", 2), "<NFref>2</NFref>");

    // A failed extraction empties Grupo but keeps its level's previous text.
    EXPECT_EQ(leitor.rExtrai(2, "NFref", "", 4), "");
    EXPECT_EQ(leitor.Nivel(2), "<NFref>2</NFref>");
    // The current group is empty after the failure, so the number reads as 0 even though level 1
    // still contains an nNF of 7.
    EXPECT_EQ(ler(leitor, tcInt, "nNF"), QVariant(0));

    // Level 1 is untouched by level 2, so re-extracting the parent reads its fields again.
    leitor.rExtrai(1, "ide");
    EXPECT_EQ(ler(leitor, tcInt, "nNF"), QVariant(7));
    EXPECT_EQ(leitor.Nivel(2), "<NFref>2</NFref>");

    leitor.rExtrai(1, "emit");
    EXPECT_TRUE(leitor.Grupo().isEmpty());
    // Fields of a missing group read as an empty text or zero instead of raising an error.
    EXPECT_EQ(ler(leitor, tcStr, "xNome"), QVariant(QString()));
    EXPECT_EQ(ler(leitor, tcDe2, "vNF"), QVariant(0));
}

TEST(Leitor, LeCampos)
{
    struct Caso {
        const char* grupo;
        TpcnTipoCampo tipo;
        const char* tag;
        const char* parada;
        QVariant esperado;
    };
    const QString vazio;
    // Integers keep only their digits: -5 reads as 5, 1.234 as 1234, and a number too large for
    // the type as 0. Decimals take a comma or a point, but 1.234,56 has both and gives 0. Empty
    // content gives zero for numbers and for tcDatHor. Group literals are Windows-1252 bytes, so
    // byte 80 becomes the euro sign, while names are written in UTF-8. tcEsp trims the content but
    // leaves entities as written.
    const Caso casos[] = {
        {"<prod><CPROD>x</CPROD></prod>", tcStr, "cProd", "", QString("x")},
        {"<prod><cProd attr=\"1\">x</cProd></prod>", tcStr, "cProd", "", vazio},
        {"<prod><nfe:cProd>x</nfe:cProd></prod>", tcStr, "cProd", "", vazio},
        // Only a to z change case.
        {"<g><x\xE9>1</x\xE9></g>", tcStr, "X\xC3\xA9", "", QString("1")},
        {"<g><x\xE9>1</x\xE9></g>", tcStr, "X\xC3\x89", "", vazio},
        // The first occurrence in the whole group, nested groups included.
        {"<ICMSTot><sub><vBC>1</vBC></sub><vBC>2</vBC></ICMSTot>", tcDe2, "vBC", "", 1.0},
        {"<g><NFref><x>1</x></NFref><x>2</x></g>", tcStr, "x", "NFref", vazio},
        {"<g><x>2</x><NFref><x>1</x></NFref></g>", tcStr, "x", "nfref", QString("2")},
        {"<g><NFref><x>1</x></NFref><x>2</x></g>", tcStr, "x", "outra", QString("1")},
        // The first end tag of the group counts, and a missing one gives empty content.
        {"<g></x><x>5</x></g>", tcStr, "x", "", vazio},
        {"<g><x>5</g>", tcStr, "x", "", vazio},
        {"<g><x>\t\r\n a \x01</x></g>", tcStr, "x", "", QString("a")},
        {"<g><x>  a &amp;amp; b  </x></g>", tcStr, "x", "", QString("a &amp; b")},
        {"<g><x>&amp;lt;</x></g>", tcStr, "x", "", QString("<")},
        {"<g><x>Jo\xE3o \x80</x></g>", tcStr, "x", "", QString::fromUtf8("João €")},
        {"<g><x> a &amp; b </x></g>", tcEsp, "x", "", QString("a &amp; b")},
        {"<g><x></x></g>", tcInt, "x", "", 0},
        {"<g><x>-5</x></g>", tcInt, "x", "", 5},
        {"<g><x>12a3</x></g>", tcInt, "x", "", 123},
        {"<g><x>1.234</x></g>", tcInt, "x", "", 1234},
        {"<g><x>99999999999</x></g>", tcInt, "x", "", 0},
        {"<g><x>abc</x></g>", tcInt, "x", "", 0},
        {"<g><x>1,5</x></g>", tcDe2, "x", "", 1.5},
        {"<g><x>1.5</x></g>", tcDe3, "x", "", 1.5},
        {"<g><x>1.234,56</x></g>", tcDe4, "x", "", 0.0},
        {"<g><x>1e3</x></g>", tcDe10, "x", "", 1000.0},
        {"<g><x>0.1234567890</x></g>", tcDe6, "x", "", 0.123456789},
        {"<g><x></x></g>", tcDe2, "x", "", 0.0},
        {"<g><x>2017-10-02T12:25:33-03:00</x></g>", tcDatHor, "x", "", dataHora(2017, 10, 2, 12, 25, 33)},
        {"<g><x></x></g>", tcDatHor, "x", "", 0.0},
        {"<g><x>2017-10-02</x></g>", tcDat, "x", "", dataHora(2017, 10, 2)},
        {"<g><x>12:25:33</x></g>", tcHor, "x", "", hora(12, 25, 33)},
        {"<g><x>20171002</x></g>", tcDatCFe, "x", "", dataHora(2017, 10, 2)},
        {"<g><x>122533</x></g>", tcHorCFe, "x", "", hora(12, 25, 33)},
        {"<g><x>02/10/2017</x></g>", tcDatVcto, "x", "", dataHora(2017, 10, 2)},
        {"<g><x>20171002122533</x></g>", tcDatHorCFe, "x", "", dataHora(2017, 10, 2, 12, 25, 33)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.grupo) + " / " + c.tag);
        TLeitor leitor;
        // Setting the group directly is enough for reading fields; neither a document nor an
        // extraction is needed.
        leitor.DefinirGrupo(c.grupo);
        const QVariant v = ler(leitor, c.tipo, QString::fromUtf8(c.tag), QString::fromUtf8(c.parada));
        // The type is compared apart because QVariant equality converts between numbers, so an
        // integer 0 would pass for a decimal 0.0.
        EXPECT_EQ(v.typeId(), c.esperado.typeId());
        EXPECT_EQ(v, c.esperado) << v.toString().toStdString();
    }
}

TEST(Leitor, ErrosDeConteudo)
{
    struct Caso {
        const char* grupo;
        TpcnTipoCampo tipo;
        const char* mensagem;
    };
    // The message quotes the trimmed content and the tag name in upper case, and a missing tag
    // shows as empty content. A date without its time fails for tcDatHor at the first missing
    // number. Month 13 is a valid integer, so it gets past the number check and is refused only
    // when the date is encoded.
    const Caso casos[] = {
        {"<indTot> 1 </indTot>", tcBoolStr, "Tag <INDTOT> com conteúdo inválido. 1"},
        {"<outra>1</outra>", tcBoolStr, "Tag <INDTOT> com conteúdo inválido. "},
        {"<indTot>2017-10-02</indTot>", tcDatHor, "'' is not a valid integer value"},
        {"<indTot>2017-10-02T12:25:3</indTot>", tcDatHor, "'3' is not a valid integer value"},
        {"<indTot>2017-1x-02</indTot>", tcDat, "'1x' is not a valid integer value"},
        {"<indTot>2017-13-02</indTot>", tcDat, "Invalid argument to date encode"},
        {"<indTot>25:00:00</indTot>", tcHor, "Invalid argument to time encode"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.grupo);
        TLeitor leitor;
        leitor.DefinirGrupo(c.grupo);
        EXPECT_EQ(mensagemDoErro([&] { ler(leitor, c.tipo, "indTot"); }), QString::fromUtf8(c.mensagem));
    }
}

TEST(Leitor, GrupoAtribuidoDiretamenteValeNaProximaLeitura)
{
    TLeitor leitor;
    leitor.DefinirGrupo("<x>1</x>");
    EXPECT_EQ(ler(leitor, tcInt, "x"), QVariant(1));
    QByteArray grupo = "<y>1</y>";
    leitor.DefinirGrupo(grupo);
    // Field x belonged to the group before; finding it now would mean that its old position had
    // been kept.
    EXPECT_EQ(ler(leitor, tcInt, "x"), QVariant(0));
    EXPECT_EQ(ler(leitor, tcInt, "y"), QVariant(1));
    // The same buffer changed in place and given again is read anew.
    grupo[3] = '2';
    leitor.DefinirGrupo(grupo);
    EXPECT_EQ(ler(leitor, tcInt, "y"), QVariant(2));
    // The text grows here, so the new field lies beyond the end of the group indexed before.
    grupo.append("<z>3</z>");
    leitor.DefinirGrupo(grupo);
    EXPECT_EQ(ler(leitor, tcInt, "z"), QVariant(3));
}

// An item read as a stretch of its document sees only its own text: the same groups and fields
// as the item's text alone, nothing of the items around it, and a name read before (kept with
// its place in the document's index) is looked up again in the next text.
TEST(Leitor, TrechoDoArquivoLeComoOTextoDoItem)
{
    // The items differ in what they lack: the first has no xProd, the second neither cProd nor
    // imposto. A read that strayed outside its item would pick up a value where none is expected.
    const QByteArray item1 = "<det nItem=\"1\"><prod><cProd>A</cProd></prod><imposto><vBC>1.5</vBC></imposto></det>";
    const QByteArray item2 = "<det nItem=\"2\"><prod><xProd>B</xProd></prod></det>";
    // The cProd before the items and the vBC after them are decoys, placed on either side of the
    // stretches.
    const QByteArray documento = "<NFe><cProd>fora</cProd>" + item1 + item2 + "<vBC>9</vBC></NFe>";
    TLeitor leitor;
    leitor.Arquivo = documento;
    struct Leitura {
        QByteArray det, prod, imposto;
        QString cProd, xProd;
        double vBC;
    };
    // The order matters: cProd and xProd are read while prod is the current group, before imposto
    // replaces it. For the second item imposto is missing, so the group is empty and vBC must be
    // 0, not the 9 that follows in the document.
    auto lerItem = [](TLeitor& l) {
        Leitura r;
        r.det = l.rExtrai(1, "det");
        r.prod = l.rExtrai(2, "prod");
        r.cProd = l.lerTexto("cProd");
        r.xProd = l.lerTexto("xProd");
        r.imposto = l.rExtrai(2, "imposto");
        r.vBC = l.lerDecimal(tcDe2, "vBC");
        return r;
    };
    for (const QByteArray& item : {item1, item2}) {
        SCOPED_TRACE(item.constData());
        const qsizetype de = documento.indexOf(item);
        // The stretch runs from its first byte to just past its last. The same reader serves both
        // items, so names already looked up in the first are asked again within the second's
        // bounds.
        leitor.DefinirTrechoDoArquivo(de, de + item.size());
        const Leitura noDocumento = lerItem(leitor);
        // A new reader given only the item's text supplies the reference values.
        TLeitor sozinho;
        sozinho.Arquivo = item;
        const Leitura avulsa = lerItem(sozinho);
        EXPECT_EQ(noDocumento.det, item);
        EXPECT_EQ(noDocumento.det, avulsa.det);
        EXPECT_EQ(noDocumento.prod, avulsa.prod);
        EXPECT_EQ(noDocumento.imposto, avulsa.imposto);
        EXPECT_EQ(noDocumento.cProd, avulsa.cProd);
        EXPECT_EQ(noDocumento.xProd, avulsa.xProd);
        EXPECT_EQ(noDocumento.vBC, avulsa.vBC);
    }
    // Back to the whole document: the first of each.
    leitor.RestaurarArquivo();
    // Field reads need the whole document as the current group. The first vBC in it is then the
    // 1.5 inside the first item, not the 9 at the end.
    leitor.DefinirGrupoArquivo();
    EXPECT_EQ(leitor.lerTexto("cProd"), QStringLiteral("fora"));
    EXPECT_EQ(leitor.lerDecimal(tcDe2, "vBC"), 1.5);
}

TEST(Leitor, CNPJOuCPF)
{
    TLeitor leitor;
    // CNPJ wins even when CPF comes first in the group.
    leitor.DefinirGrupo("<dest><CPF>123</CPF><CNPJ>456</CNPJ></dest>");
    EXPECT_EQ(leitor.rCampoCNPJCPF(), "456");
    // A CNPJ holding only blanks counts as empty, so the CPF is returned.
    leitor.DefinirGrupo("<dest><CNPJ> </CNPJ><CPF>123</CPF></dest>");
    EXPECT_EQ(leitor.rCampoCNPJCPF(), "123");
}

TEST(Leitor, LeAtributos)
{
    struct Caso {
        const char* grupo;
        const char* atributo;
        const char* tag;
        const char* esperado;
    };
    // With a tag name the search starts at that tag, so versao gives 4.00 from infNFe; without one
    // the first in the group counts and gives 1. The closing quote must be of the same kind as the
    // opening one, which is why the apostrophe in it's stays. The value is decoded and trimmed,
    // and a missing, unquoted or unclosed value gives an empty text.
    const Caso casos[] = {
        {"<infNFe versao='4.00' Id=\"NFe1\">", "versao=", "infNFe", "4.00"},
        {"<infNFe Id=\"NFe1\">", "versao=", "infNFe", ""},
        {"<NFe versao=\"1\"><infNFe versao=\"4.00\">", "versao=", "infNFe", "4.00"},
        {"<NFe versao=\"1\"><infNFe versao=\"4.00\">", "versao=", "", "1"},
        {"<infNFe Id = \" NFe&amp;1 \">", "Id", "", "NFe&1"},
        {"<infNFe Id=\"it's\">", "Id=", "", "it's"},
        {"<infNFe Id=\"\">", "Id=", "", ""},
        {"<infNFe Id=\"NFe1", "Id=", "", ""},
        {"<infNFe Id=NFe1>", "Id=", "", ""},
        {"<infNFe Id=\"NFe1\">", "", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.grupo);
        TLeitor leitor;
        leitor.DefinirGrupo(c.grupo);
        const QVariant v = leitor.rAtributo(c.atributo, c.tag);
        // Even an attribute that is not found comes back as a string, not as an invalid variant.
        EXPECT_EQ(v.typeId(), QMetaType::QString);
        EXPECT_EQ(v.toString(), QString::fromUtf8(c.esperado));
    }
}

TEST(Leitor, DecodificaReferencias)
{
    struct Caso {
        QByteArray texto;
        QString esperado;
    };
    // Numbers 80 hex and 147 are read as Windows-1252 positions, giving the euro sign and an
    // opening quote instead of control characters. Trimming also removes blanks that came from
    // references at the ends. The named apostrophe entity stays as written, while its numeric form
    // is decoded. Zero, surrogates, values above 10FFFF hex and numbers too long to hold are left
    // untouched.
    const Caso casos[] = {
        {"&#xE9;", QString::fromUtf8("é")},
        {"&#233;", QString::fromUtf8("é")},
        {"a&#x00E9;", QString::fromUtf8("aé")},
        {"&#x4E2D;&#20013;&#x1F600;", QString::fromUtf8("中中\U0001F600")},
        {"a&#x4;b", QString::fromUtf8("a\x04" "b")},
        {"&#x80;&#147;", QString::fromUtf8("€“")},
        {"&#x41;&#x41;", "AA"},
        {"&#x0041;&#0065;&#X41;", "AAA"},
        {" &apos;&#233;&#39; ", QString::fromUtf8("&apos;é'")},
        {"&quot;&gt;&lt;", "\"><"},
        {"&#x20;a&#x9;", "a"},
        // Entities are decoded first, as always; a character reference is decoded once.
        {"&amp;#xE9;", QString::fromUtf8("é")},
        {"&#x26;#x41;", "&#x41;"},
        // What is no well-formed reference to an allowed character stays as written.
        {"&#xE9", "&#xE9"},
        {"&#x41&#x42;", "&#x41B"},
        {"&#xZZ;&#;&#x;&#12a;", "&#xZZ;&#;&#x;&#12a;"},
        {"&#0;&#xD800;&#x110000;&#99999999999999999999;", "&#0;&#xD800;&#x110000;&#99999999999999999999;"},
        // CDATA: the content as it is, without the markers; the text around it decoded.
        {"<![CDATA[a &amp; <b> &#xE9;]]>", "a &amp; <b> &#xE9;"},
        {"x&#xE9; <![CDATA[]]><![CDATA[]]]]>&lt;", QString::fromUtf8("xé ]]<")},
        {"<![CDATA[sem fim &#xE9;", QString::fromUtf8("<![CDATA[sem fim é")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        EXPECT_EQ(DecodificarTextoXml(c.texto), c.esperado);
    }
}

TEST(Leitor, DecodificaMuitasReferenciasDistintasNumaPassada)
{
    // Each distinct reference once rewrote the whole text: 100,000 of them took half a minute.
    QByteArray texto;
    QString esperado;
    // Starting at 100 hex keeps clear of the blanks that would be trimmed and of the numbers read
    // as Windows-1252.
    for (char32_t c = 0x100; c < 0x100 + 100000; ++c) {
        // Surrogates are not characters and their references stay as written, so they have no
        // decoded form to expect here.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        texto += "&#x" + QByteArray::number(c, 16) + ';';
        esperado += QString::fromUcs4(&c, 1);
    }
    EXPECT_EQ(DecodificarTextoXml(texto), esperado);
}

// Every decimal is the double nearest it, as the C library reads it, whatever the number of
// digits and decimals (up to fifteen digits are worked out apart), and -0 keeps its sign.
TEST(Leitor, DecimaisSaoODoubleMaisProximo)
{
    std::mt19937_64 gerador(3);
    for (int i = 0; i < 20000; ++i) {
        // One to 18 digits, so that lengths on both sides of the fifteen-digit limit occur.
        const int digitos = 1 + static_cast<int>(gerador() % 18);
        const int casas = static_cast<int>(gerador() % (digitos + 1));
        std::string numero = gerador() % 3 == 0 ? "-" : "";
        for (int d = 0; d < digitos; ++d) {
            // Puts the separator before the last casas digits: 3 digits with 2 decimals give the
            // form 1.23, and with 3 decimals a zero is added in front, as in 0.123.
            if (d == digitos - casas && casas > 0)
                numero += d == 0 ? "0." : ".";
            numero += static_cast<char>('0' + gerador() % 10);
        }
        QString texto = QString::fromStdString(numero);
        // The parser is given a comma, while strtod gets the same number with a point.
        texto.replace(QLatin1Char('.'), QLatin1Char(','));
        const double lido = TextoParaFloat(texto);
        const double esperado = std::strtod(numero.c_str(), nullptr);
        ASSERT_EQ(lido, esperado) << numero;
        // Equality treats 0 and -0 as the same, so the sign has to be compared apart.
        ASSERT_EQ(std::signbit(lido), std::signbit(esperado)) << numero;
    }
}

TEST(Leitor, TextoParaFloat)
{
    struct Caso {
        const char* texto;
        bool valido;
        double valor;
    };
    // Blanks around the number, a leading plus sign and a missing digit on one side of the
    // separator are accepted. A number beyond the range of a double, such as 1e999, is an error
    // and does not become infinity.
    const Caso casos[] = {
        {"1,5", true, 1.5}, {"1.5", true, 1.5}, {" -2,25\t", true, -2.25}, {"+3", true, 3},
        {"1e3", true, 1000}, {"1,5E-1", true, 0.15}, {",5", true, 0.5}, {"5.", true, 5},
        {"", false, 0}, {"1.234,56", false, 0}, {"abc", false, 0}, {"1e", false, 0},
        {"-", false, 0}, {"1 5", false, 0}, {"1e999", false, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        if (c.valido)
            EXPECT_EQ(TextoParaFloat(c.texto), c.valor);
        else
            EXPECT_THROW(TextoParaFloat(c.texto), util::EConvertError);
        // No valid row has the value -7, so getting it back shows that the default was used.
        EXPECT_EQ(TextoParaFloatDef(c.texto, -7), c.valido ? c.valor : -7);
    }
    // The message shows the text after its points were turned into the decimal separator, which is
    // why 1.234,56 appears with two commas.
    EXPECT_EQ(mensagemDoErro([] { TextoParaFloat("1.234,56"); }), "'1,234,56' is not a valid floating point value");

    util::FormatSettings ponto = util::FormatSettings::brasil();
    ponto.decimalSeparator = '.';
    // The current settings are shared by the whole program, so they are set back at the end;
    // otherwise later tests would run with a point as separator.
    util::FormatSettings::setCurrent(ponto);
    EXPECT_EQ(TextoParaFloat("1,5"), 1.5);
    util::FormatSettings::setCurrent(util::FormatSettings::brasil());
}

TEST(Leitor, FuncoesDeTexto)
{
    EXPECT_EQ(SomenteNumeros("a1-2.3 "), "123");
    // Positions count from 1 and occurrences may overlap: aa is found last at position 2 of aaa.
    // Zero means not found.
    EXPECT_EQ(TLeitor::PosLast("aa", "aaa"), 2);
    EXPECT_EQ(TLeitor::PosLast("b", "abcb"), 4);
    EXPECT_EQ(TLeitor::PosLast("x", "abc"), 0);
}

TEST(Leitor, CarregarArquivoJuntaLinhasComCRLF)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Writes the bytes, loads the file and returns the text as stored. The file is closed before
    // loading so that all bytes have reached it, and each call overwrites the one before.
    const auto gravar = [&](const QByteArray& bytes) {
        QFile f(dir.filePath("a.xml"));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        f.close();
        TLeitor leitor;
        EXPECT_TRUE(leitor.CarregarArquivo(f.fileName()));
        return leitor.Arquivo;
    };
    // With a UTF-8 mark the text is converted to Windows-1252: the euro sign becomes byte 80 and a
    // character with no equivalent becomes a question mark. The last line gets a line end even if
    // it had none.
    EXPECT_EQ(gravar("\xEF\xBB\xBF<a>\xC3\xA7\xE2\x82\xAC\xE4\xB8\x80</a>\nb"), "<a>\xE7\x80?</a>\r\nb\r\n");
    // Without a mark the bytes are kept as they are. Each lone carriage return ends a line, so two
    // in a row leave an empty line between.
    EXPECT_EQ(gravar("<a>\xE7</a>\r\rb\r\n"), "<a>\xE7</a>\r\n\r\nb\r\n");
    // The length is passed because the UTF-16 text contains zero bytes, at which a plain C string
    // would end.
    EXPECT_EQ(gravar(QByteArray("\xFF\xFE<\0a\0>\0", 8)), "<a>\r\n");
}
