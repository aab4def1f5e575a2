/*
 * Pins the edge behaviour of the value types and converters: Currency rounding and saturation, day
 * numbers of dates, integer parsing, and Windows-1252 text. Tables pair inputs with expected
 * results, and the functions expected to throw are called in try blocks, where reaching the line
 * after the call is itself a failure.
 */
#include <gtest/gtest.h>

#include "util/Currency.h"
#include "util/DateTime.h"
#include "util/Errors.h"
#include "util/IntegerText.h"
#include "util/Win1252.h"

TEST(Currency, RoundsHalfToEvenAndSumsExactly)
{
    struct Case { long double in; int64_t raw; };
    // The raw value counts ten-thousandths: 1.23445 is 12344.5 of them and goes to the even 12344,
    // while 1.23455 is 12345.5 and goes to 12346. A value too large for the range stops at the
    // limit.
    const Case cases[] = {
        {1.23445L, 12344}, {1.23455L, 12346}, {0.00005L, 0}, {0.00015L, 2}, {-0.00005L, 0}, {-2.5L, -25000},
        {1234.56L, 12345600}, {1e30L, INT64_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Currency::fromDouble(c.in).raw(), c.raw) << double(c.in);
    // Each 0.1 is held as raw 1000, so ten of them give exactly 10000; in double the sum would
    // miss 1.
    Currency sum;
    for (int i = 0; i < 10; ++i)
        sum += Currency::fromDouble(0.1);
    EXPECT_EQ(sum, Currency::fromInt(1));
    EXPECT_EQ(Currency::fromDouble(1234.56).toPlainString(), "1234.56");
    EXPECT_EQ(Currency::fromDouble(-0.5).toPlainString(), "-0.5");
    EXPECT_EQ(Currency().toPlainString(), "0");
}

TEST(Currency, ArithmeticSaturatesLikeTheConversion)
{
    const Currency maior = Currency::fromDouble(1e30L);
    const Currency menor = Currency::fromDouble(-1e30L);
    const Currency um = Currency::fromInt(1);
    struct Case { Currency result; Currency expected; };
    // The range is symmetric: the lowest result is -INT64_MAX, so its negation fits, and a raw
    // INT64_MIN ends up there after adding zero. The last case shows that the limit is an ordinary
    // number, from which subtracting 1 takes raw 10000.
    const Case cases[] = {
        {maior + um, maior}, {um + maior, maior}, {menor - um, menor}, {menor + menor, menor},
        {maior - menor, maior}, {menor - maior, menor}, {-menor, maior}, {-Currency::fromRaw(INT64_MIN), maior},
        {Currency::fromRaw(INT64_MIN) + Currency(), menor}, {Currency::fromInt(INT64_MAX / 1000), maior},
        {Currency::fromInt(-INT64_MAX / 1000), menor}, {maior - um, Currency::fromRaw(INT64_MAX - 10000)},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].result, cases[i].expected) << "case " << i;
    EXPECT_EQ(menor, -maior);
    Currency soma;
    for (int i = 0; i < 3; ++i)
        soma += maior;   // a sum of positive values never turns negative
    EXPECT_EQ(soma, maior);
}

TEST(DateTime, EncodesAndDecodesAroundTheEpoch)
{
    EXPECT_EQ(util::EncodeDate(1899, 12, 30), 0.0);
    // Day 0 is 30 December 1899, so 31 December is 1 and 1 January is 2.
    EXPECT_EQ(util::EncodeDate(1900, 1, 1), 2.0);
    EXPECT_EQ(util::EncodeDate(2017, 10, 2), 43010.0);
    EXPECT_EQ(util::isoDateTime(0), "1899-12-30T00:00:00");
    const TDateTime t = util::EncodeDate(2024, 2, 29) + util::EncodeTime(23, 59, 59, 0);
    EXPECT_EQ(util::isoDateTime(t), "2024-02-29T23:59:59");
    EXPECT_EQ(util::isoDateTime(util::EncodeDate(1, 1, 1)), "0001-01-01T00:00:00");
    EXPECT_EQ(util::isoDateTime(util::EncodeDate(9999, 12, 31)), "9999-12-31T00:00:00");
}

TEST(DateTime, RejectsImpossibleDatesAndTimesWithThePlatformTexts)
{
    for (auto [y, m, d] : {std::tuple{2023, 2, 29}, {2023, 13, 1}, {0, 1, 1}, {2023, 4, 31}}) {
        try {
            util::EncodeDate(y, m, d);
            ADD_FAILURE() << y << "-" << m << "-" << d;
        } catch (const util::EConvertError& e) {
            EXPECT_EQ(e.message(), "Invalid argument to date encode");
        }
    }
    try {
        util::EncodeTime(24, 0, 0, 0);
        ADD_FAILURE();
    } catch (const util::EConvertError& e) {
        EXPECT_EQ(e.message(), "Invalid argument to time encode");
    }
}

TEST(IntegerText, ReadsDecimalAndHexadecimalLikeThePlatform)
{
    struct Case { const char* text; std::optional<int32_t> value; };
    // Leading spaces pass but trailing ones do not. Hexadecimal may fill all 32 bits, so $FFFFFFFF
    // reads as -1 and its negation as 1, while decimal 2147483648 is out of range.
    const Case cases[] = {
        {"12", 12}, {" 12", 12}, {"-5", -5}, {"+7", 7}, {"$E9", 0xE9}, {"0x1f", 31}, {"$FFFFFFFF", -1},
        {"2147483647", 2147483647}, {"-2147483648", INT32_MIN}, {"2147483648", std::nullopt},
        {"12 ", std::nullopt}, {"", std::nullopt}, {"$ZZ", std::nullopt}, {"1.5", std::nullopt}, {"-", std::nullopt},
        // Negating the lowest value must not overflow: the 32 bits wrap to themselves.
        {"-$80000000", INT32_MIN}, {"-x80000000", INT32_MIN}, {"-$FFFFFFFF", 1}, {"-2147483649", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(util::tryStrToInt(QString::fromUtf8(c.text)), c.value) << c.text;
    try {
        util::StrToInt(QStringLiteral("$ZZ"));
        ADD_FAILURE();
    } catch (const util::EConvertError& e) {
        EXPECT_EQ(e.message(), "'$ZZ' is not a valid integer value");
    }
}

TEST(Win1252, MapsTheHighControlRangeBothWays)
{
    // The last character has no Windows-1252 byte and becomes a question mark.
    const QString text = QStringLiteral("Ação € “ok” – ™") + QChar(0x4E2D);
    const QByteArray bytes = util::toWin1252(text);
    EXPECT_EQ(bytes, QByteArray("A\xE7\xE3o \x80 \x93ok\x94 \x96 \x99?"));
    EXPECT_EQ(util::fromWin1252(QByteArray("\x81\x80\xE9")), QString(QChar(0x81)) + QChar(0x20AC) + QChar(0xE9));
    // Covers all 256 byte values, so even those the code page leaves unassigned, such as 0x81,
    // must survive the round trip.
    QByteArray all(256, 0);
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    EXPECT_EQ(util::toWin1252(util::fromWin1252(all)), all);
}
