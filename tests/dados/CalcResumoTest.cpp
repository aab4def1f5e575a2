/*
 * Checks how calcResumo groups invoice items into two summaries, one by tax class or rate and one
 * by CFOP. Tests write items as short rows, itens() turns them into grid items, and linhas()
 * flattens a summary into strings so that keys, values and row order compare at once. The
 * summaries are filled in the caller's vectors, which lets the last test look at what was done
 * before an error.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "dados/CalcResumo.h"
#include "dados/TabelasJanela.h"
#include "util/Errors.h"

namespace {

// Rows are initialised by position and missing amounts are zero, so changing the order of these
// fields silently changes the meaning of the test rows.
struct Item {
    const char* cst;
    double aliq;
    int cfop;
    double totalprod = 0, desconto = 0, ipi = 0, frete = 0, seguro = 0, outros = 0, subst = 0;
};

std::vector<ItemGrade> itens(std::initializer_list<Item> lista)
{
    std::vector<ItemGrade> r;
    for (const auto& i : lista) {
        ItemGrade g;
        g.cst = QString::fromLatin1(i.cst);
        g.icmsaliq = Currency::fromDouble(i.aliq);
        g.cfop = QString::number(i.cfop);
        g.totalprod = Currency::fromDouble(i.totalprod);
        g.desconto = Currency::fromDouble(i.desconto);
        g.ipivalor = Currency::fromDouble(i.ipi);
        g.frete = Currency::fromDouble(i.frete);
        g.seguro = Currency::fromDouble(i.seguro);
        g.outros = Currency::fromDouble(i.outros);
        g.substvalor = Currency::fromDouble(i.subst);
        r.push_back(g);
    }
    return r;
}

// "key=value" per row, in table order, as the grid shows them without the currency sign.
QStringList linhas(const std::vector<LinhaResumo>& t, Currency LinhaResumo::*valor = &LinhaResumo::total)
{
    QStringList r;
    for (const auto& l : t)
        r << l.chave + QLatin1Char('=') + QString::number(static_cast<double>((l.*valor).toExtended()), 'f', 2).replace(
                 QLatin1Char('.'), QLatin1Char(','));
    return r;
}

} // namespace

TEST(CalcResumo, ChavesPorClasseTributaria)
{
    struct Caso { std::initializer_list<Item> itens; QStringList esperado; };
    // Rows appear in the order their key is first met. CST 10, 60 and 500 go under "F" even when
    // they carry a rate, 40, 41 and 400 under "I/N", and the others under their rate, with 0 as a
    // valid key.
    const Caso casos[] = {
        {{{"00", 18, 5102, 10}, {"00", 18, 5102, 5}, {"20", 12, 5102, 1}}, {"18=15,00", "12=1,00"}},
        {{{"10", 18, 5102, 10}, {"60", 0, 5102, 2}, {"40", 0, 5102, 3}, {"41", 0, 5102, 4}}, {"F=12,00", "I/N=7,00"}},
        {{{"101", 2.56, 5102, 1}, {"102", 0, 5102, 2}, {"500", 0, 5102, 3}, {"400", 0, 5102, 4}},
         {"2,56=1,00", "0=2,00", "F=3,00", "I/N=4,00"}},
        {{{"90", 17.5, 5102, 1}, {"0", 17.5, 5102, 1}}, {"17,5=2,00"}},
        // A key longer than its field is stored cut and never found again by the full text...
        {{{"00", 12.3456, 5102, 1}, {"00", 12.3456, 5102, 1}}, {"12,345=1,00", "12,345=1,00"}},
        // ...while the rate that reads as the cut text finds the first of those rows.
        {{{"00", 12.3456, 5102, 1}, {"00", 12.3456, 5102, 2}, {"00", 12.345, 5102, 4}},
         {"12,345=5,00", "12,345=2,00"}},
    };
    for (const auto& k : casos) {
        std::vector<LinhaResumo> resumo, cfop;
        calcResumo(itens(k.itens), resumo, cfop);
        EXPECT_EQ(linhas(resumo), k.esperado);
    }
}

TEST(CalcResumo, SomasPorLinhaEPorCfop)
{
    std::vector<LinhaResumo> resumo, cfop;
    // The total is products less discount plus the other amounts: 100 - 10 + 5 + 2 = 97, and 0.20
    // from the third item gives 97,20 for 5102. For 6102 it is 0.10 + 0.20 of substitution.
    calcResumo(itens({{"00", 18, 5102, 100, 10, 5, 2}, {"00", 18, 6102, 0.1, 0, 0, 0, 0, 0, 0.2}, {"00", 18, 5102, 0.2}}),
               resumo, cfop);
    EXPECT_EQ(linhas(cfop), (QStringList{"5102=97,20", "6102=0,30"}));
    // The products column is already net of discount: 100 - 10 + 0.1 + 0.2 = 90,30.
    EXPECT_EQ(linhas(resumo, &LinhaResumo::totalprod), QStringList{"18=90,30"});
    ASSERT_EQ(resumo.size(), 1u);
    EXPECT_EQ(resumo[0].total, Currency::fromRaw(975000));   // exact, in fixed point
    TabelaResumo t(colunasResumo());
    t.definir(resumo);
    EXPECT_EQ(t.texto(0, 6), QStringLiteral("R$ 0,20"));
}

TEST(CalcResumo, CstQueNaoENumero)
{
    std::vector<LinhaResumo> resumo, cfop;
    try {
        // The third item would raise both sums to 2,00, so the 1,00 expected below shows that the
        // work stops at "SN".
        calcResumo(itens({{"00", 18, 5102, 1}, {"SN", 0, 6102, 1}, {"00", 18, 5102, 1}}), resumo, cfop);
        FAIL() << "sem erro";
    } catch (const util::Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'SN' is not a valid floating point value"));
    }
    // The rows of the items before the failing one stay.
    EXPECT_EQ(linhas(resumo), QStringList{"18=1,00"});
    EXPECT_EQ(linhas(cfop), QStringList{"5102=1,00"});
}
