#include "util/LocaleNumerico.h"

namespace util {

namespace {

// The process's locale with the C library's numeric rules, as a locale object; built once (after
// the program took the user's locale), never freed (threads may still hold it). Only the numbers
// change: the system's error texts stay in the user's language.
locale_t localeC()
{
    static const locale_t c = [] {
        const locale_t base = duplocale(LC_GLOBAL_LOCALE);
        const locale_t numerico = base ? newlocale(LC_NUMERIC_MASK, "C", base) : static_cast<locale_t>(nullptr);
        if (!numerico && base)
            freelocale(base);
        return numerico;
    }();
    return c;
}

} // namespace

void manterLocaleNumericoC() { std::setlocale(LC_NUMERIC, "C"); }

LocaleNumericoC::LocaleNumericoC() : anterior_(localeC() ? uselocale(localeC()) : static_cast<locale_t>(nullptr)) {}

LocaleNumericoC::~LocaleNumericoC()
{
    if (anterior_)
        uselocale(anterior_);
}

} // namespace util
