/*
 * Reads 32-bit integers from text in a single pass: blanks, sign, base prefix, then digits.
 * StrToInt and StrToIntDef both rest on tryStrToInt and differ only in what they do when it gives
 * no value.
 */
#include "util/IntegerText.h"

#include "util/Errors.h"

namespace util {

std::optional<int32_t> tryStrToInt(const QString& text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < n && text[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == QLatin1Char('0') && (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    } else if (i < n && (text[i] == QLatin1Char('x') || text[i] == QLatin1Char('X'))) {
        base = 16;
        ++i;
    }
    // Text with no digits, such as "-" or "$", is rejected here; the loop below would otherwise
    // leave it as 0.
    if (i >= n)
        return std::nullopt;
    uint64_t value = 0;
    // Negative decimals reach one further, so that "-2147483648" is accepted.
    const uint64_t limit = base == 16 ? 0xFFFFFFFFull : (negative ? 2147483648ull : 2147483647ull);
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return std::nullopt;
        value = value * base + digit;
        // Tested after each digit, so value stays below 2^36 and the 64-bit arithmetic cannot
        // overflow however long the text is.
        if (value > limit)
            return std::nullopt;
    }
    // Hexadecimal text fills the 32 bits as they are, so "$FFFFFFFF" is -1 and "-$80000000"
    // wraps to itself; the sign is applied on the unsigned bits, where wrapping is defined.
    const auto bits = static_cast<uint32_t>(value);
    return static_cast<int32_t>(negative ? 0u - bits : bits);
}

int32_t StrToInt(const QString& text)
{
    if (auto v = tryStrToInt(text))
        return *v;
    raiseInvalidInteger(text);
}

int32_t StrToIntDef(const QString& text, int32_t def)
{
    return tryStrToInt(text).value_or(def);
}

} // namespace util
