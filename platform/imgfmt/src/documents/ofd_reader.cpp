/*
 * Reads an OFD package as a sequence of page images. open reads the entry part and the document
 * root, collecting page content names, the default page size and the media IDs of every resource
 * part named there. Each page is resolved lazily by picture, which parses the page's content part
 * once, reads its page resources and picks its largest image. openImage then reads that image from
 * the package and opens it with the raster codec its bytes match. measure and decode turn the
 * page's physical size into dpi.
 */
#include "ofd_reader.h"

#include "format_table.h"
#include "ofd_parts.h"
#include "package_path.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace nyimgfmt::documents {
namespace {

// Caps on what one part may make the reader load: 16 MiB per XML part and 256 MiB per image.
constexpr uint64_t kMaxXmlPartBytes = 16ull << 20;
constexpr uint64_t kMaxImageBytes = 256ull << 20;
constexpr size_t kMaxPages = 100000;
// Each part is read once, and a package may not make the reader parse more.
constexpr size_t kMaxResourceParts = 1000;

// The numbers of an ST_Box or ST_Array, read with a dot as decimal mark.
std::vector<double> numbersOf(const std::string& text)
{
    // Any token that is not a finite number empties the result, so a box with one bad number is
    // refused as a whole.
    std::vector<double> numbers;
    const char* position = text.data();
    const char* const end = text.data() + text.size();
    while (position < end) {
        while (position < end && std::strchr(" \t\r\n", *position) != nullptr) {
            ++position;
        }
        if (position == end) {
            break;
        }
        double value = 0;
        // from_chars ignores the locale, so "210.5" reads the same in every process.
        const auto parsed = std::from_chars(position, end, value);
        if (parsed.ec != std::errc() || !std::isfinite(value)) {
            return {};
        }
        numbers.push_back(value);
        position = parsed.ptr;
    }
    return numbers;
}

// Width and height of a box "x y w h"; nothing for a malformed one.
std::optional<std::pair<double, double>> boxSize(const std::string& text)
{
    const std::vector<double> numbers = numbersOf(text);
    // Example: "0 0 210 297" gives (210, 297). A zero or negative size, or a count other than
    // four, gives nothing.
    if (numbers.size() != 4 || numbers[2] <= 0 || numbers[3] <= 0) {
        return std::nullopt;
    }
    return std::make_pair(numbers[2], numbers[3]);
}

NyUInt dpiFor(NyUInt pixels, double millimetres, NyUInt fallback)
{
    if (millimetres <= 0) {
        return fallback;
    }
    // Pixels per inch from a length in millimetres: 2480 pixels over 210 mm gives 299.96, rounded
    // to 300. Results outside 1 to 1e6 keep the image's own dpi.
    const double dpi = std::round(pixels * 25.4 / millimetres);
    return dpi >= 1 && dpi <= 1e6 ? static_cast<NyUInt>(dpi) : fallback;
}

bool isRasterFormat(NyUInt type)
{
    // Keeps an image inside the package from being opened as another PDF or OFD document.
    return type != NYIMGFMT_TYPE_PDF && type != NYIMGFMT_TYPE_OFD;
}

} // namespace

NyResult OfdReader::open(InputFilePtr file, std::unique_ptr<PageReader>* reader)
{
    std::unique_ptr<OfdReader> created(new OfdReader);
    // The reader is handed out only once the package and its document root have been read without
    // error.
    if (const NyResult opened = created->m_package.open(std::move(file))) {
        return opened;
    }
    if (const NyResult read = created->readDocument()) {
        return read;
    }
    *reader = std::move(created);
    return NYBASE_ERR_OK;
}

NyResult OfdReader::readPart(const std::string& name, XmlDocument* document) const
{
    std::vector<uint8_t> bytes;
    if (const NyResult read = m_package.read(name, kMaxXmlPartBytes, &bytes)) {
        return read;
    }
    return document->parse(bytes);
}

NyResult OfdReader::readDocument()
{
    XmlDocument entry;
    if (const NyResult read = readPart(kOfdEntryName, &entry)) {
        return read;
    }
    if (!hasName(entry.root(), "OFD")) {
        return NYBASE_ERR_FILEERROR;
    }
    // DocRoot is resolved from the package root, and a missing or unresolvable name fails the
    // open.
    const auto documentName = resolvePackagePath(
        std::string(), textOf(firstChild(firstChild(entry.root(), "DocBody"), "DocRoot")));
    if (!documentName) {
        return NYBASE_ERR_FILEERROR;
    }
    XmlDocument document;
    if (const NyResult read = readPart(*documentName, &document)) {
        return read;
    }
    if (!hasName(document.root(), "Document")) {
        return NYBASE_ERR_FILEERROR;
    }
    const std::string folder = packageFolderOf(*documentName);
    const xmlNode* common = firstChild(document.root(), "CommonData");
    // Kept for pages whose content gives no usable box; empty when the document gives none.
    m_defaultPageSize = boxSize(textOf(firstChild(firstChild(common, "PageArea"), "PhysicalBox")));
    // Public resources are read before document resources, and a later part's media ID replaces an
    // earlier one with the same ID.
    for (const char* kind : {"PublicRes", "DocumentRes"}) {
        for (const xmlNode* resource : children(common, kind)) {
            const auto name = resolvePackagePath(folder, textOf(resource));
            if (!name) {
                return NYBASE_ERR_FILEERROR;
            }
            if (const NyResult read = readResources(*name)) {
                return read;
            }
        }
    }
    for (const xmlNode* page : children(firstChild(document.root(), "Pages"), "Page")) {
        const auto content = resolvePackagePath(folder, attributeOf(page, "BaseLoc"));
        if (!content || m_pageContents.size() >= kMaxPages) {
            return NYBASE_ERR_FILEERROR;
        }
        m_pageContents.push_back(*content);
    }
    // A document without pages fails to open.
    return m_pageContents.empty() ? NYBASE_ERR_FILEERROR : NYBASE_ERR_OK;
}

NyResult OfdReader::readResources(const std::string& name)
{
    // Each resource part is read at most once, whether the document or several pages name it.
    if (m_resourceParts.count(name) != 0) {
        return NYBASE_ERR_OK;
    }
    if (m_resourceParts.size() >= kMaxResourceParts) {
        return NYBASE_ERR_FILEERROR;
    }
    // Recorded before reading, so a part counts against the cap even when it fails to parse.
    m_resourceParts.insert(name);
    XmlDocument resources;
    if (const NyResult read = readPart(name, &resources)) {
        return read;
    }
    if (!hasName(resources.root(), "Res")) {
        return NYBASE_ERR_FILEERROR;
    }
    std::string base = packageFolderOf(name);
    const std::string baseLocation = attributeOf(resources.root(), "BaseLoc");
    // Without BaseLoc, media names are relative to the resource part's own folder.
    if (!baseLocation.empty()) {
        const auto folder = resolvePackageFolder(base, baseLocation);
        if (!folder) {
            return NYBASE_ERR_FILEERROR;
        }
        base = *folder;
    }
    for (const xmlNode* media :
         children(firstChild(resources.root(), "MultiMedias"), "MultiMedia")) {
        const auto file = resolvePackagePath(base, textOf(firstChild(media, "MediaFile")));
        const std::string id = attributeOf(media, "ID");
        // An entry without an ID, or with an unresolvable name, is skipped rather than failing the
        // part.
        if (file && !id.empty()) {
            m_media[id] = *file;
        }
    }
    return NYBASE_ERR_OK;
}

NyResult OfdReader::picture(NyUInt page, OfdPagePicture* found)
{
    // at() throws std::out_of_range for a page beyond the count.
    const std::string& contentName = m_pageContents.at(page);
    // Pages that share a content part share the cached result.
    const auto known = m_pictures.find(contentName);
    if (known != m_pictures.end()) {
        *found = known->second;
        return NYBASE_ERR_OK;
    }
    XmlDocument content;
    if (const NyResult read = readPart(contentName, &content)) {
        return read;
    }
    if (!hasName(content.root(), "Page")) {
        return NYBASE_ERR_FILEERROR;
    }
    for (const xmlNode* resource : children(content.root(), "PageRes")) {
        const auto name = resolvePackagePath(packageFolderOf(contentName), textOf(resource));
        if (!name) {
            return NYBASE_ERR_FILEERROR;
        }
        if (const NyResult read = readResources(*name)) {
            return read;
        }
    }
    // A page may hold several images; the largest is the page's picture.
    double largestArea = -1;
    OfdPagePicture best;
    for (const xmlNode* image : descendants(firstChild(content.root(), "Content"), "ImageObject")) {
        const auto media = m_media.find(attributeOf(image, "ResourceID"));
        if (media == m_media.end()) {
            continue;
        }
        const auto boundary = boxSize(attributeOf(image, "Boundary"));
        // An image without a valid Boundary counts as area 0, so it is still taken when no sized
        // image exists. Only a page with no image of a known resource fails.
        const double area = boundary ? boundary->first * boundary->second : 0;
        if (area > largestArea) {
            largestArea = area;
            best = OfdPagePicture{media->second, boundary ? boundary->first : 0,
                                  boundary ? boundary->second : 0};
        }
    }
    if (largestArea < 0) {
        return NYBASE_ERR_FILEERROR;
    }
    // With no boundary size, this falls back to the page's Area box, then to the document's
    // default. If neither exists the size stays 0, and dpiFor keeps the image's own dpi.
    if (best.boundaryWidthMm <= 0) {
        const auto area =
            boxSize(textOf(firstChild(firstChild(content.root(), "Area"), "PhysicalBox")));
        const auto size = area ? area : m_defaultPageSize;
        if (size) {
            best.boundaryWidthMm = size->first;
            best.boundaryHeightMm = size->second;
        }
    }
    m_pictures.emplace(contentName, best);
    *found = best;
    return NYBASE_ERR_OK;
}

NyResult OfdReader::openImage(NyUInt page, OfdPagePicture* found,
                              std::unique_ptr<PageReader>* image)
{
    if (const NyResult located = picture(page, found)) {
        return located;
    }
    auto bytes = std::make_shared<FileBytes>();
    bytes->path = found->mediaName;
    if (const NyResult read = m_package.read(found->mediaName, kMaxImageBytes, &bytes->data)) {
        return read;
    }
    // The codec is chosen by the bytes, not by the media file's suffix.
    const FormatCodec* codec = codecByContent(bytes->data.data(), bytes->data.size());
    if (codec == nullptr || codec->openReader == nullptr || !isRasterFormat(codec->type)) {
        return NYIMGFMT_ERR_UNSUPPORTED;
    }
    if (const NyResult opened = codec->openReader(InputFile::inMemory(std::move(bytes)), image)) {
        return opened;
    }
    // An image with no pages fails rather than handing out an empty reader.
    return (*image)->pageCount() > 0 ? NYBASE_ERR_OK : NYBASE_ERR_FILEERROR;
}

NyResult OfdReader::measure(NyUInt page, PageFacts* facts)
{
    OfdPagePicture found;
    std::unique_ptr<PageReader> image;
    if (const NyResult opened = openImage(page, &found, &image)) {
        return opened;
    }
    // Only the first page of the embedded image is used.
    if (const NyResult measured = image->measure(0, facts)) {
        return measured;
    }
    facts->xDpi = dpiFor(facts->width, found.boundaryWidthMm, facts->xDpi);
    facts->yDpi = dpiFor(facts->height, found.boundaryHeightMm, facts->yDpi);
    return NYBASE_ERR_OK;
}

NyResult OfdReader::decode(NyUInt page, const PageRequest& request, ImageHolder* image)
{
    OfdPagePicture found;
    std::unique_ptr<PageReader> reader;
    if (const NyResult opened = openImage(page, &found, &reader)) {
        return opened;
    }
    PageFacts facts;
    // Measured first because the pixel size and the image's own dpi feed dpiFor below.
    if (const NyResult measured = reader->measure(0, &facts)) {
        return measured;
    }
    if (const NyResult decoded = reader->decode(0, request, image)) {
        return decoded;
    }
    NyBase_SetImageDpi(image->get(), dpiFor(facts.width, found.boundaryWidthMm, facts.xDpi),
                       dpiFor(facts.height, found.boundaryHeightMm, facts.yDpi));
    return NYBASE_ERR_OK;
}

} // namespace nyimgfmt::documents
