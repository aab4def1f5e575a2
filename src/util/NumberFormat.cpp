#include "util/NumberFormat.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <cstring>
#include <cstdio>
#include <cstdlib>

namespace util {

namespace {

// A finite non-negative value as decimal digits: value = 0.d1d2d3... x 10^exponent.
struct Decimal {
    QByteArray digits;  // no leading zeros; empty for zero
    int exponent = 0;   // count of digits before the decimal point
};

// The value's 18 significant digits, the precision the platform keeps for extended values.
Decimal toDecimal(long double value)
{
    Decimal d;
    value = std::fabs(value);
    if (value == 0)
        return d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", value);
    // buf: "d.ddddddddddddddddde[+-]xx", the point being the C library's for the process (a
    // comma, or several bytes, under some locales): only the digits are taken.
    const char* e = std::strchr(buf, 'e');
    for (const char* c = buf; c < e; ++c)
        if (*c >= '0' && *c <= '9')
            d.digits.append(*c);
    d.exponent = std::atoi(e + 1) + 1;
    while (d.digits.endsWith('0'))
        d.digits.chop(1);
    return d;
}

// Keeps `count` digits (count may be <= 0), rounding half away from zero on the digits.
void roundTo(Decimal& d, int count)
{
    if (d.digits.isEmpty() || count >= d.digits.size())
        return;
    if (count < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[count] >= '5';
    d.digits.truncate(count);
    if (up) {
        int i = count - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.prepend('1');
            d.digits.truncate(count);
            ++d.exponent;
            if (d.digits.isEmpty()) // rounding 0.5 at no digits: a single leading digit
                d.digits = "1";
        } else {
            d.digits[i] = char(d.digits[i] + 1);
        }
    }
    while (d.digits.endsWith('0'))
        d.digits.chop(1);
}

// Round to `decimals` places after the point.
void roundDecimals(Decimal& d, int decimals)
{
    if (d.digits.isEmpty())
        return;
    const int keep = d.exponent + decimals;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    if (keep == 0) {
        // Only the rounding digit is left: 0.5 and more rounds to one unit in the last place.
        const bool up = d.digits[0] >= '5';
        d.digits = up ? QByteArray("1") : QByteArray();
        d.exponent = up ? 1 - decimals : 0;
        return;
    }
    roundTo(d, keep);
}

QString integerDigits(const Decimal& d)
{
    if (d.digits.isEmpty() || d.exponent <= 0)
        return QString();
    QString s = QString::fromLatin1(d.digits.left(d.exponent));
    if (s.size() < d.exponent)
        s += QString(d.exponent - s.size(), QLatin1Char('0'));
    return s;
}

QString fractionDigits(const Decimal& d, int decimals)
{
    QString s;
    if (d.digits.isEmpty())
        return QString(decimals, QLatin1Char('0'));
    for (int i = 0; i < decimals; ++i) {
        const int pos = d.exponent + i;
        s += (pos >= 0 && pos < d.digits.size()) ? QLatin1Char(d.digits[pos]) : QLatin1Char('0');
    }
    return s;
}

QString grouped(const QString& digits, QChar separator)
{
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        out += digits[i];
        const int rest = n - 1 - i;
        if (rest > 0 && rest % 3 == 0)
            out += separator;
    }
    return out;
}

QString specialValue(long double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// Splits a mask into its sections at ";" outside quotes.
QStringList sections(const QString& mask)
{
    QStringList out;
    QString current;
    QChar quote;
    for (const QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            out << current;
            current.clear();
            continue;
        }
        current += c;
    }
    out << current;
    return out;
}

struct MaskShape {
    int intPlaceholders = 0;
    int intRequired = 0;      // placeholders from the first '0' before the point on
    int fracPlaceholders = 0;
    int fracRequired = 0;     // up to the last '0' after the point
    bool thousands = false;
    bool scientific = false;
    bool hasPoint = false;
};

MaskShape shapeOf(const QString& section)
{
    MaskShape m;
    QChar quote;
    bool afterPoint = false;
    bool seenZero = false;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < section.size()
                   && (section[i + 1] == QLatin1Char('+') || section[i + 1] == QLatin1Char('-'))) {
            m.scientific = true;
            break;
        } else if (c == QLatin1Char('.')) {
            if (!afterPoint)
                m.hasPoint = true;
            afterPoint = true;
        } else if (c == QLatin1Char(',')) {
            m.thousands = true;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (afterPoint) {
                ++m.fracPlaceholders;
                if (c == QLatin1Char('0'))
                    m.fracRequired = m.fracPlaceholders;
            } else {
                ++m.intPlaceholders;
                if (c == QLatin1Char('0'))
                    seenZero = true;
                if (seenZero)
                    ++m.intRequired;
            }
        }
    }
    return m;
}

QString formatScientific(const QString& section, long double value, const MaskShape& m, const FormatSettings& fs)
{
    // Mantissa with the mask's integer and fraction placeholders, then "E", sign and exponent.
    Decimal d = toDecimal(value);
    const int intDigits = std::max(1, m.intPlaceholders);
    int exponent = 0;
    if (!d.digits.isEmpty()) {
        roundTo(d, intDigits + m.fracPlaceholders);
        exponent = d.exponent - intDigits;
        d.exponent = intDigits;
    }
    QString intPart = integerDigits(d);
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    QString frac = fractionDigits(d, m.fracPlaceholders);
    while (frac.size() > m.fracRequired && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    QString out = intPart;
    if (!frac.isEmpty())
        out += fs.decimalSeparator + frac;
    const int e = section.indexOf(QRegularExpression(QStringLiteral("[Ee][+-]")));
    const bool plus = section[e + 1] == QLatin1Char('+');
    int expDigits = 0;
    for (int i = e + 2; i < section.size() && section[i] == QLatin1Char('0'); ++i)
        ++expDigits;
    out += section[e];
    if (exponent < 0)
        out += QLatin1Char('-');
    else if (plus)
        out += QLatin1Char('+');
    out += QString::number(std::abs(exponent)).rightJustified(expDigits, QLatin1Char('0'));
    return out;
}

QString formatSection(const QString& section, long double value, bool withSign, const FormatSettings& fs)
{
    const MaskShape m = shapeOf(section);
    if (m.scientific) {
        const QString body = formatScientific(section, value, m, fs);
        return (withSign && value < 0 ? QStringLiteral("-") : QString()) + body;
    }
    Decimal d = toDecimal(value);
    roundDecimals(d, m.fracPlaceholders);
    QString intDigits = integerDigits(d);
    if (intDigits.size() < m.intRequired)
        intDigits = QString(m.intRequired - intDigits.size(), QLatin1Char('0')) + intDigits;
    QString frac = fractionDigits(d, m.fracPlaceholders);
    while (frac.size() > m.fracRequired && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);

    QString out;
    if (withSign && value < 0 && !d.digits.isEmpty())
        out += QLatin1Char('-');
    QChar quote;
    bool afterPoint = false;
    int intIndex = 0;
    int fracIndex = 0;
    const int extra = intDigits.size() - m.intPlaceholders; // digits beyond the placeholders go first
    int emitted = 0;
    auto emitInt = [&](const QString& digits) {
        for (const QChar c : digits) {
            out += c;
            ++emitted;
            const int rest = intDigits.size() - emitted;
            if (m.thousands && rest > 0 && rest % 3 == 0)
                out += fs.thousandSeparator;
        }
    };
    for (const QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out += c;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('.') && !afterPoint) {
            afterPoint = true;
            if (m.intPlaceholders == 0)
                emitInt(intDigits);
            if (!frac.isEmpty())
                out += fs.decimalSeparator;
        } else if (c == QLatin1Char(',')) {
            // a grouping flag, never written as it stands
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (afterPoint) {
                if (fracIndex < frac.size())
                    out += frac[fracIndex];
                ++fracIndex;
            } else {
                const int slot = intIndex++;
                if (slot == 0 && extra > 0)
                    emitInt(intDigits.left(extra + 1));
                else {
                    const int pos = slot + extra; // index in intDigits of this placeholder
                    if (pos >= 0 && pos < intDigits.size())
                        emitInt(intDigits.mid(pos, 1));
                }
            }
        } else {
            out += c;
        }
    }
    if (!afterPoint && m.intPlaceholders == 0 && !intDigits.isEmpty())
        emitInt(intDigits);
    return out;
}

} // namespace

QString FloatToStr(long double value, const FormatSettings& fs)
{
    if (!std::isfinite(value))
        return specialValue(value);
    Decimal d = toDecimal(value);
    roundTo(d, 15);
    if (d.digits.isEmpty())
        return QStringLiteral("0");
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    const QString digits = QString::fromLatin1(d.digits);
    if (d.exponent <= 15 && d.exponent >= -3) {
        if (d.exponent <= 0)
            return sign + QLatin1Char('0') + fs.decimalSeparator + QString(-d.exponent, QLatin1Char('0')) + digits;
        if (digits.size() <= d.exponent)
            return sign + digits + QString(d.exponent - digits.size(), QLatin1Char('0'));
        return sign + digits.left(d.exponent) + fs.decimalSeparator + digits.mid(d.exponent);
    }
    QString mantissa = digits.left(1);
    if (digits.size() > 1)
        mantissa += fs.decimalSeparator + digits.mid(1);
    return sign + mantissa + QLatin1Char('E') + QString::number(d.exponent - 1);
}

QString FormatFloat(const QString& mask, long double value, const FormatSettings& fs)
{
    if (!std::isfinite(value))
        return specialValue(value);
    if (mask.isEmpty())
        return FloatToStr(value, fs);
    const QStringList parts = sections(mask);
    // The section is chosen by the sign, and a value that rounds to zero uses the third one.
    if (parts.size() >= 3 && !parts[2].isEmpty()) {
        Decimal d = toDecimal(value);
        roundDecimals(d, shapeOf(parts[0]).fracPlaceholders);
        if (d.digits.isEmpty())
            return formatSection(parts[2], 0, false, fs);
    }
    if (value < 0 && parts.size() >= 2 && !parts[1].isEmpty())
        return formatSection(parts[1], -value, false, fs);
    return formatSection(parts[0], value, true, fs);
}

namespace {

// The currency string, the sign and the number placed as the settings say: the parts in order.
struct PartesDaMoeda {
    std::array<QStringView, 5> partes;
    int quantas;
};

PartesDaMoeda partesNoFormato(QStringView number, bool negative, const FormatSettings& fs)
{
    const QStringView c = fs.currencyString;
    if (!negative) {
        switch (fs.currencyFormat) {
        case 0: return {{c, number}, 2};
        case 1: return {{number, c}, 2};
        case 3: return {{number, u" ", c}, 3};
        default: return {{c, u" ", number}, 3};
        }
    }
    switch (fs.negCurrFormat) {
    case 0: return {{u"(", c, number, u")"}, 4};
    case 1: return {{u"-", c, number}, 3};
    case 2: return {{c, u"-", number}, 3};
    case 3: return {{c, number, u"-"}, 3};
    case 4: return {{u"(", number, c, u")"}, 4};
    case 5: return {{u"-", number, c}, 3};
    case 6: return {{number, u"-", c}, 3};
    case 7: return {{number, c, u"-"}, 3};
    case 8: return {{u"-", number, u" ", c}, 4};
    case 10: return {{number, u" ", c, u"-"}, 4};
    case 11: return {{c, u" ", number, u"-"}, 4};
    case 12: return {{c, u" -", number}, 3};
    case 13: return {{number, u"- ", c}, 3};
    case 14: return {{u"(", c, u" ", number, u")"}, 5};
    case 15: return {{u"(", number, u" ", c, u")"}, 5};
    default: return {{u"-", c, u" ", number}, 4};
    }
}

QString moedaNoFormato(QStringView number, bool negative, const FormatSettings& fs)
{
    const PartesDaMoeda p = partesNoFormato(number, negative, fs);
    qsizetype tamanho = 0;
    for (int i = 0; i < p.quantas; ++i)
        tamanho += p.partes[i].size();
    // Written straight into the new text: QString::append's checks cost more than the copies.
    QString r(tamanho, Qt::Uninitialized);
    QChar* d = r.data();
    for (int i = 0; i < p.quantas; ++i) {
        std::copy_n(p.partes[i].data(), p.partes[i].size(), d);
        d += p.partes[i].size();
    }
    return r;
}

} // namespace

QString FormatCurrency(long double value, const FormatSettings& fs)
{
    if (!std::isfinite(value))
        return specialValue(value);
    Decimal d = toDecimal(value);
    roundDecimals(d, fs.currencyDecimals);
    QString intDigits = integerDigits(d);
    if (intDigits.isEmpty())
        intDigits = QStringLiteral("0");
    QString number = grouped(intDigits, fs.thousandSeparator);
    if (fs.currencyDecimals > 0)
        number += fs.decimalSeparator + fractionDigits(d, fs.currencyDecimals);
    return moedaNoFormato(number, value < 0 && !d.digits.isEmpty(), fs);
}

namespace {

// The amount's number as the currency format writes it (digits grouped by three, the decimals
// the format shows), written backwards so that it ends at `fim`; nullptr when the amount's exact
// decimal does not give the format's digits. An amount with no more decimals than the format
// shows, below 10^(14 - decimals), does: the double nearest it lies within a fortieth of the
// last decimal shown, so its 17 digits round back to the amount's own.
const char16_t* numeroDaMoeda(Currency valor, const FormatSettings& fs, char16_t* const fim)
{
    const int casas = fs.currencyDecimals;
    const int64_t raw = valor.raw();
    const uint64_t magnitude = raw < 0 ? uint64_t(0) - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
    static constexpr uint64_t Potencias[] = {1, 10, 100, 1000, 10000};
    if (casas < 0 || casas > 4 || magnitude / Potencias[4 - casas] >= 100'000'000'000'000ULL
        || magnitude % Potencias[4 - casas] != 0)
        return nullptr;
    const uint64_t unidades = magnitude / Potencias[4 - casas];
    char16_t* p = fim;
    uint64_t fracao = unidades % Potencias[casas];
    for (int i = 0; i < casas; ++i, fracao /= 10)
        *--p = char16_t(u'0' + fracao % 10);
    if (casas > 0)
        *--p = fs.decimalSeparator.unicode();
    uint64_t inteiro = unidades / Potencias[casas];
    for (int i = 0;; ++i) {
        if (i > 0 && i % 3 == 0)
            *--p = fs.thousandSeparator.unicode();
        *--p = char16_t(u'0' + inteiro % 10);
        inteiro /= 10;
        if (inteiro == 0)
            break;
    }
    return p;
}

// Room for the longest number numeroDaMoeda writes: 14 digits, their separators, the decimals.
constexpr int TamanhoDoNumero = 48;

} // namespace

QString FormatCurrency(Currency valor, const FormatSettings& fs)
{
    char16_t buf[TamanhoDoNumero];
    char16_t* const fim = buf + std::size(buf);
    const char16_t* p = numeroDaMoeda(valor, fs, fim);
    if (!p)
        return FormatCurrency(static_cast<long double>(valor.toDouble()), fs);
    return moedaNoFormato(QStringView(p, fim - p), valor.raw() < 0, fs);
}

void AcrescentarMoeda(QString& destino, Currency valor, const FormatSettings& fs)
{
    char16_t buf[TamanhoDoNumero];
    char16_t* const fim = buf + std::size(buf);
    const char16_t* p = numeroDaMoeda(valor, fs, fim);
    if (!p) {
        destino += FormatCurrency(static_cast<long double>(valor.toDouble()), fs);
        return;
    }
    // Copied into the room the text already has: a row of a table is written cell after cell.
    const PartesDaMoeda partes = partesNoFormato(QStringView(p, fim - p), valor.raw() < 0, fs);
    qsizetype tamanho = 0;
    for (int i = 0; i < partes.quantas; ++i)
        tamanho += partes.partes[i].size();
    const qsizetype antes = destino.size();
    destino.resize(antes + tamanho);
    QChar* d = destino.data() + antes;
    for (int i = 0; i < partes.quantas; ++i) {
        std::copy_n(partes.partes[i].data(), partes.partes[i].size(), d);
        d += partes.partes[i].size();
    }
}

QString FloatToStr(Currency valor, const FormatSettings& fs)
{
    // Below 10^11 an amount has at most 15 significant digits: the general format writes them
    // all, without exponent, and nothing else. Written backwards into one buffer, the decimals
    // without their trailing zeros.
    const int64_t raw = valor.raw();
    const uint64_t magnitude = raw < 0 ? uint64_t(0) - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
    if (magnitude >= 1'000'000'000'000'000ULL)
        return FloatToStr(valor.toExtended(), fs);
    char16_t buf[32];
    char16_t* const fim = buf + std::size(buf);
    char16_t* p = fim;
    if (uint64_t fracao = magnitude % Currency::Scale; fracao != 0) {
        int casas = 4;
        for (; fracao % 10 == 0; fracao /= 10)
            --casas;
        for (int i = 0; i < casas; ++i, fracao /= 10)
            *--p = char16_t(u'0' + fracao % 10);
        *--p = fs.decimalSeparator.unicode();
    }
    uint64_t inteiro = magnitude / Currency::Scale;
    do {
        *--p = char16_t(u'0' + inteiro % 10);
        inteiro /= 10;
    } while (inteiro != 0);
    if (raw < 0)
        *--p = u'-';
    return QString(reinterpret_cast<const QChar*>(p), fim - p);
}

} // namespace util
