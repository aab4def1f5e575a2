/*
 * Exercises the grid's table model through small row structs: each test describes columns by
 * pointing them at struct members, builds a Tabela from them, fills it with definir and reads
 * cells back as text, numbers or money. Around that core it checks the free functions that work on
 * a table or its texts: cutting to 8-bit text, parsing numbers, summing a column, sort keys and
 * accent-blind search. Row changes are followed through a listener that logs every notice, so the
 * order of calls counts as much as the final state.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "dados/TabelaGrade.h"
#include "dados/TextosCampo.h"
#include "util/Errors.h"

namespace {

// The tests fill this by position in braces, so the member order (name, code, rate, money) must
// not change; colunas() maps the members in the same order.
struct Linha {
    QString nome;
    QString codigo;
    Currency taxa, valor;
};

// Columns 0 and 1 keep the default type, which shows the member's text as it is. The tests address
// columns by index: 2 is the rate and 3 the money, so reordering these breaks their expectations.
std::vector<Coluna<Linha>> colunas()
{
    std::vector<Coluna<Linha>> c(4);
    c[0].titulo = QStringLiteral("Nome");
    c[0].membro = &Linha::nome;
    c[1].membro = &Linha::codigo;
    c[2].tipo = TipoColuna::Real;
    c[2].membro = &Linha::taxa;
    c[3].tipo = TipoColuna::Moeda;
    c[3].membro = &Linha::valor;
    return c;
}

// Takes the raw count of ten-thousandths: c(175000) is 17.5 and c(-1) is -0.0001.
Currency c(int64_t dezMilesimos) { return Currency::fromRaw(dezMilesimos); }

// Returns a marker text when nothing is thrown, so a missing error fails the comparison instead of
// passing unnoticed. Exceptions of other types go through and fail the test.
QString mensagemDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const util::Exception& e) {
        return e.message();
    }
    return QStringLiteral("<sem erro>");
}

// Records what a view is told.
struct Ouvinte : OuvinteTabela {
    // One log for all four notices, in arrival order; comparing the whole list catches extra
    // notices as well as missing ones.
    QStringList avisos;
    void linhasTrocadas() override { avisos << QStringLiteral("trocadas"); }
    void valoresMudaram() override { avisos << QStringLiteral("mudaram"); }
    void linhaRemovida(int l) override { avisos << QStringLiteral("removida %1").arg(l); }
    void registroAtualMudou(int l) override { avisos << QStringLiteral("atual %1").arg(l); }
};

} // namespace

TEST(TabelaGrade, TextoDe8BitsCortaNoTamanhoENoNul)
{
    struct Caso { QString entrada, guardado; };
    // The limit of 6 counts one per character: "ação€" would take 9 bytes in UTF-8 yet stays
    // whole. A character with no 8-bit form becomes one "?", and a NUL ends the text even below
    // the limit.
    const Caso casos[] = {
        {QStringLiteral("1234567890"), QStringLiteral("123456")},
        {QStringLiteral("ação€"), QStringLiteral("ação€")},
        {QStringLiteral("日本"), QStringLiteral("??")},
        {QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"), QStringLiteral("ab")},
    };
    for (const auto& k : casos)
        EXPECT_EQ(texto8Bits(k.entrada, 6), k.guardado) << k.entrada.toStdString();
}

TEST(TabelaGrade, TextosDasCelulasPorTipo)
{
    Tabela<Linha> t(colunas());
    t.definir({{QStringLiteral("a"), QStringLiteral("01012100"), c(175000), c(12345000)},
               {QStringLiteral("b"), QStringLiteral("0102"), c(0), c(33150)},      // 3.315: the double just below it
               {QStringLiteral("c"), QString(), c(12346), c(-20000)}});
    // A rate drops trailing zeros and keeps up to four decimals (12346 gives 1,2346), while money
    // has two decimals, dots between thousands and the minus sign before the R$.
    const QStringList esperado[] = {
        {"a", "01012100", "17,5", "R$ 1.234,50"},
        {"b", "0102", "0", "R$ 3,31"},
        {"c", "", "1,2346", "-R$ 2,00"},
    };
    for (int l = 0; l < 3; ++l)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(t.texto(l, k), esperado[l][k]) << l << "," << k;
    EXPECT_EQ(t.dinheiro(0, 3), c(12345000));
    EXPECT_EQ(t.dinheiro(0, 2), std::nullopt);   // a rate is no money
}

TEST(TabelaGrade, LeituraDeNumeroComOsTextosDaPlataforma)
{
    // A null erro means the text must parse to valor; otherwise valor is ignored and the message
    // is compared.
    struct Caso { const char* texto; long double valor; const char* erro; };
    // The comma is the decimal separator, so "1.5" is refused. Spaces around the number are
    // accepted, as is a comma with no digits after it, but an exponent needs digits: "1E" fails.
    // The values are exact in binary, so plain equality works.
    const Caso casos[] = {
        {"17,5", 17.5L, nullptr},
        {" 00 ", 0, nullptr},
        {"-1,5E2", -150, nullptr},
        {"SN", 0, "'SN' is not a valid floating point value"},
        {"", 0, "'' is not a valid floating point value"},
        {"1.5", 0, "'1.5' is not a valid floating point value"},
        {"1,", 1, nullptr},
        {"1E", 0, "'1E' is not a valid floating point value"},
    };
    for (const auto& k : casos) {
        const QString t = QString::fromLatin1(k.texto);
        if (k.erro)
            EXPECT_EQ(mensagemDe([&] { textoParaReal(t); }), QString::fromLatin1(k.erro)) << k.texto;
        else
            EXPECT_EQ(textoParaReal(t), k.valor) << k.texto;
    }
}

TEST(TabelaGrade, SomaSoDasColunasDeDinheiro)
{
    Tabela<Linha> t(colunas());
    EXPECT_EQ(somaDaColuna(t, 3), Currency());   // an empty table sums to zero
    t.definir({{QString(), QString(), c(1), c(102500)}, {QString(), QString(), c(2), c(5000)},
               {QString(), QString(), c(3), c(-1)}});
    // 102500 + 5000 - 1 = 107499, that is 10.7499: the sum keeps the ten-thousandths and isn't
    // rounded to cents.
    EXPECT_EQ(somaDaColuna(t, 3), c(107499));
    // Indexes outside the table (-1 and 4), text columns and the rate column give no sum at all,
    // which differs from the zero of an empty money column.
    for (int k : {-1, 0, 1, 2, 4})
        EXPECT_EQ(somaDaColuna(t, k), std::nullopt) << k;

    struct Caso { int64_t bruto; const char* texto; };
    // A sum is written without R$, thousands dots or trailing zeros: 105000 becomes 10,5 and
    // 12345678 becomes 1234,5678.
    const Caso casos[] = {{107500, "10,75"}, {0, "0"}, {105000, "10,5"}, {12345678, "1234,5678"}, {-5000, "-0,5"}};
    for (const auto& k : casos)
        EXPECT_EQ(textoDaSoma(c(k.bruto)), QString::fromLatin1(k.texto));
}

TEST(TabelaGrade, RegistroAtualExclusaoEAvisos)
{
    Tabela<Linha> t(colunas());
    Ouvinte o;
    t.adicionarOuvinte(&o);
    EXPECT_EQ(t.atual(), -1);
    std::vector<Linha> linhas(3);
    linhas[0].nome = QStringLiteral("a");
    linhas[1].nome = QStringLiteral("b");
    linhas[2].nome = QStringLiteral("c");
    t.definir(linhas);
    EXPECT_EQ(t.atual(), 0);
    t.irPara(2);
    t.irPara(7);   // out of range: nothing moves
    EXPECT_EQ(t.atual(), 2);
    t.excluirAtual();   // the last row goes: the new last one is current
    EXPECT_EQ(t.atual(), 1);
    t.irPara(0);
    t.excluirAtual();
    EXPECT_EQ(t.texto(t.atual(), 0), QStringLiteral("b"));
    // definir logs the first two, irPara(2) the third and irPara(7) nothing. Each deletion logs
    // the removed row before the new current one. The last "atual 0" repeats the index because
    // another row now sits there.
    EXPECT_EQ(o.avisos, (QStringList{"trocadas", "atual 0", "atual 2", "removida 2", "atual 1", "atual 0",
                                     "removida 0", "atual 0"}));
    // New values for the same rows keep the current row; another number of rows is a new table.
    o.avisos.clear();
    // Row 0 is already current, so this must log nothing; the list checked below starts with the
    // notice from atualizar.
    t.irPara(0);
    std::vector<Linha> outras(1);
    outras[0].nome = QStringLiteral("B");
    // One row is left ("b") and one comes in, so only the values change. The three rows given next
    // differ in number, so they replace the table and make row 0 current again.
    t.atualizar(outras);
    EXPECT_EQ(t.texto(0, 0), QStringLiteral("B"));
    t.atualizar(linhas);
    EXPECT_EQ(t.linhas(), 3);
    EXPECT_EQ(o.avisos, (QStringList{"mudaram", "trocadas", "atual 0"}));
    t.definir(outras);
    o.avisos.clear();
    t.excluirAtual();
    t.excluirAtual();   // nothing left to delete
    EXPECT_EQ(t.linhas(), 0);
    EXPECT_EQ(t.atual(), -1);
    // The listener is destroyed before the table, being declared after it, so it is taken off
    // first.
    t.removerOuvinte(&o);
}

// Optional columns show together, and only while some row fills one of them: a table of older
// invoices keeps its columns exactly, and the columns after them keep their values. An empty
// money cell shows nothing and sums as zero.
TEST(TabelaGrade, ColunasOpcionaisSoComValores)
{
    struct ComOpcionais {
        QString nome, codigoNovo;
        // Can be empty, which is not the same as zero; the plain Currency of the rate always holds
        // a value.
        MoedaOpcional valorNovo;
        Currency taxa;
    };
    std::vector<Coluna<ComOpcionais>> k(4);
    k[0].titulo = QStringLiteral("Nome");
    k[0].membro = &ComOpcionais::nome;
    k[1].titulo = QStringLiteral("Código novo");
    k[1].membro = &ComOpcionais::codigoNovo;
    k[1].opcional = true;
    k[2].titulo = QStringLiteral("Valor novo");
    k[2].tipo = TipoColuna::Moeda;
    k[2].membro = &ComOpcionais::valorNovo;
    k[2].opcional = true;
    k[3].titulo = QStringLiteral("Taxa");
    k[3].tipo = TipoColuna::Real;
    k[3].membro = &ComOpcionais::taxa;
    Tabela<ComOpcionais> t(k);
    EXPECT_EQ(t.colunas(), 2);

    t.definir({{QStringLiteral("antigo"), {}, {}, c(10000)}, {QStringLiteral("antigo 2"), {}, {}, c(20000)}});
    ASSERT_EQ(t.colunas(), 2);
    // Column indexes count only the columns shown: with k[1] and k[2] hidden, index 1 is k[3], and
    // both its title and its values must follow.
    EXPECT_EQ(t.coluna(1).titulo, QStringLiteral("Taxa"));
    EXPECT_EQ(t.texto(1, 1), QStringLiteral("2"));
    EXPECT_EQ(t.numero(1, 1), c(20000));

    // One filled cell of either column brings both.
    t.definir({{QStringLiteral("antigo"), {}, {}, c(10000)}, {QStringLiteral("novo"), {}, c(15000), c(20000)}});
    ASSERT_EQ(t.colunas(), 4);
    EXPECT_EQ(t.coluna(1).titulo, QStringLiteral("Código novo"));
    EXPECT_EQ(t.texto(0, 2), QString());
    EXPECT_EQ(t.numero(0, 2), std::nullopt);
    EXPECT_EQ(t.texto(1, 2), QStringLiteral("R$ 1,50"));
    EXPECT_EQ(t.numero(1, 3), c(20000));
    // Only the second row fills this cell, so the sum is its 1.50; the empty cell neither adds to
    // it nor voids it.
    EXPECT_EQ(somaDaColuna(t, 2), c(15000));
    EXPECT_EQ(somaDaColuna(t, 1), std::nullopt);

    // This time only the code is filled, and the money column still shows along with it. Emptying
    // the table hides both again.
    t.definir({{QStringLiteral("novo"), QStringLiteral("410"), {}, {}}});
    EXPECT_EQ(t.colunas(), 4);
    t.esvaziar();
    EXPECT_EQ(t.colunas(), 2);
}

TEST(TabelaGrade, CadaColunaOrdenaPeloQueMostra)
{
    struct Nota {
        QString numero, emissao, codigo;
    };
    std::vector<Coluna<Nota>> k(3);
    k[0].membro = &Nota::numero;
    k[0].ordem = OrdemColuna::Numero;
    k[1].membro = &Nota::emissao;
    k[1].ordem = OrdemColuna::Data;
    k[2].membro = &Nota::codigo;
    Tabela<Nota> t(k);
    t.definir({{"999999999", "01/01/2020", "10"},
               {"992346", "01/10/2014 08:00:00", "9"},
               {"97388", "02/03/2017", "010"},
               {"", "", ""},
               {"5", "01/10/2014 07:59:59", "A"}});
    // Returns row indexes in sorted order. The sort is stable, so rows whose keys don't compare as
    // less keep their table order.
    auto ordem = [&](int coluna) {
        std::vector<int> linhas{0, 1, 2, 3, 4};
        std::stable_sort(linhas.begin(), linhas.end(), [&](int a, int b) {
            const QVariant x = chaveDeOrdem(t, a, coluna), y = chaveDeOrdem(t, b, coluna);
            return QVariant::compare(x, y) == QPartialOrdering::Less;
        });
        return linhas;
    };
    // Numbers as numbers and dates as dates, empty cells first; codes stay text.
    EXPECT_EQ(ordem(0), (std::vector<int>{3, 4, 2, 1, 0}));
    // Rows 4 and 1 share a day and differ by one second, so the time is part of the key. As text,
    // 01/01/2020 would come before both.
    EXPECT_EQ(ordem(1), (std::vector<int>{3, 4, 1, 2, 0}));
    // Text order puts "10" before "9" and keeps the leading zero of "010" significant.
    EXPECT_EQ(ordem(2), (std::vector<int>{3, 2, 0, 1, 4}));
}

TEST(TabelaGrade, BuscaSemAcentosNemMaiusculas)
{
    const struct {
        const char* texto;
        const char* procurado;
        bool acha;
    } casos[] = {
        {"SERVIÇO TÉCNICO", "tecnico", true},
        {"servico tecnico", "TÉCNICO", true},
        {"SA\xCC\x83O JOA\xCC\x83O", "são joão", true},   // accents written decomposed
        {"AÇÚCAR", "acucar", true},
        {"PARAFUSO", "porca", false},
    };
    // Both sides go through textoDeBusca, since either the text or the search may carry accents or
    // capitals.
    for (const auto& c : casos)
        EXPECT_EQ(textoDeBusca(QString::fromUtf8(c.texto)).contains(textoDeBusca(QString::fromUtf8(c.procurado))), c.acha)
            << c.texto << " / " << c.procurado;
}
