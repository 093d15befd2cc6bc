#include "langkit.h"

#include <atomic>

namespace {

std::atomic<unsigned int> g_codePage{LANG_CODE_PAGE_US_ASCII};

bool isKnownCodePage(unsigned int codePage)
{
    return codePage == LANG_CODE_PAGE_SIMPLIFIED_CHINESE ||
           codePage == LANG_CODE_PAGE_TRADITIONAL_CHINESE || codePage == LANG_CODE_PAGE_US_ASCII;
}

// Backend and user interface both speak UTF-8 in every supported code page,
// so a conversion hands back its input.
const char* sameText(const char* text)
{
    return text != nullptr ? text : "";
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
    return sameText(text);
}

const char* to_default_language(const char* text, void* /*reserved*/)
{
    return sameText(text);
}
}
