#pragma once

#include <QString>

#include "util/DateTime.h"
#include "util/FormatSettings.h"

namespace util {

// A date mask as the platform reads it, letters of either case: d dd (day), m mm (month, or
// minutes right after an hour), yy yyyy, h hh, n nn (minutes), s ss, z zzz, "/" and ":" as the
// settings' separators, "ddddd" the short date, "tt" the long time, "c" short date and (when
// there is one) long time, text in quotes literal.
QString FormatDateTime(const QString& mask, TDateTime value, const FormatSettings& fs = FormatSettings::current());

// The settings' short date ("15/12/2026"), long time, and both ("15/12/2026 09:06:43"; the time
// is left out at midnight).
QString DateToStr(TDateTime value, const FormatSettings& fs = FormatSettings::current());
QString TimeToStr(TDateTime value, const FormatSettings& fs = FormatSettings::current());
QString DateTimeToStr(TDateTime value, const FormatSettings& fs = FormatSettings::current());

} // namespace util
