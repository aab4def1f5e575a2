/*
 * Checks the CSV text of two in-memory tables: a line of column titles, then one line per record,
 * with semicolons between the values as displayed. Both exports write through the same stream.
 */
#include <gtest/gtest.h>

#include <QTextStream>

#include "app/dados/ExportarCsv.h"
#include "app/dados/TabelasJanela.h"

TEST(ExportarCsv, TitulosDaGradeETextosExibidos)
{
    auto cfop = criarCdsCfop();
    cfop->Append();
    cfop->FieldByName(QStringLiteral("cfop")).SetAsString(QStringLiteral("5102"));
    cfop->FieldByName(QStringLiteral("totalprod")).SetAsFloat(1234.5);
    cfop->Post();
    QString texto;
    QTextStream s(&texto);
    escreverCsv(*cfop, colunasCfop(), s);
    s.flush();
    // The six fields never set come out empty, not as "R$ 0,00".
    EXPECT_EQ(texto, QStringLiteral("CFOP;Total Produtos;Valor do IPI;Valor do Frete;Valor do Seguro;Valor de Outros;"
                                    "Valor Icms Sibst.;Total\n5102;R$ 1.234,50;;;;;;\n"));

    auto prod = criarCdsProd();
    prod->Append();
    prod->FieldByName(QStringLiteral("descricao")).SetAsString(QStringLiteral("caixa; 12 \"un\""));
    prod->Post();
    // The stream still writes to this string, so the first export is cleared before the startsWith
    // check.
    texto.clear();
    escreverCsv(*prod, colunasProd(*prod), s);
    s.flush();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Codigo;EAN;Descricao;NCM;CFOP;UN;Quantidade;Valor Unitario;")));
    // A value holding the separator and quotes is wrapped in quotes, with its inner ones doubled.
    EXPECT_TRUE(texto.contains(QStringLiteral(";\"caixa; 12 \"\"un\"\"\";"))) << texto.toStdString();
}
