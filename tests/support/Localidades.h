#pragma once

#include <clocale>

namespace testsupport {

// Whether the machine has the locale (scripts/setup.sh generates pt_BR.UTF-8 and de_DE.UTF-8).
inline bool localidadeInstalada(const char* nome)
{
    const locale_t l = newlocale(LC_ALL_MASK, nome, static_cast<locale_t>(nullptr));
    if (!l)
        return false;
    freelocale(l);
    return true;
}

} // namespace testsupport
