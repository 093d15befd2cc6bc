/*
 * Two kinds of OcrDocument turn pages into a searchable file. Each addPage converts the image to a
 * leptonica page, has the shared engine read it, and passes on the results. The PDF kind lets
 * tesseract's renderer write into a private temporary folder, then copies that file into an
 * OutputFile that is committed only in finish(). The OFD kind converts each word's box from pixels
 * to millimetres and adds it, with the image, to an OfdWriter. openOcrDocument makes a PDF
 * document for NYIMGFMT_TYPE_PDF and an OFD document for any other type.
 */
#include "ocr_documents.h"

#include "ofd_writer.h"
#include "output_file.h"
#include "page_geometry.h"
#include "save_defaults.h"

#include <tesseract/renderer.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace nyimgproc {
namespace {

using nyimgfmt::documents::OfdText;
using nyimgfmt::documents::OfdWriter;
using nyimgfmt::documents::pixelsToMillimetres;

// tesseract's renderer writes a file of its own naming into a private
// folder; finish() copies it into the target through the image-file
// library's atomic output.
class PdfDocument final : public OcrDocument
{
public:
    ~PdfDocument() override
    {
        // The renderer goes first so its file is closed before it is removed.
        m_renderer.reset();
        // m_folder is empty when mkdtemp never ran or failed. rmdir only removes an empty folder,
        // so the file is removed first.
        if (!m_folder.empty()) {
            std::remove(renderedPath().c_str());
            ::rmdir(m_folder.c_str());
        }
    }

    NyResult open(const std::string& target, const std::string& dataPath)
    {
        // The target is opened before any temporary folder is made, so its errors leave nothing to
        // clean up.
        if (const NyResult opened = m_out.open(target)) {
            return opened;
        }
        const char* tmp = std::getenv("TMPDIR");
        // mkdtemp replaces the trailing XXXXXX in place, which is why the string is passed through
        // data().
        std::string folder =
            std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/nyimgproc-pdf.XXXXXX";
        if (::mkdtemp(folder.data()) == nullptr) {
            return NYIMGFMT_ERR_WRITE;
        }
        m_folder = folder;
        // The renderer names its file from this base plus ".pdf", which renderedPath repeats.
        m_renderer = std::make_unique<tesseract::TessPDFRenderer>((m_folder + "/page").c_str(),
                                                                  dataPath.c_str(), false);
        return m_renderer->happy() && m_renderer->BeginDocument("") ? NYBASE_ERR_OK
                                                                    : NYIMGFMT_ERR_WRITE;
    }

    // recognise must succeed before AddImage, which reads the results the engine holds.
    NyResult addPage(OcrEngine& engine, NyImage image) override
    {
        const PixHolder page = OcrEngine::pagePix(image);
        if (!page) {
            return NYBASE_ERR_OUTOFMEMORY;
        }
        if (const NyResult read = engine.recognise(page.get())) {
            return read;
        }
        return m_renderer->AddImage(&engine.api()) ? NYBASE_ERR_OK : NYIMGFMT_ERR_WRITE;
    }

    NyResult finish() override
    {
        // happy() is checked after EndDocument, so write errors anywhere in the document count.
        const bool ended = m_renderer->EndDocument() && m_renderer->happy();
        m_renderer.reset(); // closes the rendered file
        if (!ended) {
            return NYIMGFMT_ERR_WRITE;
        }
        // The rendered file is copied before commit; if the copy fails, the target is not
        // replaced.
        if (const NyResult copied = copyRendered()) {
            return copied;
        }
        return m_out.commit();
    }

private:
    std::string renderedPath() const { return m_folder + "/page.pdf"; }

    NyResult copyRendered()
    {
        FILE* rendered = std::fopen(renderedPath().c_str(), "rb");
        if (rendered == nullptr) {
            return NYIMGFMT_ERR_WRITE;
        }
        std::vector<char> chunk(1 << 16);
        size_t got = 0;
        // The file is read in 64 KiB chunks until fread returns 0.
        while ((got = std::fread(chunk.data(), 1, chunk.size(), rendered)) > 0) {
            m_out.write(chunk.data(), got);
        }
        // ferror tells a read failure apart from an ordinary end of file.
        const bool readFailed = std::ferror(rendered) != 0;
        std::fclose(rendered);
        return readFailed ? NYIMGFMT_ERR_WRITE : NYBASE_ERR_OK;
    }

    nyimgfmt::OutputFile m_out;
    std::string m_folder;
    std::unique_ptr<tesseract::TessPDFRenderer> m_renderer;
};

class OfdDocument final : public OcrDocument
{
public:
    NyResult open(const std::string& target) { return OfdWriter::openDocument(target, &m_writer); }

    NyResult addPage(OcrEngine& engine, NyImage image) override
    {
        const PixHolder page = OcrEngine::pagePix(image);
        if (!page) {
            return NYBASE_ERR_OUTOFMEMORY;
        }
        if (const NyResult read = engine.recognise(page.get())) {
            return read;
        }
        // This is the resolution pagePix set, so the millimetre positions match the image the
        // writer places.
        const auto xDpi = static_cast<NyUInt>(pixGetXRes(page.get()));
        const auto yDpi = static_cast<NyUInt>(pixGetYRes(page.get()));
        std::vector<OfdText> texts;
        for (const RecognisedWord& word : engine.words()) {
            // The width and height are right − left and bottom − top of the word's pixel box.
            texts.push_back(
                OfdText{word.text, pixelsToMillimetres(static_cast<NyUInt>(word.left), xDpi),
                        pixelsToMillimetres(static_cast<NyUInt>(word.top), yDpi),
                        pixelsToMillimetres(static_cast<NyUInt>(word.right - word.left), xDpi),
                        pixelsToMillimetres(static_cast<NyUInt>(word.bottom - word.top), yDpi)});
        }
        // Passing nullptr to saveInfoOrDefaults gives the default save settings.
        return m_writer->addPage(image, nyimgfmt::saveInfoOrDefaults(nullptr), std::move(texts));
    }

    NyResult finish() override { return m_writer->close(); }

private:
    std::unique_ptr<OfdWriter> m_writer;
};

} // namespace

NyResult openOcrDocument(NyUInt fmtType, const std::string& target, const OcrEngine& engine,
                         std::unique_ptr<OcrDocument>* document)
{
    if (fmtType == NYIMGFMT_TYPE_PDF) {
        auto pdf = std::make_unique<PdfDocument>();
        if (const NyResult opened = pdf->open(target, engine.dataPath())) {
            return opened;
        }
        *document = std::move(pdf);
        return NYBASE_ERR_OK;
    }
    auto ofd = std::make_unique<OfdDocument>();
    if (const NyResult opened = ofd->open(target)) {
        return opened;
    }
    *document = std::move(ofd);
    return NYBASE_ERR_OK;
}

} // namespace nyimgproc
