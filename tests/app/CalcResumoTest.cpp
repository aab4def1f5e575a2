/*
 * Runs calcResumo over small product tables built in memory and compares the two summaries it
 * fills, one keyed by rate or tax class and one by CFOP. Each test starts with new tables, loads
 * rows through preencher, calls calcResumo and reads the results back as "key=total" text. The
 * last test covers a tax code that cannot be read as a number.
 */
#include <gtest/gtest.h>

#include "app/dados/CalcResumo.h"
#include "app/dados/TabelaMemoria.h"
#include "app/dados/TabelasJanela.h"
#include "util/Errors.h"

namespace {

// Filled by position, so the field order matters: {"00", 18, 5102, 100, 10, 5, 2} sets totalprod
// 100, desconto 10, ipi 5 and frete 2, and the rest stay 0.
struct Item {
    const char* cst;
    double aliq;
    int cfop;
    double totalprod = 0, desconto = 0, ipi = 0, frete = 0, seguro = 0, outros = 0, subst = 0;
};

struct Tabelas {
    std::unique_ptr<TTabelaMemoria> prod = criarCdsProd(), resumo = criarCdsResumo(), cfop = criarCdsCfop();
};

void preencher(TTabelaMemoria& t, std::initializer_list<Item> itens)
{
    for (const auto& i : itens) {
        t.Append();
        t.FieldByName(QStringLiteral("cst")).SetAsString(QString::fromLatin1(i.cst));
        t.FieldByName(QStringLiteral("icmsaliq")).SetAsFloat(i.aliq);
        t.FieldByName(QStringLiteral("cfop")).SetAsInteger(i.cfop);
        const std::pair<const char*, double> valores[] = {{"totalprod", i.totalprod}, {"desconto", i.desconto},
            {"ipivalor", i.ipi}, {"frete", i.frete}, {"seguro", i.seguro}, {"outros", i.outros}, {"substvalor", i.subst}};
        for (const auto& [nome, v] : valores)
            t.FieldByName(QString::fromLatin1(nome)).SetAsFloat(v);
        t.Post();
    }
}

// "key=total" per row, in table order.
QStringList linhas(TTabelaMemoria& t, const char* chave, const char* valor = "total")
{
    QStringList r;
    for (t.First(); !t.Eof(); t.Next())
        r << t.FieldByName(QString::fromLatin1(chave)).AsString() + QLatin1Char('=')
                 + t.FieldByName(QString::fromLatin1(valor)).AsString();
    return r;
}

} // namespace

TEST(CalcResumo, ChavesPorClasseTributaria)
{
    struct Caso { std::initializer_list<Item> itens; QStringList esperado; };
    // Codes 10 and 60 add up under "F" whatever their rate (10 + 2 = 12), and 40 and 41 under
    // "I/N" (3 + 4 = 7); 90 and 0 share the row of their rate, 17,5.
    const Caso casos[] = {
        {{{"00", 18, 5102, 10}, {"00", 18, 5102, 5}, {"20", 12, 5102, 1}}, {"18=15,00", "12=1,00"}},
        {{{"10", 18, 5102, 10}, {"60", 0, 5102, 2}, {"40", 0, 5102, 3}, {"41", 0, 5102, 4}}, {"F=12,00", "I/N=7,00"}},
        {{{"101", 2.56, 5102, 1}, {"102", 0, 5102, 2}, {"500", 0, 5102, 3}, {"400", 0, 5102, 4}},
         {"2,56=1,00", "0=2,00", "F=3,00", "I/N=4,00"}},
        {{{"90", 17.5, 5102, 1}, {"0", 17.5, 5102, 1}}, {"17,5=2,00"}},
        // A key longer than its field is stored cut and never found again by the full text.
        {{{"00", 12.3456, 5102, 1}, {"00", 12.3456, 5102, 1}}, {"12,345=1,00", "12,345=1,00"}},
    };
    for (const auto& k : casos) {
        Tabelas t;
        preencher(*t.prod, k.itens);
        calcResumo(*t.prod, *t.resumo, *t.cfop);
        EXPECT_EQ(linhas(*t.resumo, "aliquota"), k.esperado);
        // The product cursor must end on the last record, counted from zero.
        EXPECT_EQ(t.prod->registroAtual(), t.prod->RecordCount() - 1);
    }
}

TEST(CalcResumo, SomasPorLinhaEPorCfop)
{
    Tabelas t;
    preencher(*t.prod, {{"00", 18, 5102, 100, 10, 5, 2}, {"00", 18, 6102, 0.1, 0, 0, 0, 0, 0, 0.2},
                        {"00", 18, 5102, 0.2}});
    calcResumo(*t.prod, *t.resumo, *t.cfop);
    // Total is product less discount plus the other charges: 100 - 10 + 5 + 2 = 97, and the third
    // item's 0.2 makes 97,20; CFOP 6102 gets 0.1 + 0.2 of subst.
    EXPECT_EQ(linhas(*t.cfop, "cfop"), (QStringList{"5102=97,20", "6102=0,30"}));
    // The summary's totalprod is already net of the discount: 90 + 0.1 + 0.2.
    EXPECT_EQ(linhas(*t.resumo, "aliquota", "totalprod"), QStringList{"18=90,30"});
    // linhas leaves the cursor at the end, so it goes back before fields are read.
    t.resumo->First();
    EXPECT_EQ(t.resumo->FieldByName(QStringLiteral("total")).AsFloat(), 97.5);
    EXPECT_EQ(t.resumo->FieldByName(QStringLiteral("subst")).DisplayText(), QStringLiteral("R$ 0,20"));
}

TEST(CalcResumo, CstQueNaoENumero)
{
    Tabelas t;
    preencher(*t.prod, {{"SN", 0, 5102, 1}});
    try {
        calcResumo(*t.prod, *t.resumo, *t.cfop);
        // FAIL leaves the test at once, so the counts below are checked only after the exception.
        FAIL() << "sem erro";
    } catch (const util::Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'SN' is not a valid floating point value"));
    }
    // The failing row must leave nothing in either summary.
    EXPECT_EQ(t.resumo->RecordCount(), 0);
    EXPECT_EQ(t.cfop->RecordCount(), 0);
}
