/*
 * Runs the tool over folders and ZIP archives that mix sound invoices with files to be ignored,
 * repeated or refused, and checks that one bad entry costs the exit status but not the rest of the
 * output. PastaDoMes builds the month's folder for the first three tests, with raiz() as the input
 * and the surrounding dir as the place for results. Text output is split by linhas() and compared
 * row by row. Workbooks are opened by a Python script with openpyxl, whose printed lines are then
 * compared, so the check does not rest on the code that wrote them.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSet>
#include <QProcess>
#include <QTemporaryDir>

#include "support/ExecucaoCli.h"
#include "support/LoteFixture.h"

namespace {

// Both streams are held as decoded text, since these tests split lines and compare accented
// messages. The status stays -1 until a run fills it in.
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

// Blank lines are dropped, and with them the empty piece after the last line break, so sizes count
// only lines with text.
QStringList linhas(const QString& texto) { return texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

// This has to be a macro: GTEST_SKIP() returns from the function it stands in, so inside a helper
// it would leave the helper and the test would go on. The do/while(0) makes it a single statement.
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
    // One title row plus the items of three invoices gives 12 rows, so index 11 below is the last.
    // The repeated copy.xml invoice adds none.
    ASSERT_EQ(tabela.size(), 1 + 3 + 4 + 4) << itens.saida.toStdString();
    EXPECT_TRUE(tabela[0].startsWith(QStringLiteral("Arquivo;Chave;Número;Emitente;Emissão;Modelo;Situação;Codigo;EAN;")));
    EXPECT_TRUE(tabela[1].startsWith(r + QStringLiteral("/a/b/nota2.xml;42210775277525000178550030000266631762885493;")));
    // An archive entry is named as if the ZIP were a folder, with the entry's own path after it.
    EXPECT_TRUE(tabela[11].startsWith(r + QStringLiteral("/notas.zip/c/nota3.xml;")));

    const QStringList erros = linhas(itens.erros);
    const QStringList esperadas = {
        r + QStringLiteral("/evento.xml: ignorado: evento da NF-e sem o registro da SEFAZ (retEvento): sem efeito"),
        r + QStringLiteral("/leia-me.txt: ignorado: não é um arquivo XML"),
        r + QStringLiteral("/outro.xml: ignorado: XML sem NF-e (raiz clientes)"),
        r + QStringLiteral("/copia.xml: aviso: chave de acesso 35180803102452000172550010000476051695511860 repetida; mantida a cópia de ")
            + r + QStringLiteral("/a/nota1.xml (a primeira lida)"),
        r + QStringLiteral("/notas.zip/../x.xml: entrada recusada: o nome sai da pasta do arquivo ZIP"),
    };
    // Comparing whole lists fixes the order as well as the wording, and fails on any extra or
    // repeated line.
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
    // The blank line between two blocks is not counted by linhas(), which is why two invoices give
    // 16 below and not 17.
    EXPECT_EQ(linhas(uma.saida).size(), 8);
    EXPECT_EQ(duas.status, 1);   // the archive's refused entry
    // The first block must be the same text as in the run with one file, followed by the
    // separating blank line.
    EXPECT_TRUE(duas.saida.startsWith(uma.saida + QLatin1Char('\n'))) << duas.saida.toStdString();
    EXPECT_EQ(linhas(duas.saida).size(), 16);

    const Execucao nada = executar({QStringLiteral("itens"), mes.raiz() + QStringLiteral("/outro.xml")});
    EXPECT_EQ(nada.status, 1);
    EXPECT_TRUE(nada.saida.isEmpty());
    // Only the end is compared here, because the reason for outro.xml comes first; the empty
    // folder below has no file to report, so there the whole text must match.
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
    // The workbook goes beside the folder being read, not into it, so the listing below can demand
    // that it is the only file there. Hidden files are listed too, to catch a temporary file left
    // behind.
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
    // False also when the interpreter cannot be started, not only after the 60 seconds.
    ASSERT_TRUE(py.waitForFinished(60000));
    const QStringList saida = linhas(QString::fromUtf8(py.readAllStandardOutput()));
    // The script prints one line of sheet names, one for each of the 6 sheets, and two about
    // cells: 9. If it stops halfway there are fewer, and its error text is shown.
    ASSERT_EQ(saida.size(), 9) << py.readAllStandardError().constData();
    // What was not read is said in the workbook itself.
    EXPECT_EQ(saida[0], QStringLiteral("Notas|Itens|Resumo por alíquota|Resumo por CFOP|Conferência|Ocorrências"));
    // 4 rows are the title and three invoices; A2 means that row 1 stays in view when scrolling,
    // and the filter starts at the titles. Itens has 12 rows, as in the item table.
    EXPECT_TRUE(saida[1].startsWith(QStringLiteral("Notas 4 A2 A1:"))) << saida[1].toStdString();
    EXPECT_TRUE(saida[2].startsWith(QStringLiteral("Itens 12 A2 A1:"))) << saida[2].toStdString();
    EXPECT_TRUE(saida[3].startsWith(QStringLiteral("Resumo por alíquota "))) << saida[3].toStdString();
    EXPECT_TRUE(saida[5].startsWith(QStringLiteral("Conferência "))) << saida[5].toStdString();
    EXPECT_TRUE(saida[6].startsWith(QStringLiteral("Ocorrências "))) << saida[6].toStdString();
    // The types prove that cells hold real numbers and dates, with the currency sign coming from
    // the cell's format and not from its content.
    EXPECT_EQ(saida[7], QStringLiteral("Número int True float \"R$ \"#,##0.00"));
    // The items add up to the three invoices' product totals: 513,60 + 84.471,40 + 18.794,12.
    EXPECT_EQ(saida[8], QStringLiteral("num num \"R$ \"#,##0.00 103779.12"));
}

// An invoice's texts may be written to run as a formula in whatever spreadsheet opens the output.
TEST(ComandosLote, InvoiceTextsThatStartAFormulaStayTextInEveryCsvAndTheWorkbook)
{
    REQUIRE_CLI_E_AMOSTRAS();
    QTemporaryDir dir;
    QByteArray xml = testsupport::readBytes(testsupport::samplePath(QString::fromLatin1(testsupport::NotaA)));
    // Replaces the text of the first such element and keeps its tags: for <cProd>7</cProd>, i is 0
    // and j is 8, so the one character at 7 is replaced. The value goes in unescaped and must not
    // hold < or &. A failed ASSERT leaves only the lambda, not the test.
    const auto trocar = [&xml](const char* tag, const QByteArray& valor) {
        const QByteArray abre = QByteArray("<") + tag + '>', fecha = QByteArray("</") + tag + '>';
        const qsizetype i = xml.indexOf(abre), j = xml.indexOf(fecha, i);
        ASSERT_TRUE(i >= 0 && j > i) << tag;
        xml.replace(i + abre.size(), j - i - abre.size(), valor);
    };
    trocar("xProd", "=HYPERLINK(\"http://x\";\"clique\")");
    trocar("cProd", "@SUM(1)");
    trocar("cEAN", "+cmd|' /C calc'!A0");
    // The search starts at <emit> because other parties in an invoice have an xNome too. The
    // replaced range begins at the opening tag, so the new text has to bring the tag again.
    const qsizetype emitente = xml.indexOf("<xNome>", xml.indexOf("<emit>"));
    xml.replace(emitente, xml.indexOf("</xNome>", emitente) - emitente, "<xNome>-2+3");
    testsupport::gravarArquivo(dir.path() + QStringLiteral("/a.xml"), xml);
    testsupport::gravarArquivo(dir.path() + QStringLiteral("/b.xml"),
                               testsupport::readBytes(testsupport::samplePath(QString::fromLatin1(testsupport::NotaB))));

    const Execucao itens = executar({QStringLiteral("itens"), dir.path()});
    // value(0) gives an empty string when no row matches, so the checks below fail with a message
    // instead of reading past the end.
    const QString linha = linhas(itens.saida).filter(QStringLiteral("HYPERLINK")).value(0);
    EXPECT_TRUE(linha.contains(QStringLiteral(";'-2+3;"))) << linha.toStdString();   // the issuer, among the invoice's columns
    // An apostrophe goes before the text so that it no longer starts with a formula sign. The
    // description also holds semicolons and quotes, so it is quoted as a CSV field, with the
    // apostrophe inside the quotes and each inner quote doubled.
    EXPECT_TRUE(linha.contains(QStringLiteral(";'@SUM(1);'+cmd|' /C calc'!A0;\"'=HYPERLINK(\"\"http://x\"\";\"\"clique\"\")\";")))
        << linha.toStdString();

    const Execucao conferir = executar({QStringLiteral("conferir"), dir.path()});
    EXPECT_TRUE(conferir.saida.contains(QStringLiteral(";cEAN;8, 12, 13 ou 14 dígitos, ou SEM GTIN;'+cmd|' /C calc'!A0;")))
        << conferir.saida.toStdString();

    // The workbook keeps each as a text cell: no formula anywhere.
    const QString xlsx = dir.path() + QStringLiteral("/x.xlsx");
    executar({QStringLiteral("planilha"), dir.path(), QStringLiteral("-o"), xlsx});
    const char* script = R"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print(sum(1 for ws in wb for row in ws.iter_rows() for c in row if c.data_type == "f"))
itens = wb["Itens"]
d = [c.value for c in itens[1]].index("Descricao") + 1
c = next(itens.cell(r, d) for r in range(2, itens.max_row + 1) if "HYPERLINK" in str(itens.cell(r, d).value))
print(c.data_type, c.value)
)PY";
    const testsupport::ExecucaoCli py = testsupport::executarPython(script, {xlsx});
    // The first line counts formula cells: 0. The second shows a cell of type s, a string, without
    // the apostrophe: in a workbook the cell type already says that it is text.
    EXPECT_EQ(QString::fromUtf8(py.saida), QStringLiteral("0\ns =HYPERLINK(\"http://x\";\"clique\")\n")) << py.erros.constData();
}

// cabecalho, itens and the workbook name every invoice of the samples by the same key.
TEST(ComandosLote, HeaderGivesTheKeyTheOtherOutputsGive)
{
    REQUIRE_CLI_E_AMOSTRAS();
    QTemporaryDir dir;
    const QString amostras = testsupport::samplesDir();
    QStringList doCabecalho;
    // 17 is the length of "Chave de acesso: ", so mid() leaves the key alone. The keys are kept in
    // printed order, repeats included.
    for (const QString& l : linhas(executar({QStringLiteral("cabecalho"), amostras}).saida))
        if (l.startsWith(QStringLiteral("Chave de acesso: ")))
            doCabecalho << l.mid(17);
    const QString xlsx = dir.path() + QStringLiteral("/a.xlsx");
    executar({QStringLiteral("planilha"), amostras, QStringLiteral("-o"), xlsx});
    const char* script = R"PY(
import sys, openpyxl
for r in openpyxl.load_workbook(sys.argv[1])["Notas"].iter_rows(min_row=2, values_only=True):
    print((r[0] or "") + "\t" + (r[1] or ""))
)PY";
    QStringList daPlanilha;
    QSet<QString> notas;   // "file<TAB>key": a file may hold several invoices
    // The script prints a tab even for a row without a key, so such a row is not lost as a blank
    // line and shows up as an empty key in the comparison.
    for (const QString& l : linhas(QString::fromUtf8(testsupport::executarPython(script, {xlsx}).saida))) {
        daPlanilha << l.section(QLatin1Char('\t'), 1);
        notas.insert(l);
    }
    // Two empty lists would be equal, so the comparison means something only once enough keys were
    // read.
    EXPECT_GT(doCabecalho.size(), 40);
    EXPECT_EQ(doCabecalho, daPlanilha);
    // Each row of the item table carries its invoice's key.
    for (const QString& l : linhas(executar({QStringLiteral("itens"), amostras}).saida).mid(1))
        EXPECT_TRUE(notas.contains(l.section(QLatin1Char(';'), 0, 0) + QLatin1Char('\t') + l.section(QLatin1Char(';'), 1, 1)))
            << l.toStdString();
}
