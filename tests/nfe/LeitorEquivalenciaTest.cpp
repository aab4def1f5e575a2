/*
 * Runs TLeitor side by side with a plain reference reader and requires identical groups and field
 * values. The reference works on copies with simple searches, so its odd results are part of the
 * rules being compared. Both readers get the same text, extract the same group at the same level,
 * and are then asked for the same fields. One test feeds random pieces of markup, the other the
 * sample files, and both keep the readers alive across extractions so that state held in the
 * levels is compared too.
 */
#include <gtest/gtest.h>

#include <QDir>

#include <array>
#include <random>

#include "nfe/Leitor.h"
#include "support/Fixtures.h"
#include "util/IntegerText.h"
#include "util/Win1252.h"

namespace {

// The reading rules as first written: plain searches over copies, every call from the start.
// The reader's indexed searches must give exactly these results.
class LeitorLiteral {
public:
    QByteArray Arquivo, Grupo;
    // Slot 0 is the document and slot n the last group found at level n, which is where level n +
    // 1 searches. With ten slots, n must lie between 1 and 9.
    std::array<QByteArray, 10> nivel;

    QByteArray rExtrai(int n, QByteArray inicio, QByteArray fim, int item)
    {
        inicio = inicio.trimmed();
        fim = fim.trimmed();
        // The end name is given apart when the start name carries attributes, as in det nItem="2"
        // closed by det; otherwise both are the same.
        if (fim.isEmpty())
            fim = inicio;
        nivel[0] = Arquivo;
        // Cleared before the search, so a failed extraction leaves the current group empty while
        // the level keeps its earlier text.
        Grupo.clear();
        QByteArray t = nivel[n - 1];
        // A plain end tag anywhere wins over one followed by a colon, even if the colon form comes
        // first.
        auto fechamento = [&](const QByteArray& s) {
            const qsizetype a = s.indexOf("</" + fim + ">");
            return a >= 0 ? a : s.indexOf("</" + fim + ":");
        };
        // Items are counted by end tags, from 1, so item 3 skips two of them, nested ones
        // included. When none is left, the name's length plus 2 bytes are dropped instead and the
        // search goes on.
        for (int k = 1; k < item; ++k) {
            const qsizetype a = t.indexOf("</" + fim + ">");
            t = t.mid(a >= 0 ? a + fim.size() + 3 : fim.size() + 2);
        }
        const qsizetype a = fechamento(t);
        // Keeps one byte beyond the first end tag. With no end tag, just the name's length plus 3
        // bytes remain, 4 for a one-letter name, so a start tag is found only at the very
        // beginning.
        t = t.left((a >= 0 ? a + 1 : 0) + fim.size() + 3);
        // The name must be followed by a closing bracket, a space or a colon, tried in that order,
        // so det does not match detExport.
        qsizetype i = t.indexOf("<" + inicio + ">");
        if (i < 0)
            i = t.indexOf("<" + inicio + " ");
        if (i < 0)
            i = t.indexOf("<" + inicio + ":");
        if (i < 0)
            return QByteArray();
        t = t.mid(i);
        // The end is looked up again because the text now starts at the start tag. The cut takes
        // the name's length plus 3 bytes from the end tag on: all of a plain one, but only up to
        // the colon of a prefixed one.
        const qsizetype b = fechamento(t);
        t = t.left((b >= 0 ? b + 1 : 0) + fim.size() + 2);
        // The cast matters: where char is signed, accented bytes are negative and would be trimmed
        // as if they were blanks.
        while (!t.isEmpty() && static_cast<unsigned char>(t.back()) <= 0x20)
            t.chop(1);
        nivel[n] = t;
        Grupo = t;
        return t;
    }

    QByteArray conteudo(QByteArray tag, QByteArray parada) const
    {
        // Searches run on an upper-case copy, and the content is then cut from Grupo at the same
        // offsets, which works because the folding keeps the length.
        const QByteArray g = maiusculas(Grupo);
        tag = maiusculas(tag.trimmed());
        parada = maiusculas(parada.trimmed());
        const qsizetype a = g.indexOf("<" + tag + ">");
        qsizetype b = a;
        // A stop tag limits the field to what starts before it. When it is missing from the group,
        // b falls back to a and sets no limit.
        if (!parada.isEmpty()) {
            b = g.indexOf("<" + parada + ">");
            if (b < 0)
                b = a;
        }
        if (a < 0 || a > b)
            return QByteArray();
        const qsizetype s = a + tag.size() + 2;
        const qsizetype c = g.indexOf("</" + tag + ">");
        // The end tag is the first in the whole group, not the first after the start tag. One
        // check therefore covers a missing end tag (-1), one that comes too early, and empty
        // content.
        if (c <= s)
            return QByteArray();
        QByteArray r = Grupo.mid(s, c - s);
        while (!r.isEmpty() && static_cast<unsigned char>(r.front()) <= 0x20)
            r.remove(0, 1);
        while (!r.isEmpty() && static_cast<unsigned char>(r.back()) <= 0x20)
            r.chop(1);
        return r;
    }

    static QByteArray maiusculas(QByteArray s)
    {
        // Only a to z are folded, byte by byte, so accented Windows-1252 letters must match
        // exactly.
        for (char& c : s)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 32);
        return s;
    }
};

// Compares every kind of field read on the current group of both readers.
void compararCampos(TLeitor& leitor, const LeitorLiteral& literal, const QByteArray& tag, const QByteArray& parada)
{
    // The reference content is found once and passed through the same conversions that each typed
    // read should apply. A failed ASSERT here leaves only this function, so the calling test
    // continues.
    const QByteArray c = literal.conteudo(tag, parada);
    const char* t = tag.constData();
    const char* p = parada.constData();
    const QString contexto = QStringLiteral("tag «%1» parada «%2» grupo «%3»")
                                 .arg(QString::fromLatin1(tag), QString::fromLatin1(parada), QString::fromLatin1(literal.Grupo.left(300)));
    ASSERT_EQ(leitor.lerTextoEsp(t, p), util::fromWin1252(c)) << qPrintable(contexto);
    ASSERT_EQ(leitor.lerTexto(t, p), DecodificarTextoXml(c)) << qPrintable(contexto);
    // Everything but digits is dropped before the conversion, so a sign is lost, and a number that
    // does not fit gives 0.
    const int inteiro = c.isEmpty() ? 0 : util::StrToIntDef(SomenteNumeros(util::fromWin1252(c)).trimmed(), 0);
    ASSERT_EQ(leitor.lerInteiro(t, p), inteiro) << qPrintable(contexto);
    const double decimal = c.isEmpty() ? 0 : TextoParaFloatDef(util::fromWin1252(c), 0);
    // The decimal type documents a field's scale only: every one reads the same.
    for (const TpcnTipoCampo tipo : {tcDe2, tcDe4, tcDe10})
        ASSERT_EQ(leitor.lerDecimal(tipo, t, p), decimal) << qPrintable(contexto);
}

} // namespace

TEST(LeitorEquivalencia, TextosAleatoriosDaoOsResultadosDasBuscasSimples)
{
    // Pieces that form start and end tags of mixed case, prefixes, attributes, nesting, stray
    // brackets and missing ends, so that every rule of the searches is met.
    const char* pecas[] = {"<a>", "</a>", "<A>", "</A>", "<ab>", "</ab>", "<a x=\"1\">", "<a:", "</a:", "<p:a>",
                           "<b>", "</b>", "<B>", "</b:", "<<a>", "<a<b>", ">", "<", " ", "\r\n", "1", "2,5", "&amp;",
                           "x", "<>", "</>", "<a >", "<vBC>", "</VBC>", "<vbc>", "</vBC>"};
    // Names with blanks, attributes, prefixes or stray brackets, and the empty name, check that
    // both readers trim and match literally instead of expecting well-formed names.
    const char* nomes[] = {"a", "A", "ab", "b", "B", "vBC", " a ", "", "a x=\"1\"", "p:a", "<a", "a>"};
    // The fixed seed repeats the same texts on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 aleatorio(20261215);
    std::uniform_int_distribution<int> peca(0, std::size(pecas) - 1), nome(0, std::size(nomes) - 1),
        tamanho(0, 24), item(1, 3), nivel(1, 3);
    // Both readers outlive the loop on purpose: anything remembered from an earlier text that
    // leaked into a later one would show as a difference.
    TLeitor leitor;
    LeitorLiteral literal;
    for (int caso = 0; caso < 4000; ++caso) {
        QByteArray texto;
        for (int n = tamanho(aleatorio); n > 0; --n)
            texto += pecas[peca(aleatorio)];
        leitor.Arquivo = literal.Arquivo = texto;
        for (int passo = 0; passo < 6; ++passo) {
            // Levels are drawn in no order, so level 3 may search a parent that an earlier step,
            // or an earlier text, left in level 2. Both readers must agree on those leftovers as
            // well.
            const int n = nivel(aleatorio), k = item(aleatorio);
            // Odd steps draw a separate end name; even steps leave it empty, so the start name
            // serves for both.
            const QByteArray ini = nomes[nome(aleatorio)], fim = passo % 2 ? nomes[nome(aleatorio)] : "";
            ASSERT_EQ(leitor.rExtrai(n, QString::fromLatin1(ini), QString::fromLatin1(fim), k), literal.rExtrai(n, ini, fim, k))
                << texto.constData() << " | " << ini.constData() << " | " << fim.constData() << " | " << k;
            ASSERT_EQ(leitor.Grupo().toByteArray(), literal.Grupo);
            // The last of the four reads also gets a stop name, the others run without one.
            for (int campo = 0; campo < 4; ++campo)
                compararCampos(leitor, literal, nomes[nome(aleatorio)], campo == 3 ? nomes[nome(aleatorio)] : "");
        }
        // A group assigned directly is indexed anew.
        literal.Grupo = texto;
        leitor.DefinirGrupo(texto);
        compararCampos(leitor, literal, nomes[nome(aleatorio)], "");
    }
}

TEST(LeitorEquivalencia, AmostrasReaisDaoOsResultadosDasBuscasSimples)
{
    LEITOR_REQUIRE_SAMPLES();
    const char* grupos[] = {"ide", "emit", "dest", "det", "prod", "imposto", "ICMS", "IPI", "PIS", "COFINS",
                            "total", "ICMSTot", "transp", "vol", "cobr", "dup", "pag", "detPag", "infAdic", "obsCont",
                            "NFref", "enderEmit", "protNFe", "infProt"};
    const char* campos[] = {"cProd", "xProd", "vBC", "vICMS", "CST", "CSOSN", "orig", "vProd", "qCom", "vUnCom",
                            "CNPJ", "CPF", "xNome", "nNF", "dhEmi", "infCpl", "nItem", "vNF", "UF", "xCampo",
                            "NCM", "cEAN", "pICMS", "vPIS", "chNFe", "nProt", "cStat", "dVenc", "vDup", "tPag"};
    const QStringList arquivos = QDir(testsupport::samplesDir()).entryList({QStringLiteral("*.xml")});
    // An empty folder would otherwise let the test pass without comparing anything.
    ASSERT_FALSE(arquivos.isEmpty());
    for (const QString& arquivo : arquivos) {
        TLeitor leitor;
        LeitorLiteral literal;
        leitor.Arquivo = literal.Arquivo = testsupport::readBytes(testsupport::samplePath(arquivo));
        for (const char* g1 : grupos) {
            // Asking for up to three items also covers groups that occur less often, where the
            // extraction fails and the fields must read as empty in both readers.
            for (int k = 1; k <= 3; ++k) {
                ASSERT_EQ(leitor.rExtrai(1, g1, "", k), literal.rExtrai(1, g1, "", k)) << qPrintable(arquivo) << " " << g1;
                for (const char* c : campos)
                    compararCampos(leitor, literal, c, "");
                compararCampos(leitor, literal, "vBC", "ICMSST");
                // Level 2 searches whatever level 1 holds, which after a failed extraction is
                // still the last group found there.
                for (const char* g2 : {"prod", "imposto", "enderEmit", "enderDest", "fat", "card"}) {
                    ASSERT_EQ(leitor.rExtrai(2, g2, "", 1), literal.rExtrai(2, g2, "", 1)) << qPrintable(arquivo) << " " << g2;
                    for (const char* c : campos)
                        compararCampos(leitor, literal, c, "");
                }
            }
        }
    }
}
