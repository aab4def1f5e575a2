#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "support/ExecucaoCli.h"
#include "support/Fixtures.h"

// The 2026 taxes as the commands print them, for hand-made invoices: a normal-regime one
// (full and reduced taxation, IS, an item not taxed), a Simples Nacional one and a debit note.

namespace {

QByteArray saidaDe(const QStringList& argumentos)
{
    const testsupport::ExecucaoCli r = testsupport::executarCli(argumentos);
    EXPECT_EQ(r.status, 0) << r.erros.constData();
    return r.saida;
}

QString fixture(const char* nome) { return testsupport::fixturePath(QString::fromLatin1(nome)); }


} // namespace

// The item table gains its eight columns at the end, empty where an item has no such group;
// the Simples Nacional item shows only its values.
TEST(ReformaTributaria, ColunasDosItens)
{
    REQUIRE_CLI();
    const QStringList linhas = QString::fromUtf8(saidaDe({QStringLiteral("itens"), fixture("reforma-2026-normal.xml"),
                                                          fixture("reforma-2026-simples-gtribsn.xml")}))
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const char* esperado[] = {
        "CST IBS/CBS;cClassTrib;Base IBS/CBS;Aliq. IBS UF;Valor IBS;Aliq. CBS;Valor CBS;Valor IS",
        "000;000001;R$ 100,00;0,1;R$ 0,10;0,9;R$ 0,90;R$ 10,00",
        "200;200034;R$ 100,00;0,1;R$ 0,06;0,9;R$ 0,54;",
        "410;410001;;;;;;",
        "000;000001;;;R$ 0,12;;R$ 1,08;",
    };
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_TRUE(linhas[0].contains(QStringLiteral(";Outros;Frete;CST IBS/CBS;")));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(linhas[i].section(QLatin1Char(';'), -8), QString::fromUtf8(esperado[i])) << i;
}

// Both sums gain IBS and CBS (the total stays without them), and a third summary groups the
// items by CST and cClassTrib; together they add up to the invoice's own totals.
TEST(ReformaTributaria, ResumosComIBSECBS)
{
    REQUIRE_CLI();
    EXPECT_EQ(QString::fromUtf8(saidaDe({QStringLiteral("resumo"), fixture("reforma-2026-normal.xml")})),
              QStringLiteral("Aliquota;Total Produtos;Valor do IPI;Valor do Frete;Valor do Seguro;Valor de Outros;"
                             "Valor Icms Sibst.;Total;Valor IBS;Valor CBS\n"
                             "18;R$ 200,00;R$ 0,00;R$ 0,00;R$ 0,00;R$ 0,00;R$ 0,00;R$ 200,00;R$ 0,16;R$ 1,44\n"
                             "I/N;R$ 50,00;R$ 0,00;R$ 0,00;R$ 0,00;R$ 0,00;R$ 0,00;R$ 50,00;;\n"
                             "Total;R$ 250,00;R$ 0,00;R$ 0,00;R$ 0,00;R$ 0,00;R$ 0,00;R$ 250,00;R$ 0,16;R$ 1,44\n"
                             "\n"
                             "CFOP;Total Produtos;Valor do IPI;Valor do Frete;Valor do Seguro;Valor de Outros;"
                             "Valor Icms Sibst.;Total;Valor IBS;Valor CBS\n"
                             "5102;R$ 250,00;R$ 0,00;R$ 0,00;R$ 0,00;R$ 0,00;R$ 0,00;R$ 250,00;R$ 0,16;R$ 1,44\n"
                             "Total;R$ 250,00;R$ 0,00;R$ 0,00;R$ 0,00;R$ 0,00;R$ 0,00;R$ 250,00;R$ 0,16;R$ 1,44\n"
                             "\n"
                             "CST IBS/CBS;cClassTrib;Base IBS/CBS;Valor IBS;Valor CBS;Valor IS\n"
                             "000;000001;R$ 100,00;R$ 0,10;R$ 0,90;R$ 10,00\n"
                             "200;200034;R$ 100,00;R$ 0,06;R$ 0,54;R$ 0,00\n"
                             "410;410001;R$ 0,00;R$ 0,00;R$ 0,00;R$ 0,00\n"
                             "Total;;R$ 200,00;R$ 0,16;R$ 1,44;R$ 10,00\n"));
}

// The groups under their own names and nesting, only where the invoice has them.
TEST(ReformaTributaria, FormaDoJson)
{
    REQUIRE_CLI();
    const QJsonArray arquivos = QJsonDocument::fromJson(
        saidaDe({QStringLiteral("json"), fixture("reforma-2026-normal.xml"), fixture("impostos-v400.xml")})).array();
    ASSERT_EQ(arquivos.size(), 2);
    const QJsonObject nota = arquivos[0][QLatin1String("documentos")][0].toObject();
    const QJsonArray det = nota[QLatin1String("Det")].toArray();
    const QJsonObject ibscbs = det[0][QLatin1String("Imposto")][QLatin1String("IBSCBS")].toObject();
    EXPECT_EQ(ibscbs[QLatin1String("CST")].toString(), QStringLiteral("000"));
    const QJsonObject g = ibscbs[QLatin1String("gIBSCBS")].toObject();
    EXPECT_EQ(g.keys(), (QStringList{"gCBS", "gIBSMun", "gIBSUF", "vBC", "vIBS"}));
    EXPECT_EQ(g[QLatin1String("gIBSUF")][QLatin1String("gDif")][QLatin1String("vDif")].toDouble(), 0.01);
    EXPECT_FALSE(g[QLatin1String("gIBSMun")].toObject().contains(QLatin1String("gDif")));
    EXPECT_EQ(det[0][QLatin1String("Imposto")][QLatin1String("IS")][QLatin1String("vIS")].toDouble(), 10);
    EXPECT_EQ(det[0][QLatin1String("vItem")].toDouble(), 111);
    EXPECT_FALSE(det[1][QLatin1String("Imposto")].toObject().contains(QLatin1String("IS")));
    EXPECT_FALSE(det[2][QLatin1String("Imposto")][QLatin1String("IBSCBS")].toObject().contains(QLatin1String("gIBSCBS")));
    const QJsonObject total = nota[QLatin1String("Total")].toObject();
    EXPECT_EQ(total.keys(), (QStringList{"IBSCBSTot", "ICMSTot", "ISSQNtot", "ISTot", "retTrib", "vNFTot"}));
    EXPECT_EQ(total[QLatin1String("IBSCBSTot")][QLatin1String("gCBS")][QLatin1String("vCBS")].toDouble(), 1.44);
    EXPECT_EQ(total[QLatin1String("vNFTot")].toDouble(), 261.6);

    const QJsonObject antiga = arquivos[1][QLatin1String("documentos")][0].toObject();
    EXPECT_EQ(antiga[QLatin1String("Total")].toObject().keys(), (QStringList{"ICMSTot", "ISSQNtot", "retTrib"}));
    EXPECT_FALSE(antiga[QLatin1String("Det")][0][QLatin1String("Imposto")].toObject().contains(QLatin1String("IBSCBS")));
}
