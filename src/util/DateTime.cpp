/*
 * Converts between calendar fields and a day count whose fraction is the time of day. Encoding
 * checks its fields first: the try functions report failure by returning false, and their wrappers
 * throw instead. Decoding reports no failure, and input it cannot place gives the default parts.
 * Date and time are decoded separately from the same value.
 */
#include "util/DateTime.h"

#include "util/Errors.h"

#include <cmath>

namespace util {

namespace {
constexpr int MSecsPerDay = 24 * 60 * 60 * 1000;
// 1899-12-30 counted as a day number where 0001-01-01 is day 1.
constexpr int DateDelta = 693594;

// 365 days for each earlier year plus one for each leap year among them; year 1 gives 0.
int daysBeforeYear(int year)
{
    const int y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400;
}
} // namespace

bool IsLeapYear(int year) { return (year % 4 == 0) && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month)
{
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool tryEncodeDate(int year, int month, int day, TDateTime& result)
{
    // The month is checked before DaysInMonth uses it as an array index.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    int days = daysBeforeYear(year);
    for (int m = 1; m < month; ++m)
        days += DaysInMonth(year, m);
    days += day;
    // 1899-12-30 is day 693594 and so gives 0; 1900-01-01 gives 2.
    result = static_cast<double>(days - DateDelta);
    return true;
}

bool tryEncodeTime(int hour, int minute, int second, int msec, TDateTime& result)
{
    if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60 || msec < 0 || msec >= 1000)
        return false;
    result = static_cast<double>(hour * 3600000 + minute * 60000 + second * 1000 + msec) / MSecsPerDay;
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime r = 0;
    if (!tryEncodeDate(year, month, day, r))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return r;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    TDateTime r = 0;
    if (!tryEncodeTime(hour, minute, second, msec, r))
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return r;
}

DateParts DecodeDate(TDateTime value)
{
    DateParts p;
    if (!std::isfinite(value) || std::fabs(value) > 2958465.0)
        return p;
    // Truncation goes toward zero and DecodeTime takes the fraction's absolute value, so -1.25 is
    // 1899-12-29 at 06:00.
    long days = static_cast<long>(std::trunc(value)) + DateDelta - 1; // 0 is 0001-01-01
    if (days < 0)
        return p;
    // Walk 400-, 100-, 4- and 1-year cycles as the calendar repeats.
    long y = 1;
    y += (days / 146097) * 400;
    days %= 146097;
    long c = days / 36524;
    // The last day of a 400-year cycle, such as 2000-12-31, is day 146096 from its start and would
    // divide into a fifth century; it belongs to the fourth.
    if (c == 4)
        c = 3;
    y += c * 100;
    days -= c * 36524;
    y += (days / 1461) * 4;
    days %= 1461;
    long yy = days / 365;
    // Likewise day 1460 of a 4-year cycle is 31 December of its leap year, not the start of a
    // fifth year.
    if (yy == 4)
        yy = 3;
    y += yy;
    days -= yy * 365;
    p.year = static_cast<int>(y);
    int m = 1;
    while (days >= DaysInMonth(p.year, m)) {
        days -= DaysInMonth(p.year, m);
        ++m;
    }
    p.month = m;
    p.day = static_cast<int>(days) + 1;
    return p;
}

TimeParts DecodeTime(TDateTime value)
{
    TimeParts t;
    if (!std::isfinite(value))
        return t;
    double frac = std::fabs(value - std::trunc(value));
    long ms = std::lround(frac * MSecsPerDay);
    // A time that rounds up to a whole day stays at 23:59:59.999, since DecodeDate would not move
    // on to the next date.
    if (ms >= MSecsPerDay)
        ms = MSecsPerDay - 1;
    t.hour = static_cast<int>(ms / 3600000);
    ms %= 3600000;
    t.minute = static_cast<int>(ms / 60000);
    ms %= 60000;
    t.second = static_cast<int>(ms / 1000);
    t.msec = static_cast<int>(ms % 1000);
    return t;
}

QString isoDateTime(TDateTime value)
{
    const DateParts d = DecodeDate(value);
    const TimeParts t = DecodeTime(value);
    // Milliseconds are dropped, not rounded.
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d", d.year, d.month, d.day, t.hour, t.minute, t.second);
}

} // namespace util
