#pragma once

#include <clocale>

namespace util {

// Qt's application object sets the C library's locale from the environment (setlocale(LC_ALL,
// "")). Numbers that reach a file through printf-family functions, as the workbook library
// writes its cells, would then carry the user's decimal comma ("32,9") and the file would be
// corrupt. Each program calls this right after creating its application object, so the
// process keeps the C library's numeric rules; the user's regional settings for what the window
// and the outputs show come from FormatSettings, never from the C library.
void manterLocaleNumericoC();

// While an object of this class lives, the calling thread formats and reads numbers as the C
// locale does, whatever locale the process was given (code that writes files through a library
// calls it around that library, so no other setting of the process can reach the file).
class LocaleNumericoC {
public:
    LocaleNumericoC();
    ~LocaleNumericoC();
    LocaleNumericoC(const LocaleNumericoC&) = delete;
    LocaleNumericoC& operator=(const LocaleNumericoC&) = delete;

private:
    locale_t anterior_;
};

} // namespace util
