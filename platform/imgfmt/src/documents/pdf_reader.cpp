#include "pdf_reader.h"

#include "pdf_page_nesting.h"

#include <fcntl.h>
#include <sys/mman.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>

namespace nyimgfmt::documents {
namespace {

bool isBilevelImage(QPDFObjectHandle dictionary)
{
    if (dictionary.getKey("/ImageMask").isBool() &&
        dictionary.getKey("/ImageMask").getBoolValue()) {
        return true;
    }
    QPDFObjectHandle bits = dictionary.getKey("/BitsPerComponent");
    if (bits.isInteger() && bits.getIntValue() == 1) {
        return true;
    }
    QPDFObjectHandle filter = dictionary.getKey("/Filter");
    const auto isBilevelFilter = [](QPDFObjectHandle name) {
        return name.isName() &&
               (name.getName() == "/CCITTFaxDecode" || name.getName() == "/JBIG2Decode");
    };
    if (isBilevelFilter(filter)) {
        return true;
    }
    if (filter.isArray()) {
        std::vector<QPDFObjectHandle> filters = filter.getArrayAsVector();
        for (QPDFObjectHandle& item : filters) {
            if (isBilevelFilter(item)) {
                return true;
            }
        }
    }
    return false;
}

bool isGrayColourSpace(QPDFObjectHandle space)
{
    if (space.isName()) {
        return space.getName() == "/DeviceGray" || space.getName() == "/CalGray" ||
               space.getName() == "/G";
    }
    if (space.isArray() && space.getArrayNItems() >= 1 && space.getArrayItem(0).isName()) {
        const std::string family = space.getArrayItem(0).getName();
        if (family == "/CalGray") {
            return true;
        }
        if (family == "/ICCBased" && space.getArrayNItems() >= 2 &&
            space.getArrayItem(1).isStream()) {
            QPDFObjectHandle components = space.getArrayItem(1).getDict().getKey("/N");
            return components.isInteger() && components.getIntValue() == 1;
        }
    }
    return false;
}

NyUInt typeOfImage(QPDFObjectHandle dictionary)
{
    if (isBilevelImage(dictionary)) {
        return NYBASE_IMGTYPE_BINARY;
    }
    return isGrayColourSpace(dictionary.getKey("/ColorSpace")) ? NYBASE_IMGTYPE_GRAY
                                                               : NYBASE_IMGTYPE_RGB;
}

NyUInt roundedDpi(double dpi)
{
    return static_cast<NyUInt>(std::lround(std::max(1.0, dpi)));
}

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
    const size_t drawnRow = static_cast<size_t>(rows.width) * (type == NYBASE_IMGTYPE_RGB ? 3 : 1);
    for (NyUInt y = 0; y < rows.height; ++y) {
        const uint8_t* line = drawn + y * drawnRow;
        NyByte* target = rows.row(y);
        if (type == NYBASE_IMGTYPE_BINARY) {
            copyGrayToBits(line, rows.width, target);
        } else {
            std::memcpy(target, line, drawnRow);
            std::memset(target + drawnRow, 0xFF, rows.stride - drawnRow);
        }
    }
}

// The bytes of a document in memory, as a descriptor the renderer reads.
NyResult documentInMemory(const std::vector<uint8_t>& bytes, UniqueFd* document)
{
    UniqueFd memory(::memfd_create("pdf document", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (!memory.valid()) {
        return NYBASE_ERR_OUTOFMEMORY;
    }
    size_t written = 0;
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

} // namespace

PdfReader::PdfReader() = default;

PdfReader::~PdfReader() = default;

NyResult PdfReader::open(InputFilePtr file, std::unique_ptr<PageReader>* reader)
{
    std::unique_ptr<PdfReader> created(new PdfReader);
    UniqueFd document;
    if (file->inMemory()) {
        if (const NyResult read = file->wholeFile(&created->m_bytes)) {
            return read;
        }
        if (const NyResult copied = documentInMemory(created->m_bytes->data, &document)) {
            return copied;
        }
    } else {
        document.reset(::fcntl(file->descriptor(), F_DUPFD_CLOEXEC, 0));
        if (!document.valid()) {
            return NYIMGFMT_ERR_READ;
        }
    }
    created->m_file = std::move(file);
    created->m_renderer = std::make_unique<PdfRenderer>(std::move(document));
    // The renderer opens the document while qpdf reads its structure.
    created->m_renderer->start();
    const NyResult checked = created->readStructure();
    PdfRenderer::Document opened;
    if (const NyResult result = created->m_renderer->open(&opened)) {
        return result;
    }
    if (opened.locked) {
        return NYIMGFMT_ERR_UNSUPPORTED;
    }
    if (opened.pageCount == 0) {
        return NYBASE_ERR_FILEERROR;
    }
    if (checked != NYBASE_ERR_OK) {
        return checked;
    }
    created->m_pageCount = opened.pageCount;
    if (created->m_structure) {
        created->m_pageCount =
            std::min(opened.pageCount, static_cast<NyUInt>(created->m_structurePages.size()));
    }
    *reader = std::move(created);
    return NYBASE_ERR_OK;
}

// The page tree is checked before anything walks it. A count that claims
// more pages than the tree holds gives only the pages that are there.
NyResult PdfReader::readStructure()
{
    auto structure = std::make_unique<QPDF>();
    std::vector<PageLeaf> pages;
    try {
        structure->setSuppressWarnings(true);
        if (m_bytes) {
            structure->processMemoryFile(m_file->path().c_str(),
                                         reinterpret_cast<const char*>(m_bytes->data.data()),
                                         m_bytes->data.size());
        } else {
            structure->processFile(m_file->path().c_str());
        }
        if (const NyResult walked = pageTreeLeaves(*structure, &pages)) {
            return walked;
        }
    } catch (const std::exception&) {
        // Rendered without the look into its pages; poppler walks its own
        // tree without recursion.
        return NYBASE_ERR_OK;
    }
    m_structurePages = std::move(pages);
    m_structure = std::move(structure);
    return NYBASE_ERR_OK;
}

NyUInt PdfReader::pageCount() const
{
    return m_pageCount;
}

std::optional<PageImage> PdfReader::soleImageOf(NyUInt page)
{
    if (!m_structure || page >= m_structurePages.size()) {
        return std::nullopt;
    }
    try {
        auto images = QPDFPageObjectHelper(m_structurePages[page].page).getImages();
        if (images.size() != 1) {
            return std::nullopt;
        }
        QPDFObjectHandle dictionary = images.begin()->second.getDict();
        QPDFObjectHandle width = dictionary.getKey("/Width");
        QPDFObjectHandle height = dictionary.getKey("/Height");
        if (!width.isInteger() || !height.isInteger() || width.getIntValue() <= 0 ||
            height.getIntValue() <= 0 || width.getIntValue() > INT_MAX ||
            height.getIntValue() > INT_MAX) {
            return std::nullopt;
        }
        return PageImage{static_cast<NyUInt>(width.getIntValue()),
                         static_cast<NyUInt>(height.getIntValue()), typeOfImage(dictionary)};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

NyResult PdfReader::plan(NyUInt page, RenderPlan* plan)
{
    const auto known = m_plans.find(page);
    if (known != m_plans.end()) {
        *plan = known->second;
        return NYBASE_ERR_OK;
    }
    if (m_damagedPages.count(page) != 0) {
        return NYBASE_ERR_FILEERROR;
    }
    if (m_structure && page < m_structurePages.size() &&
        checkPageNesting(m_structurePages[page].page, m_structurePages[page].resources) !=
            NYBASE_ERR_OK) {
        return refused(page, NYBASE_ERR_FILEERROR);
    }
    PdfRenderer::PageBox box;
    if (const NyResult boxed = m_renderer->pageBox(page, &box)) {
        return refused(page, boxed);
    }
    const double width = box.quarterTurned ? box.height : box.width;
    const double height = box.quarterTurned ? box.width : box.height;
    if (!(std::isfinite(width) && std::isfinite(height))) {
        return refused(page, NYBASE_ERR_FILEERROR);
    }
    *plan =
        planPageRender(std::fabs(width), std::fabs(height), box.quarterTurned, soleImageOf(page));
    m_plans.emplace(page, *plan);
    return NYBASE_ERR_OK;
}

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
    if (const NyResult planResult = plan(page, &planned)) {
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
    RenderPlan planned;
    if (const NyResult planResult = plan(page, &planned)) {
        return planResult;
    }
    // A reduced page is rendered at the smaller size itself.
    const NyUInt longer = std::max(planned.width, planned.height);
    const double scale = request.reducedSide != 0 && request.reducedSide < longer
                             ? static_cast<double>(request.reducedSide) / longer
                             : 1.0;
    const auto scaled = [scale](NyUInt side) {
        return scale == 1.0 ? side
                            : std::max<NyUInt>(1, static_cast<NyUInt>(std::ceil(side * scale)));
    };
    PdfRenderer::Drawing drawing;
    drawing.page = page;
    drawing.xDpi = planned.xDpi * scale;
    drawing.yDpi = planned.yDpi * scale;
    drawing.width = scaled(planned.width);
    drawing.height = scaled(planned.height);
    drawing.gray = planned.type != NYBASE_IMGTYPE_RGB;
    const uint8_t* drawn = nullptr;
    if (const NyResult result = m_renderer->draw(drawing, &drawn)) {
        return refused(page, result);
    }
    ImageHolder created;
    if (const NyResult made =
            createImage(drawing.width, drawing.height, planned.type, NYBASE_IMGORIGIN_TOP,
                        roundedDpi(planned.xDpi), roundedDpi(planned.yDpi), &created)) {
        return made;
    }
    copyDrawn(drawn, planned.type, pixelRows(created.get()));
    *image = std::move(created);
    return NYBASE_ERR_OK;
}

void PdfReader::stop()
{
    m_renderer->stop();
}

} // namespace nyimgfmt::documents
