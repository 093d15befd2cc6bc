// The renderer that reads and draws the pages of one PDF for its reader, in
// a process of its own, so that nothing the document says decides the
// library's memory or time, and a crash on a hostile file takes only that
// process. The renderer works under the heap bound of the protocol, and each
// call of the reader's has a deadline, which covers whatever the renderer
// needs for it: starting, opening the document, answering.
//
// A call that ends its renderer, by passing either bound or by a crash while
// the renderer works on it, finds the document or page damaged. A renderer
// that went while it was not working on a call (the system's out-of-memory
// killer, its zygote gone) costs nothing: the call starts another renderer
// on the same document and is made again.
#ifndef NYIMGFMT_DOCUMENTS_PDF_RENDERER_H
#define NYIMGFMT_DOCUMENTS_PDF_RENDERER_H

#include "NyBase.h"
#include "message_channel.h"
#include "pdf_page_plan.h"
#include "pixel_file.h"
#include "render_protocol.h"
#include "unique_fd.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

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
        // The image the page shows when it is one.
        std::optional<PageImage> image;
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
    // The deadline of a call that starts now.
    static Deadline deadlineFromNow();
    // Pages the renderers of this process were asked to draw; tests count
    // them.
    static uint64_t drawsSent();

    // Keeps the document's descriptor for every renderer it starts.
    explicit PdfRenderer(UniqueFd document);
    // A renderer that answered its last call is kept for another document.
    ~PdfRenderer();
    PdfRenderer(const PdfRenderer&) = delete;
    PdfRenderer& operator=(const PdfRenderer&) = delete;

    NyResult open(Deadline deadline, Document* document);
    NyResult pageBox(NyUInt page, Deadline deadline, PageBox* box);
    // Rows of width * (gray ? 1 : 3) bytes, top down, valid until the next
    // call.
    NyResult draw(const Drawing& drawing, Deadline deadline, const uint8_t** rows);

    // From any thread: ends at once a call that runs on another; it and every
    // later call return NYIMGFMT_ERR_STOPPED, unless the call was answered
    // before.
    void stop();

private:
    struct Process;
    // The result of one try at a call; none when the renderer went before it
    // took the call, which may then be made again.
    using Try = std::optional<NyResult>;

    NyResult call(const render::Request& request, int descriptor, Deadline deadline,
                  render::Reply* reply);
    Try attempt(const render::Request& request, int descriptor, Deadline deadline,
                render::Reply* reply);
    Try launch(Deadline deadline, std::shared_ptr<Process>* launched);
    Try exchange(const std::shared_ptr<Process>& process, const render::Request& request,
                 int descriptor, Deadline deadline, render::Reply* reply);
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
