#include "ReportTestSupport.h"

#include "report/BandLayout.h"
#include "report/Memo.h"
#include "report/Report.h"
#include "report/Shape.h"
#include "report/TextMeasurer.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

struct MemoCase {
    const char* text;
    bool stretch;
    double heightInLines; // the memo's design height, in lines of its font
    int shownLines;
    double bandLines; // band height after growth, in lines (design band: memo height + 2)
};

class MemoGrowth : public testing::TestWithParam<MemoCase> {};

} // namespace

// A memo at the top of a band 2 pixels taller than the memo: it grows by whole lines and keeps
// that 2-pixel gap; without auto stretch it shows only the lines that fit whole.
TEST_P(MemoGrowth, ShowsWholeLines)
{
    const MemoCase c = GetParam();
    Band band(BandKind::Detail, "b", 0);
    band.setAutoStretch(true);
    auto* memo = band.add<Memo>("m");
    memo->setFont("Courier New", 9);
    const double lh = memo->lineHeight();
    memo->setBounds(8, 0, 400, c.heightInLines * lh);
    band.setHeight(memo->height() + 2);
    memo->setAutoStretch(c.stretch);
    memo->setText(QString::fromUtf8(c.text));

    EXPECT_EQ(memo->visibleLineCount(), c.shownLines);
    const BandLayout layout = BandLayout::measure(band);
    EXPECT_DOUBLE_EQ(layout.height, c.bandLines * lh + 2);

    PageContent page;
    memo->render(layout.controls.at(0).box, page);
    // An empty memo paints nothing.
    EXPECT_EQ(page.texts(1, 1).size(), *c.text ? c.shownLines : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, MemoGrowth,
                         testing::Values(MemoCase{"uma", true, 1, 1, 1},                  //
                                         MemoCase{"uma\r\nduas\r\ntrês", true, 1, 3, 3},  //
                                         MemoCase{"uma\nduas\ntrês\nquatro", false, 2.5, 2, 2.5},
                                         MemoCase{"", true, 1, 1, 1},                     //
                                         MemoCase{"uma\nduas", true, 3, 2, 3}));

TEST(Memo, WrapsAtWordsToFitItsWidth)
{
    Memo memo("m");
    memo.setFont("Arial", 8);
    memo.setBounds(0, 0, 120, 10);
    memo.setText("CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES DO DOCUMENTO FISCAL ELETRÔNICO "
                 "COM UMA PALAVRAMUITOLONGAQUENAOCABEEMUMALINHASODELARGURA");
    const QStringList lines = memo.brokenLines();
    ASSERT_GT(lines.size(), 3);
    QString joined;
    for (const QString& line : lines) {
        EXPECT_LE(TextMeasurer::width(memo.font(), line), 120.0) << line.toStdString();
        joined += line;
    }
    EXPECT_EQ(joined.remove(' '), memo.text().remove(' '));
}

TEST(Memo, AHugeTextIsCutToWhatAPageCanShowBeforeMeasuring)
{
    // A 1 MB field used to be measured whole, word by word; only a page of it can ever show.
    const QString palavra = QStringLiteral("NOME ");
    const QString enorme = palavra.repeated(200000);
    Memo memo("m");
    memo.setFont("Arial", 8);
    memo.setBounds(0, 0, 300, 10);
    memo.setText(enorme);
    const QStringList lines = memo.brokenLines();
    const qsizetype pagina = (qsizetype(TextMeasurer::MaxPageSidePx / memo.lineHeight()) + 1) * 301;
    qsizetype mostrados = 0;
    for (const QString& line : lines) {
        EXPECT_LE(TextMeasurer::width(memo.font(), line), 300.0);
        mostrados += line.size() + 1;
    }
    EXPECT_LE(mostrados, pagina + lines.size());
    // What is shown is the start of the text, and far more than any box of a page holds.
    EXPECT_TRUE(enorme.startsWith(lines.first()));
    EXPECT_GT(lines.size() * memo.lineHeight(), double(TextMeasurer::MaxPageSidePx));

    // One long line (a label's caption) is measured and painted only as far as a page is wide.
    const QString linha(1000000, QLatin1Char('W'));
    EXPECT_EQ(TextMeasurer::shownLine(linha).size(), TextMeasurer::MaxPageSidePx);
    EXPECT_EQ(TextMeasurer::width(memo.font(), linha),
              TextMeasurer::width(memo.font(), linha.left(TextMeasurer::MaxPageSidePx)));
}

TEST(Memo, AnchoredControlsFollowTheGrowingBand)
{
    Band band(BandKind::Detail, "linha", 12);
    band.setAutoStretch(true);
    auto* memo = band.add<Memo>("m");
    memo->setFont("Arial", 8);
    memo->setBounds(0, 0, 100, 12);
    memo->setAutoStretch(true);
    memo->setText("a\nb\nc");
    auto* rule = band.add<Shape>("vertical", ShapeKind::VerticalLine);
    rule->setBounds(120, 0, 1, 12);
    rule->setAnchor(Anchor::StretchWithBand);
    auto* under = band.add<Shape>("baixo", ShapeKind::HorizontalLine);
    under->setBounds(0, 11, 740, 1);
    under->setAnchor(Anchor::MoveWithBand);

    const BandLayout layout = BandLayout::measure(band);
    const double h = 3 * memo->lineHeight();
    ASSERT_EQ(layout.height, h);
    EXPECT_EQ(layout.controls.at(1).box, QRectF(120, 0, 1, h));
    EXPECT_EQ(layout.controls.at(2).box, QRectF(0, h - 1, 740, 1));
}
