/*
 * Checks where controls end up: a picture inside its box, a label that sizes itself to its text,
 * and a text tied to a barcode. The first two ask the control for its rectangle directly, while
 * the last goes through BandLayout::measure, because a held control's place depends on its
 * holder's measured box.
 */
#include "report/BandLayout.h"
#include "report/Band.h"
#include "report/Barcode128.h"
#include "report/Image.h"
#include "report/Label.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

struct FitCase {
    ImageFit fit;
    QSize picture;
    QRectF expected; // in a box at 10, 10, 100 x 50
};

class ImageFitting : public testing::TestWithParam<FitCase> {};

} // namespace

TEST_P(ImageFitting, PlacesThePictureInItsBox)
{
    const FitCase c = GetParam();
    Image image("i");
    image.setFit(c.fit);
    image.setPicture(QImage(c.picture, QImage::Format_RGB32));
    EXPECT_EQ(image.targetRect(QRectF(10, 10, 100, 50)), c.expected);
}

// Scale takes the smaller of the two ratios and centres the result: 40 x 40 grows by 50 / 40 to 50
// x 50 and starts at 10 + (100 - 50) / 2 = 35. A 400 x 100 picture shrinks to 100 x 25 and starts
// at 22.5. TopLeft neither scales nor clips, so its rectangle runs past the box.
INSTANTIATE_TEST_SUITE_P(Fits, ImageFitting,
                         testing::Values(FitCase{ImageFit::Scale, {40, 40}, {35, 10, 50, 50}},
                                         FitCase{ImageFit::Scale, {400, 100}, {10, 22.5, 100, 25}},
                                         FitCase{ImageFit::Stretch, {40, 40}, {10, 10, 100, 50}},
                                         FitCase{ImageFit::Center, {40, 20}, {40, 25, 40, 20}},
                                         FitCase{ImageFit::TopLeft, {400, 100}, {10, 10, 400, 100}}));

// Auto size keeps the edge the alignment names: left, centre or right.
TEST(Label, AutoSizeKeepsTheAlignedEdge)
{
    Label label("l", "DANFE");
    label.setFont("Arial", 19, true);
    label.setBounds(276, 6, 150, 20);
    label.setAutoSize(true);
    const double w = label.textWidth();
    ASSERT_GT(w, 40);

    // The design box spans 276 to 426, so its centre is 276 + 75; each alignment holds one of
    // these three points.
    label.setAlignment(TextAlign::Left);
    EXPECT_DOUBLE_EQ(label.measuredBounds().left(), 276);
    label.setAlignment(TextAlign::Center);
    EXPECT_DOUBLE_EQ(label.measuredBounds().center().x(), 276 + 75);
    label.setAlignment(TextAlign::Right);
    EXPECT_DOUBLE_EQ(label.measuredBounds().right(), 426);
    EXPECT_DOUBLE_EQ(label.measuredBounds().width(), w);
    EXPECT_DOUBLE_EQ(label.measuredBounds().height(), label.lineHeight());
}

// A key text held by a centred barcode that auto size widens: it follows the barcode either by
// the barcode's displacement or as a column under it.
TEST(Holder, FollowsTheHolderAsLaidOut)
{
    Band band(BandKind::Header, "b", 117);
    auto* code = band.add<Barcode128>("codigo");
    code->setBounds(520, 5, 132, 40);
    code->setAlignment(TextAlign::Center);
    code->setData("35170608530528000184550000000154301000154300");
    auto* key = band.add<Label>("chave", "3517 0608");
    key->setBounds(436, 61, 300, 14);
    const QRectF bars = code->measuredBounds();

    key->setHolder(code, HoldStyle::Relative);
    // Relative adds the barcode's shift from its design left of 520 to the text's own left and
    // keeps the text's width.
    EXPECT_EQ(BandLayout::measure(band).controls.at(1).box, QRectF(436 + bars.left() - 520, 61, 300, 14));
    key->setHolder(code, HoldStyle::AsColumn);
    // AsColumn takes both left and width from the barcode; top and height remain the text's own.
    EXPECT_EQ(BandLayout::measure(band).controls.at(1).box, QRectF(bars.left(), 61, bars.width(), 14));
}
