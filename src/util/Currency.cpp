/*
 * Turns a floating-point amount into a count of ten-thousandths, and such a count into plain
 * decimal text.
 */
#include "util/Currency.h"

#include <cfenv>
#include <cmath>
#include <limits>

Currency Currency::fromDouble(long double value)
{
    if (std::isnan(value))
        return Currency();
    const long double scaled = value * static_cast<long double>(Scale);
    constexpr long double maxRaw = static_cast<long double>(std::numeric_limits<int64_t>::max());
    // Both ends are tested before llrintl, whose result is unspecified once the value does not
    // fit.
    if (scaled >= maxRaw)
        return saturated(false);
    if (scaled <= -maxRaw)
        return saturated(true);
    // The default rounding mode rounds to nearest, ties to even.
    return Currency(static_cast<int64_t>(std::llrintl(scaled)));
}

QString Currency::toPlainString() const
{
    const bool negative = raw_ < 0;
    // Negated as unsigned because INT64_MIN, which fromRaw lets in, has no signed counterpart.
    const uint64_t magnitude = negative ? uint64_t(0) - static_cast<uint64_t>(raw_) : static_cast<uint64_t>(raw_);
    QString text = QString::number(magnitude / Scale);
    uint64_t fraction = magnitude % Scale;
    if (fraction != 0) {
        // Raw 10500 leaves 500, padded to "0500" and trimmed to "05", giving "1.05".
        QString digits = QString::number(fraction).rightJustified(4, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return negative ? QLatin1Char('-') + text : text;
}
