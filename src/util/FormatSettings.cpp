/*
 * Holds the process-wide regional settings and derives them from the system locale. The one shared
 * object is built at its first use, whether by current or setCurrent.
 */
#include "util/FormatSettings.h"

#include <QLocale>

namespace util {

namespace {
FormatSettings& currentSettings()
{
    static FormatSettings settings = FormatSettings::fromSystem();
    return settings;
}
} // namespace

FormatSettings FormatSettings::brasil() { return FormatSettings(); }

FormatSettings FormatSettings::fromSystem()
{
    const QLocale locale = QLocale::system();
    // Portuguese of any country takes the Brazilian settings.
    if (locale.language() == QLocale::C || locale.language() == QLocale::Portuguese)
        return brasil();
    // The date and time separators and the number of currency decimals keep the struct's defaults.
    FormatSettings s;
    s.decimalSeparator = locale.decimalPoint().isEmpty() ? QLatin1Char('.') : locale.decimalPoint().at(0);
    s.thousandSeparator = locale.groupSeparator().isEmpty() ? QLatin1Char(',') : locale.groupSeparator().at(0);
    s.currencyString = locale.currencySymbol();
    const QString sample = locale.toCurrencyString(1.0);
    const bool symbolFirst = sample.startsWith(s.currencyString);
    const bool spaced = sample.contains(QLatin1Char(' ')) || sample.contains(QChar(0x00A0));
    // The layout is read off the sample amount: symbol first with a space gives 2 and 9, symbol
    // last with a space 3 and 8.
    s.currencyFormat = symbolFirst ? (spaced ? 2 : 0) : (spaced ? 3 : 1);
    s.negCurrFormat = symbolFirst ? (spaced ? 9 : 1) : (spaced ? 8 : 5);
    s.shortDateFormat = locale.dateFormat(QLocale::ShortFormat);
    s.longTimeFormat = locale.timeFormat(QLocale::LongFormat);
    return s;
}

const FormatSettings& FormatSettings::current() { return currentSettings(); }

// Assigns into the shared object, so references already taken from current see the new values.
void FormatSettings::setCurrent(const FormatSettings& settings) { currentSettings() = settings; }

} // namespace util
