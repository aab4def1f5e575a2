#include <gtest/gtest.h>

#include <QList>

#include <random>

#include "nfe/SeparadorItens.h"

namespace {

// The rule as first stated: cut the first item out of a copy of the rest, again and again.
QList<QByteArray> itensPorRemocao(QByteArray d)
{
    auto primeiro = [&d] {
        // 1-based positions, 0 when absent; a negative length gives nothing.
        const qsizetype s = d.indexOf("<det nItem=") + 1;
        const qsizetype e = d.indexOf("</det>") + 1;
        const qsizetype n = e + 6 - s;
        return n <= 0 ? QByteArray() : d.mid(std::max<qsizetype>(s, 1) - 1, n);
    };
    QList<QByteArray> itens;
    for (QByteArray e = primeiro(); e.contains("<det nItem="); e = primeiro()) {
        itens << e;
        d.remove(d.indexOf(e), e.size());
    }
    return itens;
}

QList<QByteArray> itensPorSeparador(const QByteArray& d)
{
    SeparadorItens separador(d);
    QList<QByteArray> itens;
    QByteArray item;
    while (separador.proximo(item))
        itens << item;
    return itens;
}

} // namespace

TEST(SeparadorItens, CasosComOsItensEsperados)
{
    const struct {
        const char* texto;
        QList<QByteArray> itens;
    } casos[] = {
        {"<det nItem=\"1\">a</det><det nItem=\"2\">b</det>", {"<det nItem=\"1\">a</det>", "<det nItem=\"2\">b</det>"}},
        {"<det nItem=\"1\">a</det>  <det nItem=\"2\">b</det> ", {"<det nItem=\"1\">a</det>", "<det nItem=\"2\">b</det>"}},
        // A stray end tag between items stays in front of the rest and ends the list.
        {"<det nItem=\"1\">a</det></det><det nItem=\"2\">b</det>", {"<det nItem=\"1\">a</det>"}},
        // No end tag: nothing.
        {"<det nItem=\"1\">a", {}},
        // Leftovers of two gaps join into a start tag: the item begins in the leftovers.
        {"<det nItem=\"1\">a</det><det <det nItem=\"2\">b</det>nItem=\"3\">c</det>",
         {"<det nItem=\"1\">a</det>", "<det nItem=\"2\">b</det>", "<det nItem=\"3\">c</det>"}},
        {"", {}},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(itensPorSeparador(c.texto), c.itens) << c.texto;
        EXPECT_EQ(itensPorRemocao(c.texto), c.itens) << c.texto;
    }
}

TEST(SeparadorItens, DaOsMesmosItensQueARemocaoRepetida)
{
    // Pieces chosen so that start and end tags also form across the gaps between items.
    const char* pecas[] = {"<det nItem=\"1\">", "</det>", "<det ", "nItem=", "x", "</de", "t>", "<detExport>"};
    std::mt19937 aleatorio(20240312);
    std::uniform_int_distribution<int> peca(0, std::size(pecas) - 1), tamanho(0, 16);
    for (int caso = 0; caso < 20000; ++caso) {
        QByteArray d = caso % 2 ? "<det nItem=\"1\">" : "";
        for (int n = tamanho(aleatorio); n > 0; --n)
            d += pecas[peca(aleatorio)];
        ASSERT_EQ(itensPorSeparador(d), itensPorRemocao(d)) << d.constData();
    }
}

TEST(SeparadorItens, TextoDosItensVaiDoPrimeiroDetAoTotalSemCRLF)
{
    EXPECT_EQ(SeparadorItens::textoDosItens("<a><det nItem=\"1\">x\r\ny\rz\n</det>\r\n<total>"),
              QByteArray("<det nItem=\"1\">xy\rz\n</det>"));
    EXPECT_EQ(SeparadorItens::textoDosItens("<total/><det nItem=\"1\">x</det>"), QByteArray());
    EXPECT_EQ(SeparadorItens::textoDosItens("<det nItem=\"1\">x</det>"), QByteArray());
}
