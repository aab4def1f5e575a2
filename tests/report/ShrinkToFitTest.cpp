#include "ReportTestSupport.h"

#include "report/BandLayout.h"
#include "report/Label.h"
#include "report/Memo.h"
#include "report/Report.h"
#include "report/TextFit.h"
#include "report/TextMeasurer.h"

#include <gtest/gtest.h>

using namespace report;
using reporttest::textItems;

namespace {

const double floorPx = ptToPx(5);

struct FitCase {
    const char* text;
    double width;
    bool wrapWords;
    double maxHeight;
    enum { Unchanged, Shrunk, Wrapped, Condensed } expect;
    // Below 1: a number, condensed rather than wrapped past the floor.
    double minimumScale = 1;
};

class TextFitting : public testing::TestWithParam<FitCase> {};

QFont arial8() { return TextMeasurer::designFont("Arial", 8); }

} // namespace

// Whatever happens to the text, every character prints, each line within the box and, when
// the room is limited, the lines within it; a shrunk text takes the largest size that fits.
TEST_P(TextFitting, KeepsEveryCharacterInsideTheBox)
{
    const FitCase c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    FitLimits limits;
    limits.width = c.width;
    limits.maxHeight = c.maxHeight;
    limits.minimumPx = floorPx;
    limits.wrapWords = c.wrapWords;
    limits.minimumScale = c.minimumScale;
    const FittedText fit = fitText(arial8(), text.split('\n'), limits);

    QString joined = fit.lines.join(QString());
    QString original = text;
    joined.remove(' ');
    original.remove(' ').remove('\n');
    EXPECT_EQ(joined, original);
    for (const QString& line : fit.lines)
        EXPECT_LE(TextMeasurer::width(fit.font, line) * fit.scale, c.width + 0.001) << line.toStdString();
    if (c.expect != FitCase::Condensed) {
        EXPECT_EQ(fit.scale, 1);
    }

    const double size = TextMeasurer::sizePx(fit.font);
    switch (c.expect) {
    case FitCase::Unchanged:
        EXPECT_FALSE(fit.changed);
        EXPECT_EQ(fit.font, arial8());
        break;
    case FitCase::Shrunk: {
        EXPECT_TRUE(fit.changed);
        EXPECT_LT(size, 8);
        EXPECT_GE(size, floorPx - 0.001);
        if (c.maxHeight > 0) {
            EXPECT_LE(fit.lines.size() * TextMeasurer::lineHeight(fit.font), c.maxHeight + 0.01);
        }
        // A little larger would no longer fit.
        QFont larger = arial8();
        TextMeasurer::setSizePx(larger, size + 0.2);
        EXPECT_TRUE(fitText(larger, text.split('\n'), limits).changed);
        break;
    }
    case FitCase::Wrapped:
        EXPECT_TRUE(fit.changed);
        EXPECT_NEAR(size, floorPx, 0.001);
        EXPECT_GT(fit.lines.size(), text.split('\n').size());
        break;
    case FitCase::Condensed:
        // Each number on its own line, whole, at the floor, as narrow as needed and no narrower.
        EXPECT_TRUE(fit.changed);
        EXPECT_NEAR(size, floorPx, 0.001);
        EXPECT_EQ(fit.lines, text.split('\n'));
        EXPECT_LT(fit.scale, 1);
        EXPECT_GE(fit.scale, c.minimumScale);
        double widest = 0;
        for (const QString& line : fit.lines)
            widest = std::max(widest, TextMeasurer::width(fit.font, line) * fit.scale);
        EXPECT_NEAR(widest, c.width, 0.01);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFitting,
    testing::Values(FitCase{"1.234,56", 50, false, 0, FitCase::Unchanged},
                    // A value a little too wide for its column: smaller font, one line.
                    FitCase{"1.375.000,00", 38, false, 0, FitCase::Shrunk},
                    // Two quantities of a memo: the wider decides, neither is split.
                    FitCase{"1.250.000,0000\n2.500,0000", 45, true, 0, FitCase::Shrunk},
                    // Too wide even at the floor: wrapped at the floor, nothing lost.
                    FitCase{"999.999.999.999.999,9999", 30, false, 0, FitCase::Wrapped},
                    // Words wrap before they shrink; with a limited height the font shrinks
                    // until the lines fit it.
                    FitCase{"RUA DAS FLORES, 100 - CENTRO - SAO PAULO - SP", 120, true, 40, FitCase::Unchanged},
                    FitCase{"RUA DAS FLORES, 100 - CENTRO - SAO PAULO - SP - CEP 01310-100 - TEL 11 3456-7890", 120,
                            true, 25, FitCase::Shrunk},
                    FitCase{"", 10, false, 0, FitCase::Unchanged},
                    // Numbers: shrunk as any text, then drawn narrower, never split; a memo's two
                    // quantities keep their own lines. Past the narrowest allowed, as any text.
                    FitCase{"1.375.000,00", 42, false, 0, FitCase::Shrunk, 0.5},
                    FitCase{"999.999.999.999.999,9999", 50, false, 0, FitCase::Condensed, 0.5},
                    FitCase{"12.345.678,9000\n1.250.000,0000", 45, true, 0, FitCase::Condensed, 0.5},
                    FitCase{"999.999.999.999.999,9999", 30, false, 0, FitCase::Wrapped, 0.5}));

// A box that must not run over what lies under it: past the floor it keeps the lines it has
// room for, the last ending in an ellipsis, each line inside the box.
TEST(ShrinkToFit, TextTooLongForItsRoomEndsInAnEllipsis)
{
    const QString address = QStringLiteral("RODOVIA BR-116 KM 345 PISTA LATERAL SENTIDO NORTE ACESSO PELA MARGINAL ")
                                .repeated(6);
    for (const double room : {5.0, 25.0}) {
        SCOPED_TRACE(room);
        FitLimits limits;
        limits.width = 120;
        limits.maxHeight = room;
        limits.minimumPx = floorPx;
        limits.wrapWords = true;
        limits.elide = true;
        const FittedText fit = fitText(arial8(), {address}, limits);
        ASSERT_FALSE(fit.lines.isEmpty());
        const double lineHeight = TextMeasurer::lineHeight(fit.font);
        EXPECT_EQ(fit.lines.size(), std::max<qsizetype>(1, static_cast<qsizetype>(room / lineHeight)));
        EXPECT_TRUE(fit.lines.back().endsWith(QChar(0x2026))) << fit.lines.back().toStdString();
        for (const QString& line : fit.lines)
            EXPECT_LE(TextMeasurer::width(fit.font, line), 120.001) << line.toStdString();
        QString shown = fit.lines.join(QString());
        shown.chop(1);
        EXPECT_TRUE(QString(address).remove(' ').startsWith(shown.remove(' ')));
    }
}

// Right-aligned value in a narrow row cell: whole and inside the cell, on the design baseline;
// the value that fits is painted as it always was.
TEST(ShrinkToFit, LabelKeepsItsBaselineAndPrintsAFittingValueAsBefore)
{
    Band band(BandKind::Detail, "linha", 12);
    band.setAutoStretch(true);
    auto* cell = band.add<Label>("valor");
    cell->setFont("Arial", 8);
    cell->setBounds(611, 1, 38, 10);
    cell->setAlignment(TextAlign::Right);
    const double baseline = 1 + TextMeasurer::ascent(cell->font());

    auto render = [&](const QString& caption, bool shrink) {
        cell->setCaption(caption);
        cell->setShrinkToFit(shrink ? floorPx : 0);
        const BandLayout layout = BandLayout::measure(band);
        EXPECT_DOUBLE_EQ(layout.height, 12);
        PageContent page;
        cell->render(layout.controls.at(0).box, page);
        return std::get<TextItem>(page.items().at(0));
    };

    const TextItem before = render("30,00", false);
    const TextItem after = render("30,00", true);
    EXPECT_EQ(after.box, before.box);
    EXPECT_EQ(after.font, before.font);
    EXPECT_EQ(after.lines, before.lines);

    const TextItem big = render("300.000,00", true);
    EXPECT_EQ(big.lines, QStringList{"300.000,00"});
    EXPECT_LE(TextMeasurer::width(big.font, "300.000,00"), 38.001);
    EXPECT_GE(big.box.left(), 611);
    EXPECT_LE(big.box.right(), 649.001);
    EXPECT_NEAR(big.box.top() + big.ascent, baseline, 0.001);
}

// Past the floor a label in a growing row wraps downwards and the row grows; with room above
// (a value under its caption) the lines rise instead and the band keeps its height.
TEST(ShrinkToFit, WrappedLabelGrowsItsRowOrRisesIntoTheRoomAbove)
{
    const QString huge = QStringLiteral("999.999.999.999.999,99");
    for (const double room : {0.0, 20.0}) {
        SCOPED_TRACE(room);
        Band band(BandKind::Detail, "linha", 12);
        band.setAutoStretch(true);
        auto* cell = band.add<Label>("valor", huge);
        cell->setFont("Arial", 8);
        cell->setBounds(0, 20, 30, 10);
        cell->setShrinkToFit(floorPx, room);
        band.setHeight(32);
        const BandLayout layout = BandLayout::measure(band);
        PageContent page;
        cell->render(layout.controls.at(0).box, page);
        const auto& text = std::get<TextItem>(page.items().at(0));
        ASSERT_GT(text.lines.size(), 1);
        EXPECT_EQ(text.lines.join(QString()), huge);
        const double baseline = 20 + TextMeasurer::ascent(cell->font());
        if (room > 0) {
            EXPECT_DOUBLE_EQ(layout.height, 32);
            EXPECT_NEAR(text.box.bottom() - text.lineHeight + text.ascent, baseline, 0.001);
            EXPECT_GE(text.box.top(), 0);
        } else {
            EXPECT_GT(layout.height, 32);
            EXPECT_NEAR(text.box.top() + text.ascent, baseline, 0.001);
            EXPECT_LE(text.box.bottom(), layout.height);
        }
    }
}

// Column titles printed only over a row: when the first row under them does not fit, they
// move to the next page with it.
TEST(Pagination, TitlesKeptWithTheirFirstRowMoveWithIt)
{
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        Report report;
        report.setMarginsMm(7, 7, 7, 7);
        const double room = report.printableArea().height();
        report.addBand(BandKind::Title, "titulo", room - 40)->add<Label>("l", "TÍTULO")->setBounds(0, 0, 200, 14);
        Band* titles = report.addBand(BandKind::ColumnHeader, "colunas", 20);
        titles->add<Label>("l", "COLUNAS")->setBounds(0, 0, 200, 14);
        titles->setKeepWithNext(keep);
        report.addBand(BandKind::Detail, "linha", 30)->add<Label>("l", "LINHA")->setBounds(0, 0, 200, 14);

        const PreparedReport& prepared = report.prepare();
        ASSERT_EQ(prepared.pageCount(), 2);
        EXPECT_EQ(textItems(prepared.pages[0], "COLUNAS").size(), keep ? 0u : 1u);
        EXPECT_EQ(textItems(prepared.pages[0], "TÍTULO").size(), 1u);
        EXPECT_EQ(textItems(prepared.pages[1], "COLUNAS").size(), 1u);
        EXPECT_EQ(textItems(prepared.pages[1], "LINHA").size(), 1u);
    }
}
