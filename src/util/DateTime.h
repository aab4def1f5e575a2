#pragma once

#include <QString>

// Days since 1899-12-30; the fraction is the time of day. 0 stands for a missing date.
using TDateTime = double;

namespace util {

struct DateParts {
    int year = 1899, month = 12, day = 30;
};
struct TimeParts {
    int hour = 0, minute = 0, second = 0, msec = 0;
};

bool tryEncodeDate(int year, int month, int day, TDateTime& result);
bool tryEncodeTime(int hour, int minute, int second, int msec, TDateTime& result);
// Raise "Invalid argument to date encode" / "Invalid argument to time encode".
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec);

DateParts DecodeDate(TDateTime value);
TimeParts DecodeTime(TDateTime value);

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// "YYYY-MM-DDTHH:MM:SS", the zero date giving "1899-12-30T00:00:00".
QString isoDateTime(TDateTime value);

} // namespace util
