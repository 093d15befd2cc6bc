// Multi-page writers of the raster formats that hold several pages: TIFF
// (one directory per page) and GIF (an animation of one frame per page).
#ifndef NYIMGFMT_RASTER_PAGE_WRITERS_H
#define NYIMGFMT_RASTER_PAGE_WRITERS_H

#include "codec.h"

namespace nyimgfmt {

// Frames of a multi-page GIF show this long, with no transparent colour, as
// the export's animations do.
constexpr NyUInt kGifPageDelayMs = 200;

NyResult openTiffPageWriter(const std::string& path, std::unique_ptr<PageWriter>* writer);
// The canvas grows to the largest page; pages sit at its top-left corner.
NyResult openGifPageWriter(const std::string& path, std::unique_ptr<PageWriter>* writer);

using PageWriterOpener = NyResult (*)(const std::string&, std::unique_ptr<PageWriter>*);

// The multi-page writer of a format, or nullptr when it has none.
PageWriterOpener pageWriterOpenerOf(const FormatCodec& codec);

} // namespace nyimgfmt

#endif // NYIMGFMT_RASTER_PAGE_WRITERS_H
