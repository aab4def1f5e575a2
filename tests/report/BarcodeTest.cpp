#include "ReportTestSupport.h"

#include "report/Barcode128C.h"
#include "report/BandLayout.h"
#include "report/ImageRenderer.h"
#include "report/Report.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;
using reporttest::haveTool;
using reporttest::runTool;

namespace {

const char* const kKey = "35170608530528000184550000000154301000154300";

class BarcodeDecoding : public testing::TestWithParam<const char*> {};

} // namespace

// The rendered symbol, read back by an independent decoder, gives the digits again.
TEST_P(BarcodeDecoding, ZbarReadsTheDigitsBack)
{
    if (!haveTool("zbarimg"))
        GTEST_SKIP() << "zbarimg (zbar-tools) not installed";
    const QString digits = QString::fromLatin1(GetParam());
    Report report;
    report.setMarginsMm(7, 7, 7, 7);
    auto* code = report.addBand(BandKind::Header, "chave", 60)->add<Barcode128C>("codigo");
    code->setBounds(520, 5, 132, 40);
    code->setAlignment(TextAlign::Center);
    code->setData(digits);

    QTemporaryDir dir;
    const QString png = dir.filePath("codigo.png");
    ASSERT_TRUE(ImageRenderer::savePng(report.prepare(), 0, png, 1.0));
    const auto out = runTool("zbarimg", {"--quiet", "--raw", png});
    ASSERT_TRUE(out.has_value()) << "zbarimg found no barcode";
    EXPECT_EQ(out->trimmed(), digits);
}

INSTANTIATE_TEST_SUITE_P(Keys, BarcodeDecoding, testing::Values(kKey, "0000", "12345", "9"));

TEST(Barcode128C, WidthFollowsTheContentAroundTheDesignCentre)
{
    Barcode128C code("c");
    code.setBounds(520, 5, 132, 40);
    code.setAlignment(TextAlign::Center);
    code.setData(QString::fromLatin1(kKey));
    // Start, 22 pairs, check and stop: 24 symbols of 11 modules and a stop of 13.
    ASSERT_EQ(Barcode128C::modulePattern(code.data()).size(), 24 * 11 + 13);
    const double width = 277 + 2 * mmToPx(1);
    EXPECT_DOUBLE_EQ(code.contentWidth(), width);
    const QRectF box = code.measuredBounds();
    EXPECT_DOUBLE_EQ(box.width(), width);
    EXPECT_DOUBLE_EQ(box.center().x(), 520 + 66);
    EXPECT_DOUBLE_EQ(box.height(), 40);
}

TEST(Barcode128C, RejectsAnythingButDigits)
{
    Barcode128C code("c");
    EXPECT_THROW(code.setData("NFe3517"), std::exception);
    EXPECT_THROW(code.setData(QStringLiteral("١٢")), std::exception); // Arabic-Indic digits
}
