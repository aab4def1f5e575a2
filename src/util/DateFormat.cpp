/*
 * Writes a date-time value as text by reading a mask from left to right and replacing runs of
 * known letters with date or time fields. The public functions all go through formatMask and
 * differ in the mask and the starting depth they pass. Letters that stand for the settings' own
 * formats make formatMask call itself one level down.
 */
#include "util/DateFormat.h"

namespace util {

namespace {

QString twoDigits(int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); }

// Case is folded, so "Dd" is one run of two. The character at i counts too, so the result is at
// least 1 and the caller's index moves on.
int runLength(const QString& mask, int i)
{
    const QChar c = mask[i].toLower();
    int n = 1;
    while (i + n < mask.size() && mask[i + n].toLower() == c)
        ++n;
    return n;
}

QString formatMask(const QString& mask, TDateTime value, const FormatSettings& fs, int depth);

QString formatMask(const QString& mask, TDateTime value, const FormatSettings& fs, int depth)
{
    const DateParts d = DecodeDate(value);
    const TimeParts t = DecodeTime(value);
    QString out;
    bool lastWasHour = false; // "m" right after an hour means minutes
    for (int i = 0; i < mask.size();) {
        const QChar c = mask[i];
        const QChar lc = c.toLower();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = mask.indexOf(c, i + 1);
            // A quote left open runs to the end of the mask.
            const int stop = end < 0 ? mask.size() : end;
            out += mask.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (c == QLatin1Char('/')) {
            out += fs.dateSeparator;
            ++i;
            continue;
        }
        // Separators and quoted text skip the resets below, so in "hh:mm" the m still follows an
        // hour and gives minutes.
        if (c == QLatin1Char(':')) {
            out += fs.timeSeparator;
            ++i;
            continue;
        }
        const int n = runLength(mask, i);
        if (lc == QLatin1Char('d')) {
            // Only the outermost level expands a settings format; without the depth test a short
            // date format holding "ddddd" would call itself without end.
            if (n >= 5 && depth == 0)
                out += formatMask(fs.shortDateFormat, value, fs, depth + 1);
            else
                out += n == 1 ? QString::number(d.day) : twoDigits(d.day);
            lastWasHour = false;
        } else if (lc == QLatin1Char('m')) {
            if (lastWasHour)
                out += n == 1 ? QString::number(t.minute) : twoDigits(t.minute);
            else
                out += n == 1 ? QString::number(d.month) : twoDigits(d.month);
            lastWasHour = false;
        } else if (lc == QLatin1Char('y')) {
            out += n <= 2 ? twoDigits(d.year % 100) : QString::number(d.year).rightJustified(4, QLatin1Char('0'));
            lastWasHour = false;
        } else if (lc == QLatin1Char('h')) {
            out += n == 1 ? QString::number(t.hour) : twoDigits(t.hour);
            lastWasHour = true;
        } else if (lc == QLatin1Char('n')) {
            out += n == 1 ? QString::number(t.minute) : twoDigits(t.minute);
            lastWasHour = false;
        } else if (lc == QLatin1Char('s')) {
            out += n == 1 ? QString::number(t.second) : twoDigits(t.second);
            lastWasHour = false;
        } else if (lc == QLatin1Char('z')) {
            out += n >= 3 ? QString::number(t.msec).rightJustified(3, QLatin1Char('0')) : QString::number(t.msec);
            lastWasHour = false;
        } else if (lc == QLatin1Char('t') && depth == 0) {
            out += formatMask(fs.longTimeFormat, value, fs, depth + 1);
            lastWasHour = false;
        } else if (lc == QLatin1Char('c') && depth == 0) {
            out += formatMask(fs.shortDateFormat, value, fs, depth + 1);
            // DecodeTime rounds to milliseconds, so a time under half a millisecond counts as
            // midnight.
            if (t.hour || t.minute || t.second || t.msec)
                out += QLatin1Char(' ') + formatMask(fs.longTimeFormat, value, fs, depth + 1);
            lastWasHour = false;
        } else {
            // Other runs are copied unchanged and leave lastWasHour as it was, so "hh mm" also
            // gives minutes.
            out += mask.mid(i, n);
        }
        i += n;
    }
    return out;
}

} // namespace

QString FormatDateTime(const QString& mask, TDateTime value, const FormatSettings& fs)
{
    return formatMask(mask.isEmpty() ? QStringLiteral("c") : mask, value, fs, 0);
}

// Starting at depth 1 makes a "c" or "t" inside the settings format plain text instead of another
// expansion.
QString DateToStr(TDateTime value, const FormatSettings& fs) { return formatMask(fs.shortDateFormat, value, fs, 1); }

QString TimeToStr(TDateTime value, const FormatSettings& fs) { return formatMask(fs.longTimeFormat, value, fs, 1); }

QString DateTimeToStr(TDateTime value, const FormatSettings& fs) { return formatMask(QStringLiteral("c"), value, fs, 0); }

} // namespace util
