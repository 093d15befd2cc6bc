/*
 * Proposes a scheme name by walking the scheme's stored key/value pairs in the order first_config
 * and next_config return them. Each key is resolved to an option number by the scheme, then to an
 * OptionInfo through the caller's lookup, and each resolved value adds one text term.
 */
#include "scheme_name_proposal.h"

#include "gb/sane_config_schm.h"
#include "langkit.h"

#include <cstring>
#include <string>

namespace nytwainui {

namespace {

constexpr int kMaxTerms = 3;

// Reads the first SANE_Word of the stored bytes in host byte order; fewer bytes than a word give
// 0.
SANE_Word wordOf(const std::string& bytes)
{
    SANE_Word word = 0;
    if (bytes.size() >= sizeof(word)) {
        std::memcpy(&word, bytes.data(), sizeof(word));
    }
    return word;
}

QString termOf(const OptionInfo& option, const std::string& bytes)
{
    QString title = QString::fromStdString(option.title);
    switch (option.type) {
    case SANE_TYPE_STRING: {
        // Cut at the first NUL so bytes after the string are dropped; string terms carry no title.
        const std::string text(bytes.c_str());
        return QString::fromUtf8(from_default_language(text.c_str(), nullptr));
    }
    case SANE_TYPE_BOOL:
        return title + "(" + (wordOf(bytes) == 1 ? "true)" : "false)");
    case SANE_TYPE_INT:
        return title + QString::asprintf("(%d)", wordOf(bytes));
    case SANE_TYPE_FIXED:
        // Fixed values are divided by 65536: a stored 196608 prints as (3.0000).
        return title + QString::asprintf("(%.4f)", wordOf(bytes) / 65536.0);
    default:
        return title;
    }
}

} // namespace

QString getCurUiShemeName(gb::sane_config_schm* scheme, const QString& prefix,
                          const OptionLookup& lookup)
{
    QString name = prefix;
    if (scheme == nullptr) {
        return name;
    }
    int terms = 0;
    std::string key;
    std::string value;
    // The loop stops after three terms, but keys with no known option are skipped without counting
    // toward them.
    for (bool more = scheme->first_config(key, value); more && terms < kMaxTerms;
         more = scheme->next_config(key, value)) {
        const int number = scheme->id_from_name(key.c_str());
        const OptionInfo* option = number == -1 ? nullptr : lookup(number);
        if (option == nullptr) {
            continue;
        }
        if (terms > 0) {
            name += " + ";
        }
        name += termOf(*option, value);
        ++terms;
    }
    return name;
}

} // namespace nytwainui
