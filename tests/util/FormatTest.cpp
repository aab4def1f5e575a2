/*
 * Pins the text that numbers, amounts of money and dates turn into under the brasil() settings,
 * with a comma as decimal mark and points between thousands. Tables of input and expected text
 * cover general numbers and masks, while single checks cover currency and dates. The randomized
 * money test has no fixed texts: it formats each amount through the Currency overloads and through
 * the floating-point ones and demands equal results.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "util/DateFormat.h"
#include "util/NumberFormat.h"

using util::FormatSettings;

TEST(NumberFormat, GeneralFormatLikeThePlatform)
{
    const FormatSettings br = FormatSettings::brasil();
    struct Case { long double in; const char* out; };
    // Fifteen significant digits are kept, so a third ends after fifteen threes. 123456789012345
    // still fits and stays plain, while 1e15 needs sixteen digits and turns to an exponent; at the
    // small end 0.0001 stays plain and 0.00001 does not.
    const Case cases[] = {
        {0, "0"}, {18, "18"}, {17.5L, "17,5"}, {-2.25L, "-2,25"}, {0.1, "0,1"}, {1.0L / 3, "0,333333333333333"},
        {123456789012345.0L, "123456789012345"}, {1e15L, "1E15"}, {1.5e20L, "1,5E20"}, {0.00001L, "1E-5"},
        {0.0001L, "0,0001"}, {2.0L / 3 * 3, "2"}, {4.79166666666667L, "4,79166666666667"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(util::FloatToStr(c.in, br), QString::fromUtf8(c.out)) << double(c.in);
}

TEST(NumberFormat, MasksRoundHalfAwayAndGroup)
{
    const FormatSettings br = FormatSettings::brasil();
    struct Case { const char* mask; long double in; const char* out; };
    // 0.125 is exact in binary, so 0,13 proves that a tie moves away from zero; half to even would
    // give 0,12. Rounding comes before the layout is settled: 999.9996 carries into a new
    // thousands group, and 0.001, which rounds to zero, takes the third section of its mask.
    const Case cases[] = {
        {",0.00", 1234.5L, "1.234,50"}, {",0.0000", 0, "0,0000"}, {",0.00", -2.5L, "-2,50"},
        {",0.00", 0.125L, "0,13"}, {",0.00", 1234567.891L, "1.234.567,89"}, {"0", 0.5L, "1"}, {"0", 0.4L, "0"},
        {"000,000,000", 1234, "000.001.234"}, {"#,##0.00", 5, "5,00"}, {"0.##", 2.5L, "2,5"}, {"0.##", 2, "2"},
        {",0.000", 999.9996L, "1.000,000"}, {"0.00;(0.00)", -3, "(3,00)"}, {"0.00;;zero", 0.001L, "zero"},
        {"\"R$\" 0.00", 7, "R$ 7,00"}, {"", 17.5L, "17,5"}, {"0.00E+00", 1234.5L, "1,23E+03"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(util::FormatFloat(QString::fromUtf8(c.mask), c.in, br), QString::fromUtf8(c.out)) << c.mask << " " << double(c.in);
}

TEST(NumberFormat, CurrencyInTheLocaleForm)
{
    const FormatSettings br = FormatSettings::brasil();
    EXPECT_EQ(util::FormatCurrency(1234.5L, br), "R$ 1.234,50");
    EXPECT_EQ(util::FormatCurrency(-2, br), "-R$ 2,00");
    EXPECT_EQ(util::FormatCurrency(0.005L, br), "R$ 0,01");
    EXPECT_EQ(util::FormatCurrency(-0.001L, br), "R$ 0,00");
}

// Amounts of money take a shortcut through their exact decimal; it must give the texts the
// general routes give, for amounts with few and many decimals, large and negative, in several
// currency layouts.
TEST(NumberFormat, AmountsOfMoneyAsTheGeneralRoutesWriteThem)
{
    // Raw values count ten-thousandths: 33150 is 3.3150, a tie at two decimals, and 33151 lies
    // just above it.
    std::vector<int64_t> brutos = {0, 1, -1, 5, 50, 100, 33150, 33151, -33150, 12345678900, 99999999999999,
                                   999999999999999, 1000000000000000, 9999999999999999, 10000000000000000,
                                   -10000000000000000, 922337203685477580};
    std::mt19937_64 gerador(7);
    for (int i = 0; i < 20000; ++i) {
        // Drawing the number of digits first gives short amounts as much weight as long ones; with
        // at most 18 digits, the limit of 10^18 still fits in int64_t.
        const int digitos = 1 + static_cast<int>(gerador() % 18);
        int64_t limite = 1;
        for (int d = 0; d < digitos; ++d)
            limite *= 10;
        int64_t bruto = static_cast<int64_t>(gerador() % static_cast<uint64_t>(limite));
        if (gerador() % 2)
            bruto -= bruto % 100;   // two decimals, as most amounts are
        brutos.push_back(gerador() % 4 == 0 ? -bruto : bruto);
    }
    for (int formato : {0, 3}) {
        util::FormatSettings fs = util::FormatSettings::brasil();
        fs.currencyFormat = formato;
        fs.negCurrFormat = formato == 0 ? 1 : 8;
        for (int casas : {2, 0, 4}) {
            fs.currencyDecimals = casas;
            for (const int64_t bruto : brutos) {
                const Currency valor = Currency::fromRaw(bruto);
                ASSERT_EQ(util::FormatCurrency(valor, fs), util::FormatCurrency(static_cast<long double>(valor.toDouble()), fs))
                    << bruto << " casas " << casas;
                ASSERT_EQ(util::FloatToStr(valor, fs), util::FloatToStr(valor.toExtended(), fs)) << bruto;
            }
        }
    }
}

TEST(DateFormat, MasksAndLocaleForms)
{
    const FormatSettings br = FormatSettings::brasil();
    const TDateTime t = util::EncodeDate(2018, 8, 17) + util::EncodeTime(9, 6, 43, 0);
    EXPECT_EQ(util::FormatDateTime("dd/mm/yyyy", t, br), "17/08/2018");
    EXPECT_EQ(util::FormatDateTime("DD/MM/YYYY hh:nn:ss", t, br), "17/08/2018 09:06:43");
    // After hh the mask mm means minutes, hence 06 and not the month 08.
    EXPECT_EQ(util::FormatDateTime("hh:mm", t, br), "09:06");
    EXPECT_EQ(util::DateToStr(t, br), "17/08/2018");
    EXPECT_EQ(util::TimeToStr(t, br), "09:06:43");
    EXPECT_EQ(util::DateTimeToStr(t, br), "17/08/2018 09:06:43");
    EXPECT_EQ(util::DateTimeToStr(util::EncodeDate(2018, 8, 17), br), "17/08/2018");
    EXPECT_EQ(util::DateToStr(0, br), "30/12/1899");
}
