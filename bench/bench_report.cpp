// Lays out and writes a 40-page banded report (an invoice-like page frame with many item rows)
// and prints how long each stage takes. Not a test: the figures are for reading.
#include "report/Barcode128.h"
#include "report/ImageRenderer.h"
#include "report/Label.h"
#include "report/Memo.h"
#include "report/PageNumberField.h"
#include "report/PdfExporter.h"
#include "report/Report.h"
#include "report/Shape.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace report;

namespace {

// Last record number that still yields a row: record 2410 prints and 2411 reports the end. Every
// fifth row gets the long description, so 482 of the 2410 do.
constexpr int kItems = 2410;

// Returns the concrete type rather than a base component, so a call can be chained with a setter
// of that type, such as setCaption or setKind.
template <class T>
T* place(Band* band, const char* name, double x, double y, double w, double h)
{
    T* c = band->add<T>(QString::fromLatin1(name));
    c->setBounds(x, y, w, h);
    return c;
}

// The data callback writes the record number into current and the row's before-print callback
// reads it. Both hold it by reference, so the caller's variable has to outlive every layout of
// this report.
void buildReport(Report& report, int& current)
{
    report.setMarginsMm(7, 7, 7, 7);
    report.documentInfo().title = QStringLiteral("Relatório de itens");
    report.documentInfo().creator = QStringLiteral("bench_report");

    Band* header = report.addBand(BandKind::Header, "cabecalho", 180);
    place<Shape>(header, "caixa", 0, 0, 740, 117);
    auto* name = place<Memo>(header, "emitente", 8, 18, 258, 32);
    name->setFont("Times New Roman", 11, true);
    name->setText("EMPRESA DE TESTE DE DESEMPENHO LTDA");
    auto* code = place<Barcode128>(header, "codigo", 520, 5, 132, 40);
    code->setAlignment(TextAlign::Center);
    code->setData("35170608530528000184550000000154301000154300");
    auto* page = place<PageNumberField>(header, "fl", 365, 82, 37, 16);
    page->setPrefix("FL. ");
    auto* last = place<PageNumberField>(header, "ultima", 402, 82, 24, 16);
    last->setKind(PageNumberKind::PageCount);
    last->setPrefix("/");
    place<Label>(header, "chave", 436, 61, 300, 14)->setCaption("3517 0608 5305 2800 0184 5500 0000 0154 3010 0015 4300");

    Band* titles = report.addBand(BandKind::ColumnHeader, "colunas", 31);
    place<Shape>(titles, "faixa", 1, 13, 737, 17)->setBrushColor(QColor(0xDD, 0xDD, 0xDD));
    // The same x positions appear in the item row below, so the column lines of titles and rows
    // meet. The row adds 0 and 739 for its outer edges; move a column in both lists.
    for (int x : {56, 243, 282, 307, 330, 359, 404, 455, 508, 554, 609, 650, 690})
        place<Shape>(titles, "divisor", x, 12, 1, 19)->setKind(ShapeKind::VerticalLine);
    place<Label>(titles, "t", 0, 0, 300, 10)->setCaption("DADOS DO PRODUTO / SERVIÇOS");

    SubDetail* items = report.addSubDetail("itens");
    items->setDataRecord([&current](int n, bool& eof) {
        eof = n > kItems;
        current = n;
    });
    Band* row = items->addBand("linha", 12);
    row->setAutoStretch(true);
    auto* description = place<Memo>(row, "descricao", 58, 0, 163, 12);
    description->setFont("Arial", 8);
    description->setAutoStretch(true);
    auto* value = place<Label>(row, "valor", 455, 0, 52, 12);
    value->setFont("Arial", 8);
    value->setAlignment(TextAlign::Right);
    for (int x : {0, 56, 243, 282, 307, 330, 359, 404, 455, 508, 554, 609, 650, 690, 739}) {
        auto* rule = place<Shape>(row, "v", x, 0, 1, 12);
        rule->setKind(ShapeKind::VerticalLine);
        // A row can grow past its 12 units when the description wraps. A rule of fixed height
        // would then leave gaps in the column lines.
        rule->setAnchor(Anchor::StretchWithBand);
    }
    // Sits on the last unit of a 12-high row (11 + 1) and is anchored to move, since in a taller
    // row a fixed line would cut through the text.
    auto* under = place<Shape>(row, "h", 0, 11, 740, 1);
    under->setKind(ShapeKind::HorizontalLine);
    under->setAnchor(Anchor::MoveWithBand);
    // Fills the row from the current record: record 5 gets the long text and "15,00", record 7
    // gets "PRODUTO 7" and "21,00".
    row->setBeforePrint([&current, description, value](BandEvent&) {
        description->setText(current % 5 == 0 ? QStringLiteral("PRODUTO %1 COM DESCRIÇÃO LONGA QUE OCUPA DUAS LINHAS").arg(current)
                                              : QStringLiteral("PRODUTO %1").arg(current));
        value->setCaption(QStringLiteral("%1,00").arg(current * 3));
    });

    Band* footer = report.addBand(BandKind::Footer, "rodape", 40);
    footer->setAlignToBottom(true);
    place<Label>(footer, "r", 0, 20, 300, 14)->setCaption("RODAPÉ");
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QGuiApplication is constructed, because that is when Qt picks its platform
    // plugin; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("bench.pdf");

    // Times are in milliseconds. The huge start value makes the first run always replace it, and
    // keeping the lowest of three runs damps noise from the machine.
    double bestLayout = 1e9, bestPdf = 1e9, bestPng = 1e9;
    int pages = 0;
    for (int run = 0; run < 3; ++run) {
        // Declared before the report so that it is destroyed after it, as the report's callbacks
        // refer to it. Building happens before the timer starts and is not counted.
        int current = 0;
        Report report;
        buildReport(report, current);
        QElapsedTimer t;
        t.start();
        const PreparedReport& prepared = report.prepare();
        bestLayout = std::min(bestLayout, t.nsecsElapsed() / 1e6);
        pages = prepared.pageCount();
        t.restart();
        PdfExporter::write(prepared, pdf);
        bestPdf = std::min(bestPdf, t.nsecsElapsed() / 1e6);
        t.restart();
        // Only the first page is rendered, which is why this figure is printed without a per-page
        // division.
        const QImage image = ImageRenderer::render(prepared, 0);
        bestPng = std::min(bestPng, t.nsecsElapsed() / 1e6);
    }
    std::printf("report of %d item rows: %d pages\n", kItems, pages);
    std::printf("layout (events, measuring, pagination): %8.1f ms  (%.2f ms/page)\n", bestLayout, bestLayout / pages);
    std::printf("PDF writing:                            %8.1f ms  (%.2f ms/page), %lld bytes\n", bestPdf,
                bestPdf / pages, static_cast<long long>(QFileInfo(pdf).size()));
    std::printf("one page to an image (96 dpi):          %8.1f ms\n", bestPng);
    // An optional argument keeps a copy of the PDF for a look.
    if (argc > 1)
        QFile::copy(pdf, QString::fromLocal8Bit(argv[1]));
    return 0;
}
