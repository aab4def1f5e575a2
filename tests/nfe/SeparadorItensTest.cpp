/*
 * Checks how SeparadorItens finds the det elements of an invoice's text and what it reports when
 * one never ends. It gives byte ranges rather than copies, which the helper itens turns into the
 * pieces of text the tests compare. Fixed tables cover single traps, and a seeded random test then
 * combines such traps in whole documents. A successful cut leaves the error text empty, so the
 * tests check it along with the items.
 */
#include <gtest/gtest.h>

#include <QList>

#include <random>

#include "nfe/SeparadorItens.h"

namespace {

// Cuts d and returns a copy of each item's bytes; erro, when given, receives the error text, which
// is empty on success.
QList<QByteArray> itens(const QByteArray& d, QString* erro = nullptr)
{
    const SeparadorItens separador(d);
    if (erro)
        *erro = separador.erro();
    QList<QByteArray> r;
    // A range runs from de up to but not including ate, so its length is the plain difference.
    for (const SeparadorItens::Trecho& t : separador.itens())
        r << d.mid(t.de, t.ate - t.de);
    return r;
}

} // namespace

TEST(SeparadorItens, CortaNasMarcas)
{
    const QByteArray a = "<det nItem=\"1\">a</det>";
    const QByteArray b = "<det nItem=\"2\">b</det>";
    const struct {
        const char* nome;
        QByteArray texto;
        QList<QByteArray> itens;
    } casos[] = {
        {"two items among other groups", "<ide/>" + a + "\n " + b + "<total><detPag/></total>", {a, b}},
        {"stray end tag between items", a + "</det>" + b, {a, b}},
        {"end tag in a comment", "<det nItem=\"1\"><!-- </det> -->a</det>", {"<det nItem=\"1\"><!-- </det> -->a</det>"}},
        {"end tag in CDATA", "<det nItem=\"1\"><![CDATA[</det>]]></det>", {"<det nItem=\"1\"><![CDATA[</det>]]></det>"}},
        {"encoded end tag", "<det nItem=\"1\">&lt;/det&gt;</det>", {"<det nItem=\"1\">&lt;/det&gt;</det>"}},
        {"start tag in a comment", "<!-- <det nItem=\"9\"> -->" + a, {a}},
        {"other names starting with det", "<detExport>x</detExport><detPag/>" + a, {a}},
        {"start tag without nItem", "<det>x</det>", {"<det>x</det>"}},
        {"empty element", "<det nItem=\"1\"/>" + b, {"<det nItem=\"1\"/>", b}},
        {"nothing", "", {}},
    };
    for (const auto& c : casos) {
        QString erro;
        EXPECT_EQ(itens(c.texto, &erro), c.itens) << c.nome;
        EXPECT_EQ(erro, QString()) << c.nome;
    }
}

TEST(SeparadorItens, ItemQueNaoTerminaENomeado)
{
    // cortados counts the items completed before the one that never ends; those are still
    // returned. In the second row item 8 does have its end tag, yet nothing is cut, because the
    // search stops at item 7. Without an nItem the message falls back to the item's position.
    const struct {
        QByteArray texto;
        int cortados;
        const char* item;
    } casos[] = {
        {"<det nItem=\"1\">a</det><det nItem=\"2\">b<total/>", 1, "item 2"},
        // Another item starting first: the open one is the one that never ended.
        {"<det nItem=\"7\">a<det nItem=\"8\">b</det>", 0, "item 7"},
        {"<det>a", 0, "1º item"},
        {"<det nItem=\"1\">a</det><det nItem='2'", 1, "item 2"},
        {"<det nItem=\"1\"><!-- </det>", 0, "item 1"},
    };
    for (const auto& c : casos) {
        QString erro;
        EXPECT_EQ(itens(c.texto, &erro).size(), c.cortados) << c.texto.constData();
        EXPECT_EQ(erro, QStringLiteral("Não foi possível ler o %1 da NF-e: ele não termina com </det> "
                                       "(o arquivo está incompleto ou danificado).").arg(QString::fromUtf8(c.item)))
            << c.texto.constData();
    }
}

TEST(SeparadorItens, DaExatamenteOsItensCompostos)
{
    // Item bodies and gaps drawn from pieces that fooled cuts made on text instead of markup.
    const char* corpos[] = {"<prod>x</prod>", "<!-- </det> -->", "<![CDATA[</det><det nItem=\"9\">]]>",
                            "&lt;/det&gt;", "&lt;total&gt;", "<detExport/>", "<?pi </det>?>", "\r\n"};
    const char* vaos[] = {"", " ", "\r\n", "</det>", "<!-- <det nItem=\"5\"> -->", "<infAdProd/>"};
    // The fixed seed, with a plain remainder instead of a library distribution, gives the same
    // documents on every run and platform, so a failing case can be repeated.
    std::mt19937 aleatorio(20261215);
    // Taking the list by reference keeps its array type; as a pointer it would have no size for
    // std::size.
    auto escolher = [&](auto& lista) { return lista[aleatorio() % std::size(lista)]; };
    for (int caso = 0; caso < 2000; ++caso) {
        QByteArray texto = "<infNFe><ide/>";
        QList<QByteArray> esperados;
        // Zero to five items, so documents without any item are covered too.
        for (int n = static_cast<int>(aleatorio() % 6); n > 0; --n) {
            // The item joins esperados only once it is complete, so size() + 1 is its number,
            // counted from 1.
            QByteArray item = "<det nItem=\"" + QByteArray::number(esperados.size() + 1) + "\">";
            for (int k = static_cast<int>(aleatorio() % 5); k > 0; --k)
                item += escolher(corpos);
            item += "</det>";
            esperados << item;
            texto += item + escolher(vaos);
        }
        texto += "<total/></infNFe>";
        QString erro;
        ASSERT_EQ(itens(texto, &erro), esperados) << texto.constData();
        ASSERT_EQ(erro, QString()) << texto.constData();
    }
}

TEST(SeparadorItens, TextoDoItemSemCRLF)
{
    // Only the pair CR LF is dropped. In the run LF CR CR LF the last two go and the first two
    // stay, as does the lone CR between y and z.
    EXPECT_EQ(SeparadorItens::semCRLF("<det nItem=\"1\">x\r\ny\rz\n\r\r\n</det>"),
              QByteArray("<det nItem=\"1\">xy\rz\n\r</det>"));
}
