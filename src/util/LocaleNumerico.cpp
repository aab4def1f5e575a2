#include "util/LocaleNumerico.h"

namespace util {

namespace {

// The C locale as a locale object; built once, never freed (threads may still hold it).
locale_t localeC()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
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
