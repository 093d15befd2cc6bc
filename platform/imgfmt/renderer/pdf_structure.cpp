/*
 * Reads a PDF with qpdf, gathers its pages through the non-recursive page-tree walk, and tells
 * whether one page holds exactly one image, with that image's size and a binary, gray or RGB type.
 * read() builds the structure and is the only way to get one; soleImage() then indexes the pages
 * that read() collected.
 */
#include "pdf_structure.h"

#include "NyBase.h"
#include "pdf_page_tree.h"

#include <qpdf/QPDFPageObjectHelper.hh>

#include <climits>
#include <new>

namespace nyimgfmt::renderer {
namespace {

// Bilevel means a stencil mask, one bit per component, or a CCITT or JBIG2 filter, given either as
// a single name or anywhere in a filter array.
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

// Gray covers the device and calibrated gray names, the short name /G, a [/CalGray ...] array, and
// an ICC profile stream whose /N says one component; every other space, indexed ones included, is
// not gray.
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

// The bilevel test comes first, so a 1-bit /DeviceRGB image is binary; any space that is not gray,
// CMYK included, falls back to RGB.
uint32_t typeOfImage(QPDFObjectHandle dictionary)
{
    if (isBilevelImage(dictionary)) {
        return NYBASE_IMGTYPE_BINARY;
    }
    return isGrayColourSpace(dictionary.getKey("/ColorSpace")) ? NYBASE_IMGTYPE_GRAY
                                                               : NYBASE_IMGTYPE_RGB;
}

} // namespace

PdfStructure::Read PdfStructure::read(const std::string& path,
                                      std::unique_ptr<PdfStructure>* structure)
{
    std::unique_ptr<PdfStructure> read(new PdfStructure);
    try {
        read->m_document.setSuppressWarnings(true);
        read->m_document.processFile(path.c_str());
        if (!pageTreeLeaves(read->m_document, &read->m_pages)) {
            return Read::Damaged;
        }
    } catch (const std::bad_alloc&) {
        return Read::Damaged;
    } catch (const std::exception&) {
        return Read::Unreadable;
    }
    *structure = std::move(read);
    return Read::Done;
}

std::optional<ImageFacts> PdfStructure::soleImage(size_t page) const
{
    if (page >= m_pages.size()) {
        return std::nullopt;
    }
    try {
        // getImages lists the page's image XObjects by resource name; zero images or several give
        // no answer.
        auto images = QPDFPageObjectHelper(m_pages[page]).getImages();
        if (images.size() != 1) {
            return std::nullopt;
        }
        QPDFObjectHandle dictionary = images.begin()->second.getDict();
        QPDFObjectHandle width = dictionary.getKey("/Width");
        QPDFObjectHandle height = dictionary.getKey("/Height");
        // Both sides must be positive integers within int, so the casts to uint32_t keep the
        // value: /Width 2480 passes, while 0, a negative or a real number does not.
        if (!width.isInteger() || !height.isInteger() || width.getIntValue() <= 0 ||
            height.getIntValue() <= 0 || width.getIntValue() > INT_MAX ||
            height.getIntValue() > INT_MAX) {
            return std::nullopt;
        }
        return ImageFacts{static_cast<uint32_t>(width.getIntValue()),
                          static_cast<uint32_t>(height.getIntValue()), typeOfImage(dictionary)};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace nyimgfmt::renderer
