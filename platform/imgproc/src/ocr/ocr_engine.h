// One tesseract engine reading English and simplified Chinese, and the words
// it found on the last page it read.
#ifndef NYIMGPROC_OCR_OCR_ENGINE_H
#define NYIMGPROC_OCR_OCR_ENGINE_H

#include "NyImgProc.h"
#include "pix_holder.h"

#include <tesseract/baseapi.h>

#include <string>
#include <vector>

namespace nyimgproc {

struct RecognisedWord
{
    std::string text;             // UTF-8
    int left, top, right, bottom; // pixels of the page
};

class OcrEngine
{
public:
    OcrEngine() = default;
    ~OcrEngine();
    OcrEngine(const OcrEngine&) = delete;
    OcrEngine& operator=(const OcrEngine&) = delete;

    // NYIMGPROC_ERR_OCRINIT when the engine or its language data are missing.
    NyResult init(bool findOrientation);

    // The page as the engine reads it (alpha dropped), with its resolution.
    static PixHolder pagePix(NyImage image);

    // Reads the page; the engine then holds its results.
    NyResult recognise(PIX* page);
    std::vector<RecognisedWord> words();

    tesseract::TessBaseAPI& api() { return m_api; }
    const std::string& dataPath() const { return m_dataPath; }

private:
    tesseract::TessBaseAPI m_api;
    std::string m_dataPath;
};

} // namespace nyimgproc

#endif // NYIMGPROC_OCR_OCR_ENGINE_H
