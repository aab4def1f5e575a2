#include <gtest/gtest.h>

#include <QTextStream>

#include "dados/ExportarCsv.h"
#include "dados/TabelasJanela.h"

TEST(ExportarCsv, TitulosDaGradeETextosExibidos)
{
    auto cfop = criarCdsCfop();
    LinhaResumo l;
    l.chave = QStringLiteral("5102");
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
    texto.clear();
    escreverCsv(*prod, s);
    s.flush();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Codigo;EAN;Descricao;NCM;CFOP;UN;Quantidade;Valor Unitario;")));
    EXPECT_TRUE(texto.contains(QStringLiteral(";\"caixa; 12 \"\"un\"\"\";"))) << texto.toStdString();
}
