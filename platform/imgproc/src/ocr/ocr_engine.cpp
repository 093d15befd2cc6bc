/*
 * Wraps one tesseract engine. init loads the English and simplified Chinese LSTM data from the
 * default data folder and sets automatic layout analysis, optionally with orientation detection.
 * pagePix makes a page with the resolution documents use, recognise makes it the current image and
 * reads it, and words walks the results of that last read. So recognise must come before words or
 * before any renderer that reads the engine's results.
 */
#include "ocr_engine.h"

#include "page_geometry.h"

#include <tesseract/resultiterator.h>

#include <memory>
#include <unistd.h>

namespace nyimgproc {
namespace {

constexpr char kLanguages[] = "eng+chi_sim";

} // namespace

OcrEngine::~OcrEngine()
{
    m_api.End();
}

NyResult OcrEngine::init(bool findOrientation)
{
    // A null data path leaves tesseract to find its default data folder.
    if (m_api.Init(nullptr, kLanguages, tesseract::OEM_LSTM_ONLY) != 0) {
        return NYIMGPROC_ERR_OCRINIT;
    }
    m_dataPath = m_api.GetDatapath();
    // The trailing slash lets file names be appended directly, as the osd check below does.
    if (!m_dataPath.empty() && m_dataPath.back() != '/') {
        m_dataPath += '/';
    }
    // The engine's own default reads one block; documents have columns.
    if (!findOrientation) {
        m_api.SetPageSegMode(tesseract::PSM_AUTO);
        return NYBASE_ERR_OK;
    }
    // Orientation detection needs osd.traineddata; init fails here if that file cannot be read.
    if (::access((m_dataPath + "osd.traineddata").c_str(), R_OK) != 0) {
        return NYIMGPROC_ERR_OCRINIT;
    }
    m_api.SetPageSegMode(tesseract::PSM_AUTO_OSD);
    return NYBASE_ERR_OK;
}

PixHolder OcrEngine::pagePix(NyImage image)
{
    PixHolder pix = colourPix(nyimgfmt::pixelRows(image));
    if (pix) {
        NyUInt xDpi = 0, yDpi = 0;
        NyBase_GetImageDpi(image, &xDpi, &yDpi);
        // The resolution the documents give the page, so words and image agree.
        pixSetResolution(pix.get(), static_cast<l_int32>(nyimgfmt::documents::dpiOrDefault(xDpi)),
                         static_cast<l_int32>(nyimgfmt::documents::dpiOrDefault(yDpi)));
    }
    return pix;
}

NyResult OcrEngine::recognise(PIX* page)
{
    m_api.SetImage(page);
    // The resolution comes from the page, which pagePix set through dpiOrDefault.
    m_api.SetSourceResolution(pixGetXRes(page));
    return m_api.Recognize(nullptr) == 0 ? NYBASE_ERR_OK : NYIMGPROC_ERR_OCR;
}

std::vector<RecognisedWord> OcrEngine::words()
{
    std::vector<RecognisedWord> found;
    // The iterator starts on the first word; an empty result gives an empty list.
    const std::unique_ptr<tesseract::ResultIterator> word(m_api.GetIterator());
    if (!word || word->Empty(tesseract::RIL_WORD)) {
        return found;
    }
    do {
        // The text is owned and released with delete[].
        const std::unique_ptr<char[]> text(word->GetUTF8Text(tesseract::RIL_WORD));
        RecognisedWord recognised{};
        // Words with no text or no box are skipped. In a do-while loop, continue still runs Next,
        // so the walk goes on.
        if (text == nullptr || text[0] == '\0' ||
            !word->BoundingBox(tesseract::RIL_WORD, &recognised.left, &recognised.top,
                               &recognised.right, &recognised.bottom)) {
            continue;
        }
        recognised.text = text.get();
        found.push_back(std::move(recognised));
    } while (word->Next(tesseract::RIL_WORD));
    return found;
}

} // namespace nyimgproc
