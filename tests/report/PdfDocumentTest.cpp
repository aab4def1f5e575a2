#include "ReportTestSupport.h"
#include "support/Programas.h"

#include "report/ImageRenderer.h"
#include "report/PdfExporter.h"
#include "report/PdfFile.h"
#include "report/TextMeasurer.h"

#include <QFontDatabase>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace report;

namespace {

TextItem text(const QString& line, const QRectF& box, bool clip = false)
{
    TextItem item;
    item.box = box;
    item.lines = {line};
    item.font = TextMeasurer::deviceFont(TextMeasurer::designFont(QStringLiteral("Arial"), 11));
    item.color = Qt::black;
    item.lineHeight = TextMeasurer::lineHeight(item.font);
    item.ascent = TextMeasurer::ascent(item.font);
    item.clip = clip;
    return item;
}

// A number drawn narrower, right-aligned in its box, as a condensed value is stored.
TextItem condensed(const QString& line, const QRectF& box, double scale)
{
    TextItem item = text(line, box);
    item.scale = scale;
    item.align = TextAlign::Right;
    item.widths = {TextMeasurer::width(item.font, line) * scale};
    return item;
}

// A page of every kind of item: texts of many scripts, a clipped text, a condensed number,
// rules, boxes, a picture with a transparent half, bars.
PreparedReport everyKindOfItem()
{
    PreparedReport report;
    report.pageSize = QSizeF(400, 300);
    PageContent page;
    const QStringList texts{
        QStringLiteral("ALÍQUOTAS ICMS ção"),
        QStringLiteral("e\u0301 a\u0300 C\u0327"),
        QStringLiteral("\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC \u041A\u0438\u0440\u0438\u043B\u043B\u0438\u0446\u0430"),
        QStringLiteral("\u05E9\u05DC\u05D5\u05DD abc 12"),
        QStringLiteral("  espaços  "),
        QString(),                                   // an empty line: nothing to draw
        QStringLiteral("x\u00ADy"),                  // a soft hyphen, which shaping leaves out
    };
    for (qsizetype i = 0; i < texts.size(); ++i)
        page.add(text(texts[i], QRectF(4, 2 + i * 16, 220, 15)));
    page.add(text(QStringLiteral("CORTADO NA CAIXA ESTREITA"), QRectF(4, 90, 60, 15), true));
    page.add(condensed(QStringLiteral("12.345.678,9000"), QRectF(4, 130, 60, 15), 0.6));
    page.add(FillItem{QRectF(240, 10, 60, 20), QColor(220, 30, 30)});
    page.add(RectItem{QRectF(240, 40, 60, 30), 2, Qt::black, PenStyle::Solid, true, QColor(30, 30, 220)});
    page.add(RectItem{QRectF(310, 40, 60, 30), 1, Qt::black, PenStyle::Dot, false, QColor()});
    page.add(LineItem{QLineF(240, 80, 380, 80), 3, QColor(0, 128, 0), PenStyle::Solid});
    page.add(FillItem{QRectF(330, 100, 40, 40), QColor(0, 0, 255, 60)});   // translucent, before the picture
    QImage picture(40, 20, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            picture.setPixel(x, y, qRgba(0, 0, 0, 255));
    page.add(ImageItem{QRectF(240, 100, 80, 40), QRectF(240, 100, 80, 40), picture});
    BarsItem bars;
    bars.color = Qt::black;
    for (int i = 0; i < 10; ++i)
        bars.bars.push_back(QRectF(240 + i * 6, 160, 3, 40));
    page.add(bars);
    report.pages.push_back(page);
    return report;
}

double gray(QRgb c) { return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c); }

} // namespace

// The PDF shows what the screen shows: the same page painted by Qt and rendered from the
// file by another program differ only in the smoothing of edges.
TEST(PdfDocument, TheFileShowsWhatTheScreenShows)
{
    if (!testsupport::temPrograma("pdftoppm"))
        GTEST_SKIP() << "pdftoppm (poppler-utils) not installed";
    const PreparedReport report = everyKindOfItem();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("pagina.pdf"));
    PdfExporter::write(report, pdf);
    ASSERT_TRUE(testsupport::executarPrograma("pdftoppm", {"-r", "96", "-png", "-singlefile", pdf, dir.filePath("pdf")}).has_value());
    EXPECT_EQ(testsupport::problemasQpdf(pdf), QString());
    const QImage fromPdf = QImage(dir.filePath("pdf.png")).convertToFormat(QImage::Format_RGB32);
    const QImage fromQt = ImageRenderer::render(report, 0, 1.0);
    ASSERT_EQ(fromPdf.size(), fromQt.size());

    // Compared in blocks of 2 x 2 pixels: the two rasterizers smooth the edges of small
    // text differently, but a misplaced glyph, rule or box shows whole.
    const auto block = [](const QImage& image, int x, int y) {
        return (gray(image.pixel(x, y)) + gray(image.pixel(x + 1, y)) + gray(image.pixel(x, y + 1))
                + gray(image.pixel(x + 1, y + 1))) / 4;
    };
    int inked = 0;
    int different = 0;
    for (int y = 0; y + 1 < fromQt.height(); y += 2)
        for (int x = 0; x + 1 < fromQt.width(); x += 2) {
            const double a = block(fromQt, x, y);
            const double b = block(fromPdf, x, y);
            inked += (a < 160 || b < 160) ? 1 : 0;
            different += std::abs(a - b) > 96 ? 1 : 0;
        }
    ASSERT_GT(inked, 1000);
    EXPECT_LT(different, inked / 50) << different << " of " << inked;
    // Spot checks: the fill, the filled box inside its border, the picture's opaque and
    // transparent halves (not faded by the translucent fill before it), a bar and the gap
    // beside it, outside the clipped text's box.
    const auto at = [&](int x, int y) { return fromPdf.pixel(x, y); };
    EXPECT_GT(qRed(at(270, 20)), 180);
    EXPECT_LT(qGreen(at(270, 20)), 80);
    EXPECT_GT(qBlue(at(270, 55)), 180);
    EXPECT_LT(gray(at(260, 120)), 60);
    EXPECT_GT(gray(at(300, 120)), 200);
    EXPECT_LT(gray(at(241, 180)), 60);
    EXPECT_GT(gray(at(244, 180)), 200);
    for (int x = 66; x < 200; x += 4)
        EXPECT_GT(gray(at(x, 97)), 200) << x;
}

// Every text can be searched and copied: the fonts are embedded as subsets with the
// characters of each glyph.
TEST(PdfDocument, TextOfManyScriptsReadsBack)
{
    if (!testsupport::temPrograma("pdftotext") || !testsupport::temPrograma("pdffonts"))
        GTEST_SKIP() << "pdftotext/pdffonts (poppler-utils) not installed";
    const PreparedReport report = everyKindOfItem();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("pagina.pdf"));
    PdfExporter::write(report, pdf);
    const auto read = testsupport::executarPrograma("pdftotext", {"-raw", pdf, "-"});
    EXPECT_EQ(testsupport::problemasQpdf(pdf), QString());
    ASSERT_TRUE(read.has_value());
    for (const char* expected : {"ALÍQUOTAS ICMS ção", "Ελληνικά Кириллица", "espaços", "abc 12"})
        EXPECT_TRUE(read->contains(QString::fromUtf8(expected))) << expected << "\n" << read->toStdString();
    const auto fonts = testsupport::executarPrograma("pdffonts", {pdf});
    ASSERT_TRUE(fonts.has_value());
    const QStringList lines = fonts->split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(lines.isEmpty());
    for (const QString& line : lines)
        EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("CID TrueType +Identity-H +yes +yes +yes"))))
            << line.toStdString();
}

// A condensed number reads back as one word, as narrow as it was drawn and ending where its
// box ends.
TEST(PdfDocument, CondensedNumberReadsBackWholeAndNarrower)
{
    if (!testsupport::temPrograma("pdftotext"))
        GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    PreparedReport report;
    report.pageSize = QSizeF(400, 300);
    PageContent page;
    const QString number = QStringLiteral("12.345.678,9000");
    const TextItem item = condensed(number, QRectF(100, 50, 60, 15), 0.6);
    page.add(item);
    report.pages.push_back(page);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("pagina.pdf"));
    PdfExporter::write(report, pdf);
    EXPECT_EQ(testsupport::problemasQpdf(pdf), QString());
    const auto read = testsupport::executarPrograma("pdftotext", {"-bbox", pdf, "-"});
    ASSERT_TRUE(read.has_value());
    const QRegularExpression word(QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)"[^>]*>([^<]*)</word>)re"));
    const auto m = word.match(*read);
    ASSERT_TRUE(m.hasMatch()) << read->toStdString();
    EXPECT_EQ(m.captured(3), number);
    // Points to design pixels.
    const double x0 = m.captured(1).toDouble() * 96 / 72;
    const double x1 = m.captured(2).toDouble() * 96 / 72;
    EXPECT_NEAR(x1 - x0, item.widths.front(), 1.5);
    EXPECT_NEAR(x1, 160, 1.5);
}

// A character no installed font has is drawn as a box in its place, is reported, and still
// copies out as itself; the text around it is untouched and the file stays whole.
TEST(PdfDocument, CharacterWithoutFontIsABoxThatCopiesAsItself)
{
    if (!testsupport::temPrograma("pdftotext"))
        GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    const bool semFonte = QFontDatabase::families(QFontDatabase::Devanagari).isEmpty()
        && QFontDatabase::families(QFontDatabase::Malayalam).isEmpty();
    PreparedReport report;
    report.pageSize = QSizeF(400, 300);
    PageContent page;
    const QString name = QStringLiteral("Cliente \u0915\u0941\u092E\u093E\u0930 \u0D12 Silva");
    page.add(text(name, QRectF(4, 20, 300, 15)));
    page.add(text(QString(200, QChar(0x0915)), QRectF(4, 60, 300, 15), true));
    report.pages.push_back(page);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("pagina.pdf"));
    PdfExporter::Notices notices;
    PdfExporter::write(report, pdf, nullptr, &notices);
    EXPECT_EQ(testsupport::problemasQpdf(pdf), QString());
    if (semFonte) {
        EXPECT_EQ(notices.missingCharacters, (QList<char32_t>{0x0915, 0x092E, 0x0930, 0x093E, 0x0941, 0x0D12}));
    }
    const auto read = testsupport::executarPrograma("pdftotext", {"-raw", pdf, "-"});
    ASSERT_TRUE(read.has_value()) << "the file does not open";
    EXPECT_TRUE(read->contains(QStringLiteral("Cliente"))) << read->toStdString();
    EXPECT_TRUE(read->contains(QStringLiteral("Silva"))) << read->toStdString();
    EXPECT_TRUE(read->contains(QStringLiteral("\u0915\u0941\u092E\u093E\u0930"))) << read->toStdString();
    EXPECT_TRUE(read->contains(QStringLiteral("\u0D12"))) << read->toStdString();
}

TEST(PdfDocument, NumbersAreWrittenWholeAndPlain)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},           {-0.0000001, "0"},     {1.5, "1.5"},         {-2.25, "-2.25"},
        {29.453125, "29.453125"}, {1.9999999, "2"}, {1e12, "0"},        {std::numeric_limits<double>::quiet_NaN(), "0"},
    };
    for (const auto& c : cases) {
        QByteArray out;
        PdfFile::number(out, c.value);
        EXPECT_EQ(out, QByteArray(c.text)) << c.value;
    }
}
