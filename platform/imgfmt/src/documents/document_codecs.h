// The document formats of the library: PDF and OFD, read and written as
// page images.
#ifndef NYIMGFMT_DOCUMENTS_DOCUMENT_CODECS_H
#define NYIMGFMT_DOCUMENTS_DOCUMENT_CODECS_H

#include "codec.h"

namespace nyimgfmt {

const FormatCodec& pdfCodec();
const FormatCodec& ofdCodec();

} // namespace nyimgfmt

#endif // NYIMGFMT_DOCUMENTS_DOCUMENT_CODECS_H
