/*
 * Opens a PDF through a PdfRenderer that reads the document from a descriptor, and answers the
 * PageReader calls: how many pages there are, how big each page is, and what each page looks like
 * as an image. open makes the descriptor: either a duplicate of the file's own descriptor, or a
 * sealed memory file holding the file's bytes. It then has the renderer open the document, and it
 * refuses documents that are locked or have no pages. measure and decode both go through plan,
 * which asks the renderer for a page's box once and caches the resulting RenderPlan for that page.
 * Any page whose renderer call returned NYBASE_ERR_FILEERROR is remembered and refused from then
 * on without another call. decode draws the page, scaled down if the request asks for that, and
 * copies the drawn rows into a new image.
 */
#include "pdf_reader.h"

#include <fcntl.h>
#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace nyimgfmt::documents {
namespace {

// More pages than any real document holds, and a count that callers may hold
// in an int: what a renderer, which reads hostile files, may claim at most.
constexpr NyUInt kMostPages = 1000000;

// Values below 1, zero and negatives included, are raised to 1 before rounding to the nearest
// whole number, so 299.6 gives 300 and 0.2 gives 1.
NyUInt roundedDpi(double dpi)
{
    return static_cast<NyUInt>(std::lround(std::max(1.0, dpi)));
}

// Packs one row of 8-bit gray into one bit per pixel, most significant bit first, setting the bit
// for values of 128 and above. For example, width 10 takes 2 bytes, and pixel 9 is bit 0x40 of
// byte 1. The memset clears the unused bits of the last byte.
void copyGrayToBits(const uint8_t* gray, NyUInt width, NyByte* bits)
{
    std::memset(bits, 0, (width + 7) / 8);
    for (NyUInt x = 0; x < width; ++x) {
        if (gray[x] >= 128) {
            bits[x / 8] = static_cast<NyByte>(bits[x / 8] | (0x80u >> (x % 8)));
        }
    }
}

// The drawn rows into the page image, whose row padding is white too.
void copyDrawn(const uint8_t* drawn, NyUInt type, const PixelRows& rows)
{
    // Binary pages are drawn one byte per pixel, like gray pages, so only RGB rows take 3 bytes
    // per pixel; width 100 gives 300 bytes in RGB and 100 otherwise.
    const size_t drawnRow = static_cast<size_t>(rows.width) * (type == NYBASE_IMGTYPE_RGB ? 3 : 1);
    for (NyUInt y = 0; y < rows.height; ++y) {
        const uint8_t* line = drawn + y * drawnRow;
        NyByte* target = rows.row(y);
        if (type == NYBASE_IMGTYPE_BINARY) {
            copyGrayToBits(line, rows.width, target);
        } else {
            std::memcpy(target, line, drawnRow);
            // The bytes between the drawn row and the image's stride are set to 0xFF, which is
            // white. This needs a stride of at least drawnRow.
            std::memset(target + drawnRow, 0xFF, rows.stride - drawnRow);
        }
    }
}

// The bytes of a document in memory, as a descriptor the renderer reads.
NyResult documentInMemory(const std::vector<uint8_t>& bytes, UniqueFd* document)
{
    // The seals are added only after the last write, because F_SEAL_WRITE would block further
    // writes. Once sealed, the bytes the renderer reads cannot be changed, shrunk or grown.
    UniqueFd memory(::memfd_create("pdf document", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (!memory.valid()) {
        return NYBASE_ERR_OUTOFMEMORY;
    }
    size_t written = 0;
    // write may take fewer bytes than asked, so the loop continues until every byte is written. A
    // zero or negative count ends it as out of memory. An empty vector leaves the memory file
    // empty.
    while (written < bytes.size()) {
        const ssize_t n = ::write(memory.get(), bytes.data() + written, bytes.size() - written);
        if (n <= 0) {
            return NYBASE_ERR_OUTOFMEMORY;
        }
        written += static_cast<size_t>(n);
    }
    ::fcntl(memory.get(), F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL);
    *document = std::move(memory);
    return NYBASE_ERR_OK;
}

// The descriptor the renderers read the document through.
NyResult documentOf(const InputFile& file, UniqueFd* document)
{
    // Duplicated with close-on-exec, so the reader owns a descriptor of its own that the renderer
    // keeps, whatever becomes of the InputFile.
    if (!file.inMemory()) {
        document->reset(::fcntl(file.descriptor(), F_DUPFD_CLOEXEC, 0));
        return document->valid() ? NYBASE_ERR_OK : NYIMGFMT_ERR_READ;
    }
    FileBytesPtr bytes;
    if (const NyResult read = file.wholeFile(&bytes)) {
        return read;
    }
    return documentInMemory(bytes->data, document);
}

} // namespace

PdfReader::PdfReader(UniqueFd document) : m_renderer(std::move(document)) {}

// The codec table passes the file by value.
NyResult PdfReader::open(InputFilePtr file, // NOLINT(performance-unnecessary-value-param)
                         std::unique_ptr<PageReader>* reader)
{
    UniqueFd document;
    if (const NyResult made = documentOf(*file, &document)) {
        return made;
    }
    // Built with new because the constructor is private.
    std::unique_ptr<PdfReader> created(new PdfReader(std::move(document)));
    PdfRenderer::Document opened;
    if (const NyResult result = created->m_renderer.open(PdfRenderer::deadlineFromNow(), &opened)) {
        return result;
    }
    if (opened.locked) {
        return NYIMGFMT_ERR_UNSUPPORTED;
    }
    if (opened.pageCount == 0) {
        return NYBASE_ERR_FILEERROR;
    }
    // A claimed count above kMostPages is cut to kMostPages; later pages past that are not
    // offered.
    created->m_pageCount = std::min(opened.pageCount, kMostPages);
    *reader = std::move(created);
    return NYBASE_ERR_OK;
}

NyUInt PdfReader::pageCount() const
{
    return m_pageCount;
}

NyResult PdfReader::plan(NyUInt page, Deadline deadline, RenderPlan* plan)
{
    // The damaged check comes before the cache: a page whose plan was cached but whose drawing
    // later failed is still refused.
    if (m_damagedPages.count(page) != 0) {
        return NYBASE_ERR_FILEERROR;
    }
    const auto known = m_plans.find(page);
    if (known != m_plans.end()) {
        *plan = known->second;
        return NYBASE_ERR_OK;
    }
    PdfRenderer::PageBox box;
    if (const NyResult boxed = m_renderer.pageBox(page, deadline, &box)) {
        return refused(page, boxed);
    }
    // A quarter turn swaps the sides, so a 612 by 792 box becomes 792 wide and 612 high. The
    // renderer's values may be negative, so fabs takes their size.
    const double width = box.quarterTurned ? box.height : box.width;
    const double height = box.quarterTurned ? box.width : box.height;
    if (!(std::isfinite(width) && std::isfinite(height))) {
        return refused(page, NYBASE_ERR_FILEERROR);
    }
    *plan = planPageRender(std::fabs(width), std::fabs(height), box.quarterTurned, box.image);
    m_plans.emplace(page, *plan);
    return NYBASE_ERR_OK;
}

// Only NYBASE_ERR_FILEERROR is remembered. Timeouts, stops and out-of-memory results pass through,
// and the page may be tried again.
NyResult PdfReader::refused(NyUInt page, NyResult result)
{
    if (result == NYBASE_ERR_FILEERROR) {
        m_damagedPages.insert(page);
    }
    return result;
}

NyResult PdfReader::measure(NyUInt page, PageFacts* facts)
{
    RenderPlan planned;
    if (const NyResult planResult = plan(page, PdfRenderer::deadlineFromNow(), &planned)) {
        return planResult;
    }
    facts->width = planned.width;
    facts->height = planned.height;
    facts->type = planned.type;
    facts->xDpi = roundedDpi(planned.xDpi);
    facts->yDpi = roundedDpi(planned.yDpi);
    return NYBASE_ERR_OK;
}

NyResult PdfReader::decode(NyUInt page, const PageRequest& request, ImageHolder* image)
{
    // The same deadline covers both planning and drawing.
    const Deadline deadline = PdfRenderer::deadlineFromNow();
    RenderPlan planned;
    if (const NyResult planResult = plan(page, deadline, &planned)) {
        return planResult;
    }
    // A reduced page is rendered at the smaller size itself.
    const NyUInt longer = std::max(planned.width, planned.height);
    // With a plan of 2480 by 3508 and a reducedSide of 1000, scale is 1000/3508, so the width
    // becomes ceil(706.95) = 707 and the height about 1000. A reducedSide of 0, or one at least as
    // long as the longer side, keeps full size. The max keeps every side at least 1.
    const double scale = request.reducedSide != 0 && request.reducedSide < longer
                             ? static_cast<double>(request.reducedSide) / longer
                             : 1.0;
    const auto scaled = [scale](NyUInt side) {
        return scale == 1.0 ? side
                            : std::max<NyUInt>(1, static_cast<NyUInt>(std::ceil(side * scale)));
    };
    PdfRenderer::Drawing drawing;
    drawing.page = page;
    // The dpi is scaled with the size so that the whole page fits the smaller drawing, but the
    // created image records the plan's unscaled dpi.
    drawing.xDpi = planned.xDpi * scale;
    drawing.yDpi = planned.yDpi * scale;
    drawing.width = scaled(planned.width);
    drawing.height = scaled(planned.height);
    // Binary pages are drawn in gray and thresholded into bits by copyDrawn.
    drawing.gray = planned.type != NYBASE_IMGTYPE_RGB;
    const uint8_t* drawn = nullptr;
    // Only renderer failures go through refused; a failure of createImage does not mark the page.
    if (const NyResult result = m_renderer.draw(drawing, deadline, &drawn)) {
        return refused(page, result);
    }
    ImageHolder created;
    if (const NyResult made =
            createImage(drawing.width, drawing.height, planned.type, NYBASE_IMGORIGIN_TOP,
                        roundedDpi(planned.xDpi), roundedDpi(planned.yDpi), &created)) {
        return made;
    }
    // The drawn rows stay valid only until the next renderer call, so they are copied before
    // returning.
    copyDrawn(drawn, planned.type, pixelRows(created.get()));
    *image = std::move(created);
    return NYBASE_ERR_OK;
}

void PdfReader::stop()
{
    m_renderer.stop();
}

} // namespace nyimgfmt::documents
