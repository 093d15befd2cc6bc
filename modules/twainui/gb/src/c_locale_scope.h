#pragma once

#include <clocale>
#include <locale.h>

namespace gb {

// JSON numbers are printed and parsed in the C locale on this thread,
// whatever locale the host process runs in.
class c_locale_scope
{
public:
    c_locale_scope() : previous_(uselocale(c_locale())) {}
    ~c_locale_scope() { uselocale(previous_); }
    c_locale_scope(const c_locale_scope&) = delete;
    c_locale_scope& operator=(const c_locale_scope&) = delete;

private:
    static locale_t c_locale()
    {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        return c;
    }

    locale_t previous_;
};

} // namespace gb
