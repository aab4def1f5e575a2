#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace util {

// Text to a 32-bit integer the way the desktop platform reads it: leading blanks, an optional
// sign, decimal digits or hexadecimal after "$", "0x" or "x"; nothing may follow the digits.
std::optional<int32_t> tryStrToInt(const QString& text);

// As tryStrToInt, raising "'<text>' is not a valid integer value" when the text is no integer.
int32_t StrToInt(const QString& text);

// As tryStrToInt, giving the default when the text is no integer.
int32_t StrToIntDef(const QString& text, int32_t def);

} // namespace util
