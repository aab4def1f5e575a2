/*
 * Checks three things about writing the workbook: the parts don't change with the process's number
 * locale, a library error code becomes a Portuguese reason, and the library's stderr lines are
 * held apart from other output. The locale test builds the tables once, writes them twice through
 * escreverPlanilha and compares the unzipped parts. LC_NUMERIC and stderr belong to the whole
 * process, so the tests that touch them must put them back before they end.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>
#include <map>

#include <xlsxwriter.h>

#include "lote/ArquivoZip.h"
#include "lote/Conferencia.h"
#include "lote/ErrosDaPlanilha.h"
#include "lote/Planilha.h"
#include "lote/TabelasLote.h"
#include "support/LoteFixture.h"
#include "support/Localidades.h"

using namespace lote;

namespace {

// The workbook's parts but its creation time.
std::map<QString, QByteArray> partes(const QString& xlsx)
{
    std::map<QString, QByteArray> r;
    // The loop's range is a member of lerZip's result, which lives until the loop ends, so an
    // entry's bytes can be moved into the map instead of copied.
    for (EntradaZip& e : lerZip(xlsx).entradas)
        if (e.nome != QLatin1String("docProps/core.xml"))
            r[e.nome] = std::move(e.bytes);
    return r;
}

} // namespace

// Code calling the writer may have set a locale with a decimal comma for the whole process.
TEST(Planilha, CellsKeepTheDecimalPointWhateverTheProcessLocale)
{
    LEITOR_REQUIRE_SAMPLES();
    if (!testsupport::localidadeInstalada("pt_BR.UTF-8"))
        GTEST_SKIP() << "locale pt_BR.UTF-8 not installed (scripts/setup.sh generates it)";
    testsupport::PastaDoMes mes;
    const Lote lote = carregarLote({mes.raiz() + QStringLiteral("/a")});
    const TabelasLote tabelas = montarTabelas(lote);
    const QString emC = mes.dir.path() + QStringLiteral("/c.xlsx");
    const QString emPt = mes.dir.path() + QStringLiteral("/pt.xlsx");
    // The reference copy is written before the locale changes.
    ASSERT_EQ(escreverPlanilha(emC, lote, tabelas, {}), QString());

    ASSERT_NE(std::setlocale(LC_NUMERIC, "pt_BR.UTF-8"), nullptr);
    char virgula[16];
    // Formatting 32.9 here proves that the comma was in force just before the second write;
    // without this probe the comparison could pass having tested nothing.
    std::snprintf(virgula, sizeof virgula, "%.1f", 32.9);
    const QString erro = escreverPlanilha(emPt, lote, tabelas, {});
    // The locale goes back before the results are asserted, because a failing ASSERT leaves the
    // function and would hand the comma to later tests.
    std::setlocale(LC_NUMERIC, "C");
    ASSERT_STREQ(virgula, "32,9");   // the C library did take the comma
    ASSERT_EQ(erro, QString());

    const auto c = partes(emC), pt = partes(emPt);
    ASSERT_FALSE(c.empty());
    for (const auto& [nome, bytes] : c)
        EXPECT_EQ(pt.at(nome), bytes) << nome.toStdString();
    // Equal parts would prove little if the sheet held no fractions, so the items sheet must have
    // at least one value such as <v>32.9</v>.
    const QByteArray itens = c.at(QStringLiteral("xl/worksheets/sheet2.xml"));
    EXPECT_TRUE(QString::fromLatin1(itens).contains(QRegularExpression(QStringLiteral("<v>\\d+\\.\\d+</v>"))))
        << "no decimal number in the items sheet";
    EXPECT_FALSE(QString::fromLatin1(itens).contains(QRegularExpression(QStringLiteral("<v>[^<]*,"))));
}

TEST(Planilha, LibraryFailuresInPortugueseWithTheOriginalAfter)
{
    const struct {
        int codigo;
        // What the library printed before returning the code; the text after "System error = "
        // ends up last inside the parentheses, and an empty string adds nothing there.
        const char* impresso;
        const char* motivo;
    } casos[] = {
        {LXW_ERROR_CREATING_XLSX_FILE, "[ERROR] workbook_close(): Error creating 'x.xlsx'. System error = Permission denied\n",
         "sem permissão de acesso (Error creating output xlsx file. Usually a permissions error. Permission denied)"},
        {LXW_ERROR_ZIP_FILE_OPERATION, "[ERROR] workbook_close(): Zip ZIP_ERRNO error while creating xlsx file 'x.xlsx'. "
                                       "System error = File too large\n",
         "o arquivo passou do tamanho permitido (Zip generic error ZIP_ERRNO while creating the xlsx file. File too large)"},
        {LXW_ERROR_ZIP_CLOSE, "", "o arquivo não pôde ser concluído (Unknown zip error when closing xlsx file.)"},
        // A code with no phrase of its own.
        {LXW_ERROR_IMAGE_DIMENSIONS, "", "erro da biblioteca de planilhas (Couldn't read image dimensions or DPI.)"},
    };
    for (const auto& k : casos)
        EXPECT_EQ(motivoDaPlanilha(k.codigo, k.impresso), QString::fromUtf8(k.motivo)) << k.codigo;
}

TEST(Planilha, LibraryLinesAreKeptFromTheStandardErrorAndOthersPassThrough)
{
    // The outer capture starts first and is read after the inner scope closes, so it receives what
    // ErrosRetidos lets through.
    testing::internal::CaptureStderr();
    QByteArray daBiblioteca;
    {
        ErrosRetidos retidos;
        std::fprintf(stderr, "[ERROR][packager.c:123]: Error creating tmpfile\n");
        std::fprintf(stderr, "aviso de outra parte\n");
        std::fprintf(stderr, "[WARNING]: worksheet_write_string(): String exceeds Excel's limit\n");
        daBiblioteca = retidos.terminar();
    }
    const std::string restante = testing::internal::GetCapturedStderr();
    EXPECT_EQ(daBiblioteca, QByteArray("[ERROR][packager.c:123]: Error creating tmpfile\n"
                                       "[WARNING]: worksheet_write_string(): String exceeds Excel's limit\n"));
    EXPECT_EQ(restante, "aviso de outra parte\n");
}
