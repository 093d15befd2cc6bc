/*
 * Builds an OFD package from page images in two phases. openDocument() opens the target and a
 * spool file in the target's folder, and each addPage() prepares and encodes one page (PNG when
 * bilevel, JPEG otherwise) and appends the bytes to the spool. The page's media name, size in
 * millimetres and words go into m_pages, and its spool range goes into m_media at the same index.
 * close() then zips the entry, document, resource and per-page content parts, copying each image
 * out of the spool, and commits the file only when every step succeeded.
 */
#include "ofd_writer.h"

#include "page_codecs.h"
#include "page_geometry.h"
#include "zip_package.h"

#include <ctime>

namespace nyimgfmt::documents {
namespace {

// Keeps the trailing slash, so "out/a.ofd" gives "out/" and a bare name gives "", the folder where
// the spool is opened.
std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// 32 hexadecimal digits: a new UUID without its dashes.
std::string newDocumentId()
{
    // When no UUID can be had, the id is returned empty rather than the call failing.
    NyChar uuid[40] = {};
    std::string id;
    if (NyBase_GetUuid(uuid, sizeof uuid) == NYBASE_ERR_OK) {
        for (const char* c = uuid; *c != '\0'; ++c) {
            if (*c != '-') {
                id += *c;
            }
        }
    }
    return id;
}

std::string today()
{
    // Local date as YYYY-MM-DD; its ten characters and terminator fit the 16-byte buffer.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

} // namespace

NyResult OfdWriter::open(const std::string& path, std::unique_ptr<PageWriter>* writer)
{
    std::unique_ptr<OfdWriter> created;
    // *writer is set only on success and left untouched otherwise.
    const NyResult opened = openDocument(path, &created);
    if (opened == NYBASE_ERR_OK) {
        *writer = std::move(created);
    }
    return opened;
}

NyResult OfdWriter::openDocument(const std::string& path, std::unique_ptr<OfdWriter>* writer)
{
    std::unique_ptr<OfdWriter> created(new OfdWriter);
    // On either failure below, created is destroyed on return and *writer is not set.
    if (const NyResult opened = created->m_file.open(path)) {
        return opened;
    }
    // Shared because writePackage() hands the same spool to the zip writer, which copies each
    // page's bytes out of it.
    created->m_spool = std::make_shared<SpoolFile>();
    if (const NyResult spooled = created->m_spool->open(folderOf(path))) {
        return spooled;
    }
    // Set only after both the target and the spool opened, so addPage() and close() refuse a
    // half-opened writer.
    created->m_open = true;
    *writer = std::move(created);
    return NYBASE_ERR_OK;
}

NyResult OfdWriter::addPage(NyImage image, const NyImgFmtSaveInfo& info)
{
    return addPage(image, info, {});
}

NyResult OfdWriter::addPage(NyImage image, const NyImgFmtSaveInfo& info, std::vector<OfdText> texts)
{
    if (!m_open) {
        return NYIMGFMT_ERR_STATE;
    }
    SourcePixels page;
    if (const NyResult prepared = prepareDocumentPage(image, &page)) {
        return prepared;
    }
    // Bilevel pages go to lossless 1-bit PNG, and gray and RGB pages go to JPEG at
    // info.jpegQuality.
    const bool bilevel = page.rows.type == NYBASE_IMGTYPE_BINARY;
    Bytes encoded;
    const NyResult made =
        bilevel ? encodePng(page, &encoded) : encodeJpeg(page, info.jpegQuality, &encoded);
    if (made != NYBASE_ERR_OK) {
        return made;
    }
    SpoolRange range;
    if (const NyResult spooled = m_spool->append(encoded, range)) {
        return spooled;
    }
    // m_pages and m_media grow together, so index i of each describes the same page; names run
    // Image_0.png, Image_1.jpg and so on.
    const std::string index = std::to_string(m_pages.size());
    // Size example: 2480 pixels at 300 dpi give 2480 * 25.4 / 300, about 209.97 mm.
    m_pages.push_back(OfdPage{"Image_" + index + (bilevel ? ".png" : ".jpg"),
                              pixelsToMillimetres(page.rows.width, page.xDpi),
                              pixelsToMillimetres(page.rows.height, page.yDpi), std::move(texts)});
    m_media.push_back(range);
    return NYBASE_ERR_OK;
}

NyResult OfdWriter::writePackage()
{
    std::string entry;
    std::string document;
    std::string resources;
    // The text ids are worked out once over all pages and passed to each page's content.
    const OfdTextIds textIds = ofdTextIds(m_pages);
    // A part that fails to build gives NYIMGFMT_ERR_FORMAT before the package is begun.
    if (!buildOfdEntry(newDocumentId(), today(), &entry) || !buildOfdDocument(m_pages, &document) ||
        !buildOfdDocumentRes(m_pages, &resources)) {
        return NYIMGFMT_ERR_FORMAT;
    }
    ZipPackageWriter package;
    // Each later step runs only while result is OK, so the first failure is the one returned.
    NyResult result = package.begin(m_file);
    if (result == NYBASE_ERR_OK) {
        result = package.addText(kOfdEntryName, std::move(entry));
    }
    if (result == NYBASE_ERR_OK) {
        result = package.addText(ofdDocumentName(), std::move(document));
    }
    if (result == NYBASE_ERR_OK) {
        result = package.addText(ofdDocumentResName(), std::move(resources));
    }
    // Each page adds its content part and then its image, copied from its spool range; a content
    // that fails to build returns at once without finish().
    for (unsigned index = 0; index < m_pages.size() && result == NYBASE_ERR_OK; ++index) {
        std::string content;
        if (!buildOfdPageContent(m_pages[index], index, textIds, &content)) {
            return NYIMGFMT_ERR_FORMAT;
        }
        result = package.addText(ofdPageContentName(index), std::move(content));
        if (result == NYBASE_ERR_OK) {
            result = package.addSpooled(ofdMediaName(m_pages[index]), m_spool, m_media[index]);
        }
    }
    if (result == NYBASE_ERR_OK) {
        result = package.finish();
    }
    // The file is committed only after the zip is finished; close() calls discard() afterwards on
    // every path.
    return result == NYBASE_ERR_OK ? m_file.commit() : result;
}

NyResult OfdWriter::close()
{
    if (!m_open) {
        return NYIMGFMT_ERR_STATE;
    }
    // Cleared first, so a second close() or a later addPage() gets NYIMGFMT_ERR_STATE even when
    // writing failed.
    m_open = false;
    const NyResult result = m_pages.empty() ? NYIMGFMT_ERR_STATE : writePackage();
    // Both clean-ups run whether writing succeeded or not, releasing the spool shared with the
    // package writer.
    m_file.discard();
    m_spool.reset();
    return result;
}

} // namespace nyimgfmt::documents
