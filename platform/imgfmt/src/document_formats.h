// PDF and OFD in the format table. Their codecs need poppler, qpdf, libzip
// and libxml2, which take longer to load than a raster conversion takes to
// run, so the shared library keeps them in a plugin of their own that it
// opens on the first PDF or OFD file. The table's entries know the suffixes
// and first bytes themselves and pass opening on to the codecs.
#ifndef NYIMGFMT_DOCUMENT_FORMATS_H
#define NYIMGFMT_DOCUMENT_FORMATS_H

#include "codec.h"

namespace nyimgfmt {

struct DocumentCodecs
{
    const FormatCodec* pdf;
    const FormatCodec* ofd;
};

// Raised whenever DocumentCodecs or FormatCodec change shape, so that a
// plugin of another build is refused rather than called.
constexpr unsigned kDocumentCodecsInterface = 3;

// The name under which the plugin gives its codecs:
// const DocumentCodecs* NyImgFmtDocuments_Codecs(unsigned interface);
constexpr char kDocumentCodecsEntry[] = "NyImgFmtDocuments_Codecs";

// The codecs linked into this binary or loaded from the plugin; nullptr when
// the plugin cannot be loaded.
const DocumentCodecs* documentCodecs();

const FormatCodec& pdfCodec();
const FormatCodec& ofdCodec();

} // namespace nyimgfmt

#endif // NYIMGFMT_DOCUMENT_FORMATS_H
