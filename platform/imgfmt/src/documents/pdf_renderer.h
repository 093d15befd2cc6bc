// The renderer that draws the pages of one PDF for its reader, in a process
// of its own, so that nothing a page's content says decides the library's
// memory or time, and a crash on a hostile file takes only that process.
// The renderer draws under the heap bound of the protocol and each call has
// a deadline; a call past either, or a renderer that dies, is a damaged page,
// and the next call starts another renderer on the same document.
#ifndef NYIMGFMT_DOCUMENTS_PDF_RENDERER_H
#define NYIMGFMT_DOCUMENTS_PDF_RENDERER_H

#include "NyBase.h"
#include "pixel_file.h"
#include "render_protocol.h"
#include "unique_fd.h"

#include <chrono>
#include <memory>
#include <mutex>

namespace nyimgfmt::documents {

class PdfRenderer
{
public:
    struct Document
    {
        NyUInt pageCount = 0;
        bool locked = false;
    };

    struct PageBox
    {
        double width = 0; // the crop box, in points
        double height = 0;
        bool quarterTurned = false;
    };

    struct Drawing
    {
        NyUInt page = 0;
        double xDpi = 0;
        double yDpi = 0;
        NyUInt width = 0;
        NyUInt height = 0;
        bool gray = false; // one byte a pixel, else three (RGB)
    };

    // A call that takes longer is ended. Real pages draw in well under a
    // second at the library's resolution, the heaviest in a few.
    static constexpr std::chrono::milliseconds kCallDeadline{30000};
    // Tests shorten it.
    static void setCallDeadline(std::chrono::milliseconds deadline);

    // Keeps the document's descriptor for every renderer it starts.
    explicit PdfRenderer(UniqueFd document);
    ~PdfRenderer();
    PdfRenderer(const PdfRenderer&) = delete;
    PdfRenderer& operator=(const PdfRenderer&) = delete;

    // Starts a renderer, which opens the document meanwhile; the rest wait
    // for that.
    void start();
    NyResult open(Document* document);
    NyResult pageBox(NyUInt page, PageBox* box);
    // Rows of width * (gray ? 1 : 3) bytes, top down, valid until the next
    // call.
    NyResult draw(const Drawing& drawing, const uint8_t** rows);

    // From any thread: ends at once a call that runs on another; it and every
    // later call return NYIMGFMT_ERR_STOPPED.
    void stop();

private:
    struct Process;

    std::shared_ptr<Process> started(NyResult* result);
    std::shared_ptr<Process> running(NyResult* result);
    NyResult call(const render::Request& request, int pixels, render::Reply* reply);
    void retire(const std::shared_ptr<Process>& process);
    // NYIMGFMT_ERR_STOPPED once stopped.
    NyResult stoppedOr(NyResult otherwise);

    const UniqueFd m_document;
    // What pages are drawn into, kept from page to page.
    PixelFile m_pixels;
    // Guards the process against stop() from another thread.
    std::mutex m_mutex;
    std::shared_ptr<Process> m_process;
    bool m_stopped = false;
};

} // namespace nyimgfmt::documents

#endif // NYIMGFMT_DOCUMENTS_PDF_RENDERER_H
