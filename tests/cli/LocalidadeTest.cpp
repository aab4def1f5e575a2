/*
 * Runs the same commands over the same folder under the C locale and then under locales that write
 * a decimal comma, and demands identical bytes. The C run comes first and its results are kept as
 * the reference for the later ones. Each locale also writes a workbook; after the loop one Python
 * script compares these part by part, searches them for numbers with a comma, and adds up the
 * items of the pt_BR one.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "support/ExecucaoCli.h"
#include "support/LoteFixture.h"
#include "support/Localidades.h"

// The user's locale may write numbers with a decimal comma: no file the tool writes may follow it.
TEST(Localidade, EveryOutputIsTheSameBytesUnderACommaLocale)
{
    LEITOR_REQUIRE_SAMPLES();
    REQUIRE_CLI();
    // A program that asks for a locale that is not installed stays in C, so without this the test
    // would pass having compared C with itself.
    if (!testsupport::localidadeInstalada("pt_BR.UTF-8"))
        GTEST_SKIP() << "locale pt_BR.UTF-8 not installed (scripts/setup.sh generates it)";
    // The order matters: C must be first to fill emC, and pt_BR second because the script opens
    // its second argument.
    QStringList localidades = {QStringLiteral("C"), QStringLiteral("pt_BR.UTF-8")};
    if (testsupport::localidadeInstalada("de_DE.UTF-8"))
        localidades << QStringLiteral("de_DE.UTF-8");

    testsupport::PastaDoMes mes;
    const QStringList comandos = {QStringLiteral("json"), QStringLiteral("itens"), QStringLiteral("resumo"),
                                  QStringLiteral("conferir"), QStringLiteral("cabecalho")};
    QStringList planilhas;
    std::vector<testsupport::ExecucaoCli> emC;
    for (const QString& localidade : localidades) {
        // LC_ALL overrides LANG and the separate LC_ variables, so settings inherited from the
        // test's own environment cannot win.
        const QStringList ambiente = {QStringLiteral("LANG=") + localidade, QStringLiteral("LC_ALL=") + localidade};
        for (int c = 0; c < comandos.size(); ++c) {
            const testsupport::ExecucaoCli r = testsupport::executarCli({comandos[c], mes.raiz()}, ambiente);
            // Rules out two empty outputs passing as equal. It also stops the test before emC
            // could be indexed out of step with comandos.
            ASSERT_FALSE(r.saida.isEmpty()) << comandos[c].toStdString() << ' ' << r.erros.constData();
            if (localidade == QLatin1String("C")) {
                emC.push_back(r);
                continue;
            }
            EXPECT_EQ(r.saida, emC[static_cast<std::size_t>(c)].saida) << comandos[c].toStdString() << " under " << localidade.toStdString();
            EXPECT_EQ(r.erros, emC[static_cast<std::size_t>(c)].erros) << comandos[c].toStdString() << " under " << localidade.toStdString();
        }
        planilhas << mes.dir.path() + QLatin1Char('/') + localidade + QStringLiteral(".xlsx");
        testsupport::executarCli({QStringLiteral("planilha"), mes.raiz(), QStringLiteral("-o"), planilhas.back()}, ambiente);
    }

    // Every part of the workbooks but the creation time, byte for byte; no number with a comma;
    // and the one written under pt_BR read back by a spreadsheet reader with numbers as numbers.
    const char* script = R"PY(
import re, sys, zipfile, openpyxl
partes = [dict((n, z.read(n)) for n in z.namelist() if n != "docProps/core.xml")
          for z in (zipfile.ZipFile(p) for p in sys.argv[1:])]
print("iguais" if all(p == partes[0] for p in partes) else
      "diferentes: " + " ".join(sorted(n for p in partes[1:] for n in p if p.get(n) != partes[0].get(n))))
virgulas = [n for p in partes for n, b in p.items() if re.search(rb"<v>[^<]*,", b)]
print("virgulas:", " ".join(sorted(set(virgulas))) or "nenhuma")
itens = openpyxl.load_workbook(sys.argv[2])["Itens"]
s = [c.value for c in itens[1]].index("Subtotal") + 1
num = lambda v: "num" if isinstance(v, (int, float)) else type(v).__name__
print(num(itens.cell(2, s).value), round(sum(itens.cell(r, s).value for r in range(2, itens.max_row + 1)), 2))
)PY";
    const testsupport::ExecucaoCli py = testsupport::executarPython(script, planilhas);
    const QStringList linhas = QString::fromUtf8(py.saida).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One line each for the comparison, the commas and the sum; a script that stopped early gives
    // fewer.
    ASSERT_EQ(linhas.size(), 3) << py.erros.constData();
    EXPECT_EQ(linhas[0], QStringLiteral("iguais"));
    EXPECT_EQ(linhas[1], QStringLiteral("virgulas: nenhuma"));
    // The three invoices' product totals: 513,60 + 84.471,40 + 18.794,12.
    EXPECT_EQ(linhas[2], QStringLiteral("num 103779.12"));
}
