// Writes one image file, plainly or through text recognition: the page
// saves of the main window and the export's single files. Safe on any thread.
#ifndef NY_PAGE_WRITER_H
#define NY_PAGE_WRITER_H

#include "NyImgFmt.h"

// fileName is UTF-8; info may be null (the library's defaults). The image
// stays the caller's. Returns the outside library's result.
NyResult writeImageFile(NyImage image, const NyImgFmtSaveInfo* info, bool isOcr,
                        const char* fileName);

#endif
