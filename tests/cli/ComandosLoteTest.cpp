#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "support/ExecucaoCli.h"
#include "support/LoteFixture.h"

namespace {

struct Execucao {
    int status = -1;
    QString saida;
    QString erros;
};

Execucao executar(const QStringList& argumentos)
{
    const testsupport::ExecucaoCli r = testsupport::executarCli(argumentos);
    return {r.status, QString::fromUtf8(r.saida), QString::fromUtf8(r.erros)};
}

QStringList linhas(const QString& texto) { return texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

#define REQUIRE_CLI_E_AMOSTRAS()                                                               \
    do {                                                                                       \
        LEITOR_REQUIRE_SAMPLES();                                                              \
        if (!QFileInfo::exists(testsupport::caminhoCli()))              \
            GTEST_SKIP() << "leitor-ean-cli not built";                                        \
    } while (0)

} // namespace

TEST(ComandosLote, MonthFolderGivesOneItemTableAndReportsEachProblemOnce)
{
    REQUIRE_CLI_E_AMOSTRAS();
    testsupport::PastaDoMes mes;
    const QString r = mes.raiz();
    const Execucao itens = executar({QStringLiteral("itens"), r});
    // The refused archive entry fails the run; everything else is still read.
    EXPECT_EQ(itens.status, 1);
    const QStringList tabela = linhas(itens.saida);
    ASSERT_EQ(tabela.size(), 1 + 3 + 4 + 4) << itens.saida.toStdString();
    EXPECT_TRUE(tabela[0].startsWith(QStringLiteral("Arquivo;Chave;Número;Emitente;Emissão;Codigo;EAN;")));
    EXPECT_TRUE(tabela[1].startsWith(r + QStringLiteral("/a/b/nota2.xml;42210775277525000178550030000266631762885493;")));
    EXPECT_TRUE(tabela[11].startsWith(r + QStringLiteral("/notas.zip/c/nota3.xml;")));

    const QStringList erros = linhas(itens.erros);
    const QStringList esperadas = {
        r + QStringLiteral("/evento.xml: ignorado: evento da NF-e (procEventoNFe), não é uma NF-e"),
        r + QStringLiteral("/leia-me.txt: ignorado: não é um arquivo XML"),
        r + QStringLiteral("/outro.xml: ignorado: XML sem NF-e (raiz clientes)"),
        r + QStringLiteral("/copia.xml: aviso: chave de acesso 35180803102452000172550010000476051695511860 repetida (já lida em ")
            + r + QStringLiteral("/a/nota1.xml); usada uma vez"),
        r + QStringLiteral("/notas.zip/../x.xml: entrada recusada: o nome sai da pasta do arquivo ZIP"),
    };
    EXPECT_EQ(erros, esperadas);

    // Only the folder of sound invoices: a clean run, and the summaries over both invoices.
    const Execucao resumo = executar({QStringLiteral("resumo"), r + QStringLiteral("/a")});
    EXPECT_EQ(resumo.status, 0) << resumo.erros.toStdString();
    EXPECT_TRUE(resumo.erros.isEmpty()) << resumo.erros.toStdString();
    EXPECT_TRUE(resumo.saida.startsWith(QStringLiteral("Aliquota;Total Produtos;"))) << resumo.saida.toStdString();
}

TEST(ComandosLote, HeaderBlockPerInvoiceAndNothingReadFails)
{
    REQUIRE_CLI_E_AMOSTRAS();
    testsupport::PastaDoMes mes;
    const QString a = mes.raiz() + QStringLiteral("/a/nota1.xml");
    const Execucao uma = executar({QStringLiteral("cabecalho"), a});
    const Execucao duas = executar({QStringLiteral("cabecalho"), a, mes.raiz() + QStringLiteral("/notas.zip")});
    EXPECT_EQ(uma.status, 0);
    EXPECT_EQ(linhas(uma.saida).size(), 6);
    EXPECT_EQ(duas.status, 1);   // the archive's refused entry
    EXPECT_TRUE(duas.saida.startsWith(uma.saida + QLatin1Char('\n'))) << duas.saida.toStdString();
    EXPECT_EQ(linhas(duas.saida).size(), 12);

    const Execucao nada = executar({QStringLiteral("itens"), mes.raiz() + QStringLiteral("/outro.xml")});
    EXPECT_EQ(nada.status, 1);
    EXPECT_TRUE(nada.saida.isEmpty());
    EXPECT_TRUE(nada.erros.endsWith(QStringLiteral("Nenhuma NF-e foi lida.\n"))) << nada.erros.toStdString();

    // An empty folder: json still prints a valid (empty) list, but says nothing was read.
    const QString vazia = mes.dir.path() + QStringLiteral("/vazia");
    ASSERT_TRUE(QDir().mkpath(vazia));
    const Execucao json = executar({QStringLiteral("json"), vazia});
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.saida.trimmed(), QStringLiteral("[]"));
    EXPECT_EQ(json.erros, QStringLiteral("Nenhuma NF-e foi lida.\n"));
}

TEST(ComandosLote, WorkbookReadsBackWithNumbersDatesAndFrozenTitles)
{
    REQUIRE_CLI_E_AMOSTRAS();
    testsupport::PastaDoMes mes;
    const QString xlsx = mes.dir.path() + QStringLiteral("/mes.xlsx");
    const Execucao r = executar({QStringLiteral("planilha"), mes.raiz(), QStringLiteral("-o"), xlsx});
    EXPECT_EQ(r.status, 1);   // the refused entry; the workbook is written all the same
    ASSERT_TRUE(QFileInfo::exists(xlsx)) << r.erros.toStdString();
    EXPECT_EQ(QDir(mes.dir.path()).entryList(QDir::Hidden | QDir::Files), QStringList{"mes.xlsx"});

    // Read back by a real spreadsheet reader: what a person opening the file would get.
    const char* script = R"PY(
import sys, datetime, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print("|".join(wb.sheetnames))
for ws in wb.worksheets:
    print(ws.title, ws.max_row, ws.freeze_panes, ws.auto_filter.ref)
notas = wb["Notas"]
print(notas["C1"].value, type(notas["C2"].value).__name__, isinstance(notas["E2"].value, datetime.datetime),
      type(notas["M2"].value).__name__, notas["M2"].number_format)
itens = wb["Itens"]
heads = [c.value for c in itens[1]]
q = heads.index("Quantidade") + 1
s = heads.index("Subtotal") + 1
num = lambda v: "num" if isinstance(v, (int, float)) else type(v).__name__
print(num(itens.cell(2, q).value), num(itens.cell(2, s).value), itens.cell(2, s).number_format,
      round(sum(itens.cell(r, s).value for r in range(2, itens.max_row + 1)), 2))
)PY";
    // Debian's interpreter, which the python3-openpyxl package serves (another python3 may come
    // first on the path).
    const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                 : QStringLiteral("python3");
    QProcess py;
    py.start(python, {QStringLiteral("-c"), QString::fromUtf8(script), xlsx});
    ASSERT_TRUE(py.waitForFinished(60000));
    const QStringList saida = linhas(QString::fromUtf8(py.readAllStandardOutput()));
    ASSERT_EQ(saida.size(), 9) << py.readAllStandardError().constData();
    // What was not read is said in the workbook itself.
    EXPECT_EQ(saida[0], QStringLiteral("Notas|Itens|Resumo por alíquota|Resumo por CFOP|Conferência|Ocorrências"));
    EXPECT_TRUE(saida[1].startsWith(QStringLiteral("Notas 4 A2 A1:"))) << saida[1].toStdString();
    EXPECT_TRUE(saida[2].startsWith(QStringLiteral("Itens 12 A2 A1:"))) << saida[2].toStdString();
    EXPECT_TRUE(saida[3].startsWith(QStringLiteral("Resumo por alíquota "))) << saida[3].toStdString();
    EXPECT_TRUE(saida[5].startsWith(QStringLiteral("Conferência "))) << saida[5].toStdString();
    EXPECT_TRUE(saida[6].startsWith(QStringLiteral("Ocorrências "))) << saida[6].toStdString();
    EXPECT_EQ(saida[7], QStringLiteral("Número int True float \"R$ \"#,##0.00"));
    // The items add up to the three invoices' product totals: 513,60 + 84.471,40 + 18.794,12.
    EXPECT_EQ(saida[8], QStringLiteral("num num \"R$ \"#,##0.00 103779.12"));
}
