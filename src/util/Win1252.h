#pragma once

#include <QByteArray>
#include <QString>

namespace util {

// Wide text to Windows-1252 bytes; a character the code page lacks becomes '?'.
QByteArray toWin1252(QStringView text);

// Windows-1252 bytes to wide text; nothing is lost (the five unassigned bytes map to the
// control characters of the same number, as Windows does).
QString fromWin1252(QByteArrayView bytes);

// One byte of the code page to its character, and a character to its byte ('?' when absent).
char16_t win1252ToUnicode(unsigned char byte);
char unicodeToWin1252(char16_t ch);

} // namespace util
