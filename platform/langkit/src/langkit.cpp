#include "langkit.h"

#include "value_texts.h"

#include <atomic>
#include <cstring>

namespace {

std::atomic<unsigned int> g_codePage{LANG_CODE_PAGE_US_ASCII};

bool isKnownCodePage(unsigned int codePage)
{
    return codePage == LANG_CODE_PAGE_SIMPLIFIED_CHINESE ||
           codePage == LANG_CODE_PAGE_TRADITIONAL_CHINESE || codePage == LANG_CODE_PAGE_US_ASCII;
}

// The column of the value-text table that the current code page shows; NULL
// for the backend's own language.
const char* langkit::ValueText::*shownColumn()
{
    switch (g_codePage.load()) {
    case LANG_CODE_PAGE_TRADITIONAL_CHINESE:
        return &langkit::ValueText::traditional;
    case LANG_CODE_PAGE_US_ASCII:
        return &langkit::ValueText::english;
    default:
        return nullptr;
    }
}

// The text of column `to` in the row whose column `from` holds text; the
// text itself when no row does.
const char* convert(const char* text, const char* langkit::ValueText::*from,
                    const char* langkit::ValueText::*to)
{
    if (text == nullptr)
        return "";
    for (const langkit::ValueText& row : langkit::valueTexts())
        if (std::strcmp(row.*from, text) == 0)
            return row.*to;
    return text;
}

} // namespace

extern "C" {

int lang_initialize(void* /*reserved*/)
{
    return 0;
}

int lang_set_code_page(unsigned int codePage)
{
    if (!isKnownCodePage(codePage)) {
        return -1;
    }
    g_codePage.store(codePage);
    return 0;
}

unsigned int lang_get_cur_code_page(void)
{
    return g_codePage.load();
}

const char* from_default_language(const char* text, void* /*reserved*/)
{
    const auto shown = shownColumn();
    if (shown == nullptr)
        return text != nullptr ? text : "";
    return convert(text, &langkit::ValueText::backend, shown);
}

const char* to_default_language(const char* text, void* /*reserved*/)
{
    const auto shown = shownColumn();
    if (shown == nullptr)
        return text != nullptr ? text : "";
    return convert(text, shown, &langkit::ValueText::backend);
}
}
