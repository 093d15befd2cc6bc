#include "pdf_reader.h"

#include "pdf_page_nesting.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>

namespace nyimgfmt::documents {
namespace {

void ignorePopplerMessage(const std::string&, void*) {}

void silencePoppler()
{
    static std::once_flag once;
    std::call_once(once, [] { poppler::set_debug_error_function(ignorePopplerMessage, nullptr); });
}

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

poppler::image::format_enum renderFormat(NyUInt type)
{
    return type == NYBASE_IMGTYPE_RGB ? poppler::image::format_rgb24 : poppler::image::format_gray8;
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

// poppler makes its colour profiles when it draws its first page, without a
// lock, so that two first drawings at once free each other's: the first
// drawing of the process is made alone.
poppler::image renderPage(const poppler::page_renderer& renderer, const poppler::page& page,
                          double xDpi, double yDpi, int width, int height)
{
    static std::once_flag firstDrawing;
    std::optional<poppler::image> first;
    std::call_once(firstDrawing,
                   [&] { first = renderer.render_page(&page, xDpi, yDpi, 0, 0, width, height); });
    return first ? *first : renderer.render_page(&page, xDpi, yDpi, 0, 0, width, height);
}

// The rendered rows into the page image; rows the renderer left short stay
// white.
void copyRendered(const poppler::image& rendered, NyUInt type, const PixelRows& rows)
{
    const NyUInt width = std::min<NyUInt>(rows.width, static_cast<NyUInt>(rendered.width()));
    const NyUInt height = std::min<NyUInt>(rows.height, static_cast<NyUInt>(rendered.height()));
    const size_t channels = type == NYBASE_IMGTYPE_RGB ? 3 : 1;
    const auto* source = reinterpret_cast<const uint8_t*>(rendered.const_data());
    for (NyUInt y = 0; y < rows.height; ++y) {
        NyByte* target = rows.row(y);
        if (y >= height) {
            std::memset(target, 0xFF, rows.stride);
            continue;
        }
        const uint8_t* line = source + static_cast<size_t>(y) * rendered.bytes_per_row();
        if (type == NYBASE_IMGTYPE_BINARY) {
            copyGrayToBits(line, width, target);
        } else {
            std::memset(target, 0xFF, rows.stride);
            std::memcpy(target, line, width * channels);
        }
    }
}

} // namespace

PdfReader::PdfReader() = default;

PdfReader::~PdfReader() = default;

NyResult PdfReader::open(InputFilePtr file, std::unique_ptr<PageReader>* reader)
{
    silencePoppler();
    std::unique_ptr<PdfReader> created(new PdfReader);
    if (file->inMemory()) {
        if (const NyResult read = file->wholeFile(&created->m_bytes)) {
            return read;
        }
        const auto& bytes = created->m_bytes->data;
        if (bytes.size() > static_cast<size_t>(INT_MAX)) {
            return NYIMGFMT_ERR_TOOLARGE;
        }
        created->m_document.reset(poppler::document::load_from_raw_data(
            reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size())));
    } else {
        created->m_document.reset(poppler::document::load_from_file(file->path()));
    }
    created->m_file = std::move(file);
    if (!created->m_document) {
        return NYBASE_ERR_FILEERROR;
    }
    if (created->m_document->is_locked()) {
        return NYIMGFMT_ERR_UNSUPPORTED;
    }
    if (created->m_document->pages() <= 0) {
        return NYBASE_ERR_FILEERROR;
    }
    if (const NyResult checked = created->readStructure()) {
        return checked;
    }
    *reader = std::move(created);
    return NYBASE_ERR_OK;
}

// The page tree is checked before anything walks it. A count that claims
// more pages than the tree holds gives only the pages that are there.
NyResult PdfReader::readStructure()
{
    m_pageCount = static_cast<NyUInt>(m_document->pages());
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
    m_pageCount = std::min(m_pageCount, static_cast<NyUInt>(pages.size()));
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
    if (m_tooDeepPages.count(page) != 0) {
        return NYBASE_ERR_FILEERROR;
    }
    if (m_structure && page < m_structurePages.size() &&
        checkPageNesting(m_structurePages[page].page, m_structurePages[page].resources) !=
            NYBASE_ERR_OK) {
        m_tooDeepPages.insert(page);
        return NYBASE_ERR_FILEERROR;
    }
    std::unique_ptr<poppler::page> popplerPage(m_document->create_page(static_cast<int>(page)));
    if (!popplerPage) {
        return NYBASE_ERR_FILEERROR;
    }
    const poppler::rectf box = popplerPage->page_rect(poppler::crop_box);
    const auto orientation = popplerPage->orientation();
    const bool quarterTurned =
        orientation == poppler::page::landscape || orientation == poppler::page::seascape;
    const double width = quarterTurned ? box.height() : box.width();
    const double height = quarterTurned ? box.width() : box.height();
    if (!(std::isfinite(width) && std::isfinite(height))) {
        return NYBASE_ERR_FILEERROR;
    }
    *plan = planPageRender(std::fabs(width), std::fabs(height), quarterTurned, soleImageOf(page));
    m_plans.emplace(page, *plan);
    return NYBASE_ERR_OK;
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
    std::unique_ptr<poppler::page> popplerPage(m_document->create_page(static_cast<int>(page)));
    if (!popplerPage) {
        return NYBASE_ERR_FILEERROR;
    }
    poppler::page_renderer renderer;
    renderer.set_render_hints(poppler::page_renderer::antialiasing |
                              poppler::page_renderer::text_antialiasing);
    renderer.set_image_format(renderFormat(planned.type));
    // A reduced page is rendered at the smaller size itself.
    const NyUInt longer = std::max(planned.width, planned.height);
    const double scale = request.reducedSide != 0 && request.reducedSide < longer
                             ? static_cast<double>(request.reducedSide) / longer
                             : 1.0;
    const auto scaled = [scale](NyUInt side) {
        return scale == 1.0 ? side
                            : std::max<NyUInt>(1, static_cast<NyUInt>(std::ceil(side * scale)));
    };
    const NyUInt width = scaled(planned.width);
    const NyUInt height = scaled(planned.height);
    const poppler::image rendered =
        renderPage(renderer, *popplerPage, planned.xDpi * scale, planned.yDpi * scale,
                   static_cast<int>(width), static_cast<int>(height));
    if (!rendered.is_valid()) {
        return NYBASE_ERR_FILEERROR;
    }
    ImageHolder created;
    if (const NyResult made =
            createImage(width, height, planned.type, NYBASE_IMGORIGIN_TOP, roundedDpi(planned.xDpi),
                        roundedDpi(planned.yDpi), &created)) {
        return made;
    }
    copyRendered(rendered, planned.type, pixelRows(created.get()));
    *image = std::move(created);
    return NYBASE_ERR_OK;
}

} // namespace nyimgfmt::documents
