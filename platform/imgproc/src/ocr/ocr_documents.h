// Searchable documents: each page is read by the engine, then goes into the
// document with the words found on it. A document takes its target's place
// only when finish() succeeds; dropped before that, the target stays.
#ifndef NYIMGPROC_OCR_OCR_DOCUMENTS_H
#define NYIMGPROC_OCR_OCR_DOCUMENTS_H

#include "ocr_engine.h"

#include <memory>
#include <string>

namespace nyimgproc {

class OcrDocument
{
public:
    virtual ~OcrDocument() = default;
    virtual NyResult addPage(OcrEngine& engine, NyImage image) = 0;
    virtual NyResult finish() = 0;
};

// fmtType NYIMGFMT_TYPE_PDF: tesseract's own PDF (page image and invisible
// text); NYIMGFMT_TYPE_OFD: the image-file library's OFD with transparent
// text objects.
NyResult openOcrDocument(NyUInt fmtType, const std::string& target, const OcrEngine& engine,
                         std::unique_ptr<OcrDocument>* document);

} // namespace nyimgproc

#endif // NYIMGPROC_OCR_OCR_DOCUMENTS_H
