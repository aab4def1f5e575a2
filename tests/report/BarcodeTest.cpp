#include "ReportTestSupport.h"
#include "support/Programas.h"

#include "report/Barcode128.h"
#include "report/BandLayout.h"
#include "report/ImageRenderer.h"
#include "report/Report.h"

#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

using namespace report;

namespace {

const char* const kKey = "35170608530528000184550000000154301000154300";
// A key whose issuer has an alphanumeric CNPJ.
const char* const kKeyWithLetters = "35261112ABC34501DE35550010000043211000043218";

class BarcodeDecoding : public testing::TestWithParam<const char*> {};

} // namespace

// The rendered symbol, read back by an independent decoder, gives the text again.
TEST_P(BarcodeDecoding, ZbarReadsTheDigitsBack)
{
    if (!testsupport::temPrograma("zbarimg"))
        GTEST_SKIP() << "zbarimg (zbar-tools) not installed";
    const QString digits = QString::fromLatin1(GetParam());
    Report report;
    report.setMarginsMm(7, 7, 7, 7);
    auto* code = report.addBand(BandKind::Header, "chave", 60)->add<Barcode128>("codigo");
    code->setBounds(520, 5, 132, 40);
    code->setAlignment(TextAlign::Center);
    code->setData(digits);

    QTemporaryDir dir;
    const QString png = dir.filePath("codigo.png");
    ASSERT_TRUE(ImageRenderer::savePng(report.prepare(), 0, png, 1.0));
    const auto out = testsupport::executarPrograma("zbarimg", {"--quiet", "--raw", png});
    ASSERT_TRUE(out.has_value()) << "zbarimg found no barcode";
    EXPECT_EQ(out->trimmed(), digits);
}

INSTANTIATE_TEST_SUITE_P(Keys, BarcodeDecoding,
                         testing::Values(kKey, kKeyWithLetters, "0000", "12345", "9", "ABC", "A1234", "1A2B3C"));

// The symbol is the shortest one Code 128 allows for the text, counted in symbols from the
// start code to the check symbol; digits in even runs stay in subset C.
TEST(Barcode128, ShortestSymbol)
{
    struct Case { const char* text; size_t symbols; };
    const Case cases[] = {
        {kKey, 24},            // start C, 22 pairs, check
        {kKeyWithLetters, 31}, // C 3526 1112, B ABC34501DE, C for the last 26 digits
        {"12345", 6},          // start C, 12 34, code B, 5
        {"9", 3},              // start B, 9
        {"ABC", 5},
        {"A1234", 6},          // start B, A, code C, 12 34
        {"1A2B3C", 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Barcode128::symbolValues(QString::fromLatin1(c.text)).size(), c.symbols) << c.text;

    const std::vector<int> digits = Barcode128::symbolValues(QString::fromLatin1(kKey));
    EXPECT_EQ(digits.front(), 105);
    EXPECT_TRUE(std::all_of(digits.begin() + 1, digits.end() - 1, [](int v) { return v < 100; }));
}

TEST(Barcode128, WidthFollowsTheContentAroundTheDesignCentre)
{
    Barcode128 code("c");
    code.setBounds(520, 5, 132, 40);
    code.setAlignment(TextAlign::Center);
    code.setData(QString::fromLatin1(kKey));
    // Start, 22 pairs, check and stop: 24 symbols of 11 modules and a stop of 13.
    ASSERT_EQ(Barcode128::modulePattern(code.data()).size(), 24 * 11 + 13);
    const double width = 277 + 2 * mmToPx(1);
    EXPECT_DOUBLE_EQ(code.contentWidth(), width);
    const QRectF box = code.measuredBounds();
    EXPECT_DOUBLE_EQ(box.width(), width);
    EXPECT_DOUBLE_EQ(box.center().x(), 520 + 66);
    EXPECT_DOUBLE_EQ(box.height(), 40);
}

// A symbol longer than the room it has narrows its modules; one that fits keeps them whole.
TEST(Barcode128, MaximumWidthNarrowsOnlyLongerSymbols)
{
    Barcode128 code("c");
    code.setBounds(520, 5, 132, 40);
    code.setAlignment(TextAlign::Center);
    code.setMaxWidth(307);
    code.setData(QString::fromLatin1(kKey));
    EXPECT_DOUBLE_EQ(code.effectiveModuleWidth(), 1);
    EXPECT_DOUBLE_EQ(code.contentWidth(), 277 + 2 * mmToPx(1));
    code.setData(QString::fromLatin1(kKeyWithLetters));
    EXPECT_LT(code.effectiveModuleWidth(), 1);
    EXPECT_DOUBLE_EQ(code.contentWidth(), 307);
    EXPECT_DOUBLE_EQ(code.measuredBounds().center().x(), 520 + 66);

    // With quiet zones of at least ten modules: the all-digit key still fits whole (its 1 mm
    // zones become 10 px); the key with letters narrows further so its zones hold ten modules.
    code.setMinQuietModules(10);
    code.setData(QString::fromLatin1(kKey));
    EXPECT_DOUBLE_EQ(code.effectiveModuleWidth(), 1);
    EXPECT_DOUBLE_EQ(code.contentWidth(), 277 + 2 * 10);
    code.setData(QString::fromLatin1(kKeyWithLetters));
    const double modulo = code.effectiveModuleWidth();
    EXPECT_DOUBLE_EQ(modulo, 307.0 / (354 + 20));
    EXPECT_DOUBLE_EQ(code.quietZonePx(modulo), 10 * modulo);
    EXPECT_DOUBLE_EQ(code.contentWidth(), 307);
}

TEST(Barcode128, RejectsAnythingButPrintableAscii)
{
    Barcode128 code("c");
    EXPECT_THROW(code.setData(QStringLiteral("١٢")), std::exception); // Arabic-Indic digits
    EXPECT_THROW(code.setData(QStringLiteral("ÇÃO")), std::exception);
    EXPECT_THROW(code.setData(QStringLiteral("35\n17")), std::exception);
    code.setData(QStringLiteral("NFe3517"));
    EXPECT_EQ(code.data(), QStringLiteral("NFe3517"));
}
