/* Language and code-page conversions between the language in which a SANE
 * backend speaks (the default language) and the language of the user
 * interface. */
#ifndef LANGKIT_H
#define LANGKIT_H

#if defined(LANGKIT_BUILDING)
#define LANGKIT_API __attribute__((visibility("default")))
#else
#define LANGKIT_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

enum
{
    LANG_CODE_PAGE_SIMPLIFIED_CHINESE = 936,
    LANG_CODE_PAGE_TRADITIONAL_CHINESE = 950,
    LANG_CODE_PAGE_US_ASCII = 20127
};

/* Prepares the library; reserved must be 0. Returns 0. */
LANGKIT_API int lang_initialize(void* reserved);

/* Sets the code page of the running process: 0, or -1 for a code page the
 * library does not know (the current one stays). */
LANGKIT_API int lang_set_code_page(unsigned int codePage);

/* The code page set in this process; 20127 until one is set. */
LANGKIT_API unsigned int lang_get_cur_code_page(void);

/* The text in the user-interface language: the value texts that the pack
 * knows are translated for code pages 950 and 20127; any other text comes
 * back unchanged. The result is never NULL, stays valid while the input does
 * and is not to be freed. */
LANGKIT_API const char* from_default_language(const char* text, void* reserved);

/* The text in the backend's language (simplified Chinese), the reverse of
 * from_default_language: to_default_language(from_default_language(x)) is x.
 * The result follows the same rules. */
LANGKIT_API const char* to_default_language(const char* text, void* reserved);

#ifdef __cplusplus
}
#endif

#endif
