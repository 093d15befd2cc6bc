// The one symbol the documents plugin exports.
#include "document_formats.h"

extern "C" __attribute__((visibility("default"))) const nyimgfmt::DocumentCodecs*
NyImgFmtDocuments_Codecs(unsigned interfaceVersion)
{
    return interfaceVersion == nyimgfmt::kDocumentCodecsInterface ? nyimgfmt::documentCodecs()
                                                                  : nullptr;
}
