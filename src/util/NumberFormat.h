#pragma once

#include <QString>

#include "util/Currency.h"
#include "util/FormatSettings.h"

namespace util {

// The platform's general format: up to 15 significant digits, trailing zeros dropped, no
// thousands separator, the settings' decimal separator; scientific ("1,5E20") only when the
// integer part needs more than 15 digits or the value is below 0.0001. 17.5 gives "17,5".
QString FloatToStr(long double value, const FormatSettings& fs = FormatSettings::current());

// A number mask as the platform reads it: "0" a digit always written, "#" a digit written only
// when significant, "." the place of the decimal separator, a "," before it groups the integer
// digits by thousands, "E+"/"E-" scientific, text in quotes and other characters literal, and
// up to three sections "positive;negative;zero". Rounds the 18-digit decimal form of the value
// half away from zero.
QString FormatFloat(const QString& mask, long double value, const FormatSettings& fs = FormatSettings::current());

// Money in the settings' currency format: sign, currency string and its place, thousands
// separator and currencyDecimals decimals ("R$ 1.234,50", "-R$ 2,00").
QString FormatCurrency(long double value, const FormatSettings& fs = FormatSettings::current());

// The same texts for an amount of money, as FloatToStr(valor.toExtended()) and
// FormatCurrency(valor.toDouble()) give them, worked out from its exact decimal wherever that
// gives the same digits (nearly every amount an invoice holds): a table of a month formats a
// million of them.
QString FloatToStr(Currency valor, const FormatSettings& fs = FormatSettings::current());
QString FormatCurrency(Currency valor, const FormatSettings& fs = FormatSettings::current());
// FormatCurrency's text written at the end of `destino`, without a text of its own.
void AcrescentarMoeda(QString& destino, Currency valor, const FormatSettings& fs = FormatSettings::current());

} // namespace util
