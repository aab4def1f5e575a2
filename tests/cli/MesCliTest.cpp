/*
 * Runs the command-line program over a month of invoices that MesParaAssinar lays out on disk, and
 * checks its exit status, standard output and error output. The month mixes invoices that count
 * with damaged, truncated, cancelled, denied and test-environment ones, so each command must show
 * what it leaves out and why. The sample and CLI guards stand before anything else in a test, and
 * each test builds its own month, so no files are shared between tests.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>

#include "support/ExecucaoCli.h"
#include "support/Localidades.h"
#include "support/MesParaAssinar.h"

using testsupport::MesParaAssinar;

namespace {

// Output is decoded as UTF-8 so that accented messages compare equal to the literals, whatever
// locale the tests run under.
QString texto(const QByteArray& b) { return QString::fromUtf8(b); }

// The paths keep the order of the names, so the list can be appended straight to a command's
// arguments.
QStringList amostras(std::initializer_list<const char*> nomes)
{
    QStringList r;
    for (const char* n : nomes)
        r << testsupport::samplePath(QString::fromLatin1(n));
    return r;
}

} // namespace

TEST(MesCli, ResumoSumsTheCountedInvoicesAndNamesEveryOtherFile)
{
    LEITOR_REQUIRE_SAMPLES();
    REQUIRE_CLI();
    MesParaAssinar mes;
    const testsupport::ExecucaoCli r = testsupport::executarCli({QStringLiteral("resumo"), mes.raiz()});
    // The expected sums are not written out: the same command over just the two samples that count
    // gives the reference. Equal output then proves that the other files of the month added
    // nothing.
    const testsupport::ExecucaoCli validas =
        testsupport::executarCli(QStringList{QStringLiteral("resumo")} + amostras({testsupport::NotaA, testsupport::NotaC}));
    // The reference run has to succeed by itself, or two equally wrong outputs could match.
    EXPECT_EQ(validas.status, 0) << validas.erros.constData();
    EXPECT_EQ(texto(r.saida), texto(validas.saida));
    // Status 1 comes together with complete sums: a bad file is reported but does not stop the
    // rest of the batch.
    EXPECT_EQ(r.status, 1);
    const QString erros = texto(r.erros);
    // Each fragment starts at a slash, which leaves out the directory the month was written to,
    // and some stop before a detail that is not checked, such as the column where the truncated
    // XML ends.
    for (const char* esperado :
         {"/danificada.xml: O CST do item 32 não é um número: 'XX'. A nota ficou fora dos resumos.",
          "/truncada.xml: o XML termina antes do fim (linha 1, coluna ",
          "/b/nota2.xml: aviso: Cancelada (135 - Evento registrado e vinculado a NF-e), fora das somas",
          "/cancelada.xml: aviso: Cancelada (", "/denegada.xml: aviso: Denegada (302 - Uso Denegado",
          "/homologacao.xml: aviso: Homologação (sem valor fiscal), fora das somas",
          "/a/nota1-sem-protocolo.xml: aviso: chave de acesso ",
          "/eventos/sem-nota.xml: aviso: Cancelamento (110111) da NF-e 35180803102452000172550010000999991000000017: a nota não está no lote"})
        EXPECT_TRUE(erros.contains(QString::fromUtf8(esperado))) << esperado << "\n" << erros.toStdString();
    EXPECT_FALSE(erros.contains(QStringLiteral("ignorado"))) << erros.toStdString();
}

TEST(MesCli, EveryCommandSaysTheSameStandingAndTheCorrection)
{
    LEITOR_REQUIRE_SAMPLES();
    REQUIRE_CLI();
    MesParaAssinar mes;
    const QString cabecalho = texto(testsupport::executarCli({QStringLiteral("cabecalho"), mes.raiz()}).saida);
    // One search spans three consecutive lines, which ties the cancellation to the key of invoice
    // B. Separate searches could be satisfied by the other cancelled invoice of the month.
    EXPECT_TRUE(cabecalho.contains(QStringLiteral("Chave de acesso: ") + mes.chaveB + QStringLiteral("\nModelo: NF-e\n"
                                                                                                 "Situação: Cancelada (135 - ")))
        << cabecalho.toStdString();
    EXPECT_TRUE(cabecalho.contains(QStringLiteral("Carta de correção (2ª, 20/08/2018 10:00:00): Onde se le volume 1, leia-se volume 2")))
        << cabecalho.toStdString();

    // json goes file by file, and still applies the event files of the whole batch.
    const QString json = texto(testsupport::executarCli({QStringLiteral("json"), mes.raiz()}).saida);
    // The closing quote makes the match end with the path, as it stands in the JSON string.
    const qsizetype nota2 = json.indexOf(QStringLiteral("/b/nota2.xml\""));
    ASSERT_GE(nota2, 0);
    // The slice runs from this path to the next "arquivo" key, so a cancellation found in it
    // belongs to nota2.xml and not to a later file.
    const QString daNota2 = json.mid(nota2, json.indexOf(QStringLiteral("\"arquivo\""), nota2) - nota2);
    EXPECT_TRUE(daNota2.contains(QStringLiteral("\"Cancelamento\": {"))) << daNota2.right(600).toStdString();
    EXPECT_TRUE(json.contains(QStringLiteral("\"xCorrecao\": \"Onde se le volume 1, leia-se volume 2\"")));

    const QString itens = texto(testsupport::executarCli({QStringLiteral("itens"), mes.raiz()}).saida);
    // The semicolons on both sides make this match whole cells: the model and, right after it, the
    // standing.
    EXPECT_TRUE(itens.contains(QStringLiteral(";NF-e;Homologação (sem valor fiscal);"))) << itens.left(2000).toStdString();

    const testsupport::ExecucaoCli conferir = testsupport::executarCli({QStringLiteral("conferir"), mes.raiz()});
    EXPECT_EQ(conferir.status, 1);
    EXPECT_TRUE(texto(conferir.saida).contains(QStringLiteral("nota cancelada: fica fora das somas")));
    EXPECT_TRUE(texto(conferir.saida).contains(QStringLiteral("a nota não está no lote")));
}

// The month's workbook, written on a Brazilian desktop and read by a spreadsheet reader: the
// summaries end with the same totals the CSV gives, as numbers, and "Notas" says which invoices
// are out of the sums.
TEST(MesCli, WorkbookUnderPtBrHoldsTheSameSums)
{
    LEITOR_REQUIRE_SAMPLES();
    REQUIRE_CLI();
    // Without this locale the program could fall back to another number format, and the test would
    // pass without having tried the decimal comma.
    if (!testsupport::localidadeInstalada("pt_BR.UTF-8"))
        GTEST_SKIP() << "pt_BR.UTF-8 not installed (scripts/setup.sh generates it)";
    MesParaAssinar mes;
    const QString xlsx = mes.dir.path() + QStringLiteral("/mes.xlsx");
    // LC_ALL overrides LANG and the other LC_ variables, so a setting inherited from the test
    // machine cannot win.
    const QStringList ptBR{QStringLiteral("LANG=pt_BR.UTF-8"), QStringLiteral("LC_ALL=pt_BR.UTF-8")};
    const testsupport::ExecucaoCli r =
        testsupport::executarCli({QStringLiteral("planilha"), mes.raiz(), QStringLiteral("-o"), xlsx}, ptBR);
    EXPECT_EQ(r.status, 1);   // the truncated file and the invoice that cannot be summed
    const QString csv = texto(testsupport::executarCli({QStringLiteral("resumo"), mes.raiz()}, ptBR).saida);
    // Columns of "Notas" are found by title and its rows are sorted, so neither order matters. A
    // total stored as text would stop the script at the "%.2f" format; fewer lines then come out
    // and the size check shows Python's error.
    const testsupport::ExecucaoCli py = testsupport::executarPython(R"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
for aba in ("Resumo por alíquota", "Resumo por CFOP"):
    ws = wb[aba]
    total = [r for r in ws.iter_rows(values_only=True) if r[0] == "Total"][0]
    print(aba, type(total[-1]).__name__, "%.2f" % total[-1])
notas = wb["Notas"]
heads = [c.value for c in notas[1]]
print(sorted((r[heads.index("Arquivo")].split("/")[-1], r[heads.index("Nas somas")]) for r in notas.iter_rows(min_row=2, values_only=True)))
print("|".join(wb.sheetnames))
)PY", {xlsx});
    const QStringList linhas = texto(py.saida).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 4) << py.erros.constData();
    // The CSV's total of each summary, "R$ 1.234,56", as the number the workbook holds.
    QStringList totais;
    // The grouping dots go before the comma becomes a dot: "1.234,56" turns into "1234,56" and
    // then "1234.56". The other order would erase the decimal point too.
    for (const QString& l : csv.split(QLatin1Char('\n')))
        if (l.startsWith(QStringLiteral("Total;")))
            totais << l.section(QLatin1Char(';'), -1).remove(QStringLiteral("R$ ")).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    ASSERT_EQ(totais.size(), 2) << csv.toStdString();
    EXPECT_EQ(linhas[0], QStringLiteral("Resumo por alíquota float ") + totais[0]);
    EXPECT_EQ(linhas[1], QStringLiteral("Resumo por CFOP float ") + totais[1]);
    // The truncated file has no row here, while danificada.xml, which was read but cannot be
    // summed, is listed with 'não'.
    EXPECT_EQ(linhas[2], QStringLiteral("[('cancelada.xml', 'não'), ('danificada.xml', 'não'), ('denegada.xml', 'não'), "
                                        "('homologacao.xml', 'não'), ('nota1.xml', 'sim'), ('nota2.xml', 'não'), "
                                        "('nota3.xml', 'sim')]"));
    EXPECT_TRUE(linhas[3].endsWith(QStringLiteral("|Conferência|Ocorrências"))) << linhas[3].toStdString();
}
