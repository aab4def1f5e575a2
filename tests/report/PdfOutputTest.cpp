/*
 * Exports small reports to real PDF files and checks them from outside, with the poppler
 * command-line tools and a qpdf structure check, and then checks how export fails when the output
 * cannot be written. The success and failure cases build the same report through one helper, so
 * page counts and texts are known in advance. Tests that need a poppler tool skip themselves when
 * it is not installed. The last test changes process-wide limits and has to put them back before
 * it asserts on the result.
 */
#include "ReportTestSupport.h"
#include "support/Programas.h"
#include "support/TextoDoSistema.h"

#include "report/Label.h"
#include "report/PageNumberField.h"
#include "report/Report.h"
#include "util/Errors.h"

#include <sys/resource.h>

#include <csignal>

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;

namespace {

// Header with "FL. n" and "/m" fields over three pages of detail bands 400 pixels high.
void buildThreePages(Report& report)
{
    // The header takes 20 and each detail 400, so an A4 page at 96 dpi (about 1123 high) holds two
    // details: 20 + 800 = 820 fits, a third would reach 1220. Five details therefore fall 2 + 2 +
    // 1 over three pages.
    Band* header = report.addBand(BandKind::Header, "cabecalho", 20);
    auto* page = header->add<PageNumberField>("pagina", PageNumberKind::CurrentPage, "FL. ");
    page->setBounds(365, 2, 37, 16);
    page->setAlignment(TextAlign::Right);
    auto* last = header->add<PageNumberField>("ultima", PageNumberKind::PageCount, "/");
    // Starts at 402, where the right-aligned field before it ends (365 + 37), so the two read as
    // one, such as "FL. 2/3".
    last->setBounds(402, 2, 24, 16);
    for (int i = 1; i <= 5; ++i)
        report.addBand(BandKind::Detail, QStringLiteral("d%1").arg(i), 400)
            ->add<Label>("l", QStringLiteral("BLOCO %1").arg(i))
            ->setBounds(0, 0, 200, 14);
}

} // namespace

TEST(PdfOutput, PageNumberFieldsShowEachPageAndTheLast)
{
    if (!testsupport::temPrograma("pdftotext"))
        GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath("paginas.pdf");
    Report report;
    buildThreePages(report);
    report.exportPdf(pdf);
    EXPECT_EQ(testsupport::problemasQpdf(pdf), QString());
    ASSERT_EQ(report.prepared().pageCount(), 3);

    // Each page is extracted alone; text from the whole file would not show which page carries
    // which number.
    for (int p = 1; p <= 3; ++p) {
        const auto text = testsupport::executarPrograma("pdftotext", {"-f", QString::number(p), "-l", QString::number(p), pdf, "-"});
        ASSERT_TRUE(text.has_value());
        EXPECT_TRUE(text->contains(QStringLiteral("FL. %1").arg(p))) << text->toStdString();
        EXPECT_TRUE(text->contains("/3")) << text->toStdString();
    }
}

TEST(PdfOutput, DocumentInformationIsWritten)
{
    if (!testsupport::temPrograma("pdfinfo"))
        GTEST_SKIP() << "pdfinfo (poppler-utils) not installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath("info.pdf");
    Report report;
    buildThreePages(report);
    DocumentInfo& info = report.documentInfo();
    info.title = QStringLiteral("DANFE - Nota fiscal nº 000.001.234");
    info.keywords = QStringLiteral("Número:000.001.234; Data de emissão: 31/12/2017; Valor total: 1.234,56");
    info.author = QStringLiteral("Motor de relatórios 1.0");
    info.subject = QStringLiteral("Documento auxiliar");
    info.creator = QStringLiteral("Leitor de EAN");
    report.exportPdf(pdf);
    EXPECT_EQ(testsupport::problemasQpdf(pdf), QString());

    const auto out = testsupport::executarPrograma("pdfinfo", {"-enc", "UTF-8", pdf});
    ASSERT_TRUE(out.has_value());
    // Matching the name with its colon keeps "Pages" apart from "Page size". Only that prefix is
    // cut, so colons inside the keywords survive. A missing entry gives an empty string, which
    // fails the comparison.
    const auto field = [&](const QString& name) {
        for (const QString& line : out->split('\n'))
            if (line.startsWith(name + ':'))
                return line.mid(name.size() + 1).trimmed();
        return QString();
    };
    EXPECT_EQ(field("Title"), info.title);
    EXPECT_EQ(field("Keywords"), info.keywords);
    EXPECT_EQ(field("Author"), info.author);
    EXPECT_EQ(field("Subject"), info.subject);
    EXPECT_EQ(field("Creator"), info.creator);
    EXPECT_EQ(field("Pages"), "3");
    EXPECT_TRUE(field("Page size").contains("A4")) << field("Page size").toStdString();
}

TEST(PdfOutput, AnUnwritableFileIsAnError)
{
    Report report;
    buildThreePages(report);
    EXPECT_THROW(report.exportPdf("/nonexistent-folder/x.pdf"), std::exception);
}

TEST(PdfOutput, AFullDiskIsReportedWithItsReason)
{
    // The pages themselves: the device takes nothing.
    {
        Report report;
        buildThreePages(report);
        try {
            // On Linux this device opens normally and refuses every write with ENOSPC, so the
            // error arises while writing, not on opening.
            report.exportPdf(QStringLiteral("/dev/full"));
            ADD_FAILURE() << "no error";
        } catch (const util::Exception& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("No space left on device"))) << qPrintable(e.message());
        }
    }
    // A file that may not grow past its first kilobytes: the write fails with the system's reason.
    QTemporaryDir dir;
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when a write passes the limit; ignored, the write fails
    // with EFBIG instead.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = saved;
    // Only the soft limit drops; the hard limit stays, so an unprivileged process can raise it
    // again.
    limit.rlim_cur = 3000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    // Kept outside the try so it can be checked once the limit is restored; it stays empty, and
    // the check fails, if nothing is thrown.
    QString message;
    try {
        Report report;
        buildThreePages(report);
        report.exportPdf(dir.filePath(QStringLiteral("x.pdf")));
    } catch (const util::Exception& e) {
        message = e.message();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Restored after the limit, so no write meets the low limit with the default action back in
    // force.
    std::signal(SIGXFSZ, handler);
    EXPECT_TRUE(message.contains(testsupport::textoDoSistema(EFBIG))) << qPrintable(message);
}
