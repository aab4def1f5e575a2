/*
 * Checks the CSV export, first as whole tables and then cell by cell. A table is filled through
 * definir() and escreverCsv writes its column titles and displayed texts, separated by semicolons,
 * while celulaCsv decides the quoting and the formula guard from the text and the column's kind.
 */
#include <gtest/gtest.h>

#include <QTextStream>

#include "dados/ExportarCsv.h"
#include "dados/TabelasJanela.h"

TEST(ExportarCsv, TitulosDaGradeETextosExibidos)
{
    auto cfop = criarCdsCfop();
    LinhaResumo l;
    l.chave = QStringLiteral("5102");
    // Raw values count ten-thousandths, so 12345000 is 1.234,50.
    l.totalprod = Currency::fromRaw(12345000);
    cfop->definir({l});
    QString texto;
    QTextStream s(&texto);
    escreverCsv(*cfop, s);
    s.flush();
    EXPECT_EQ(texto, QStringLiteral("CFOP;Total Produtos;Valor do IPI;Valor do Frete;Valor do Seguro;Valor de Outros;"
                                    "Valor Icms Sibst.;Total\n5102;R$ 1.234,50;R$ 0,00;R$ 0,00;R$ 0,00;R$ 0,00;R$ 0,00;R$ 0,00\n"));

    auto prod = criarCdsProd();
    ItemGrade i;
    i.descricao = QStringLiteral("caixa; 12 \"un\"");
    prod->definir({i});
    // The stream keeps writing to this same string, so the first table has to go before the
    // startsWith check.
    texto.clear();
    escreverCsv(*prod, s);
    s.flush();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Codigo;EAN;Descricao;NCM;CFOP;UN;Quantidade;Valor Unitario;")));
    EXPECT_TRUE(texto.contains(QStringLiteral(";\"caixa; 12 \"\"un\"\"\";"))) << texto.toStdString();
}

// A spreadsheet opening the CSV would run a text that starts a formula; the program's own
// numbers (negative ones too) must still read as numbers.
TEST(ExportarCsv, TextoQueComecariaFormulaVaiComoTexto)
{
    struct Caso {
        const char* texto;
        TipoColuna tipo;
        const char* celula;
    };
    // The apostrophe depends on the first character alone, so an equals sign inside the text
    // changes nothing. Quotes are a separate step, added when the cell holds a quote, a semicolon
    // or a carriage return: "@SUM(1)" gets the apostrophe without them. A minus sign in a Real or
    // Moeda column stays as it is.
    const Caso casos[] = {
        {"=HYPERLINK(\"http://x\";\"clique\")", TipoColuna::Texto, "\"'=HYPERLINK(\"\"http://x\"\";\"\"clique\"\")\""},
        {"+cmd|' /C calc'!A0", TipoColuna::Texto, "'+cmd|' /C calc'!A0"},
        {"@SUM(1)", TipoColuna::Texto, "'@SUM(1)"},
        {"-2+3", TipoColuna::Texto, "'-2+3"},
        {"\tA1", TipoColuna::Texto, "'\tA1"},
        {"\r=1", TipoColuna::Texto, "\"'\r=1\""},
        {"caixa = 12 un", TipoColuna::Texto, "caixa = 12 un"},
        {"", TipoColuna::Texto, ""},
        {"-1,50", TipoColuna::Real, "-1,50"},
        {"-R$ 3,00", TipoColuna::Moeda, "-R$ 3,00"},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(celulaCsv(QString::fromUtf8(k.texto), k.tipo), QString::fromUtf8(k.celula)) << k.texto;

    // Through a table: each cell takes its column's kind.
    auto cfop = criarCdsCfop();
    LinhaResumo l;
    l.chave = QStringLiteral("-2+3");
    l.totalprod = Currency::fromRaw(-30000);
    cfop->definir({l});
    QString texto;
    QTextStream s(&texto);
    escreverCsv(*cfop, s);
    s.flush();
    // The leading line break anchors the match to the start of a row, so nothing stands before the
    // apostrophe.
    EXPECT_TRUE(texto.contains(QStringLiteral("\n'-2+3;-R$ 3,00;R$ 0,00;")))
        << texto.toStdString();
}
