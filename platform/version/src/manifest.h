// The service's JSON documents: version lists and the block list.
//
// A version list: {"versions": [{"version": "1.2.0", "contents": "...",
// "url": "https://...", "md5": "<32 hex digits>"}, ...]}, newest first;
// "version" and "url" are required, "contents" and "md5" may be left out.
// The block list: {"serials": ["...", ...]}.
#ifndef NYVERSION_MANIFEST_H
#define NYVERSION_MANIFEST_H

#include "NyVersion.h"

#include <string>

namespace nyversion {

// Answers invalid data for anything that is not such a document.
NyResult parseVersionList(const std::string& json, NyVersionInfo** list, uint32_t* count);
void releaseVersionList(NyVersionInfo* list, uint32_t count);

NyResult parseBlockList(const std::string& json, const std::string& serial, bool& listed);

} // namespace nyversion

#endif
