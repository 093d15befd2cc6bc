// Pages of image-only OFD documents: OFD.xml leads to the document root,
// whose page list gives each page's content; the page's largest image object
// leads through its resource to the image file, which the raster codecs
// decode. Every path stays inside the package and every part read is bounded.
#ifndef NYIMGFMT_DOCUMENTS_OFD_READER_H
#define NYIMGFMT_DOCUMENTS_OFD_READER_H

#include "codec.h"
#include "xml_text.h"
#include "zip_package.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace nyimgfmt::documents {

// A page's box and the image that shows on it.
struct OfdPagePicture
{
    std::string mediaName; // package name of the image file
    double boundaryWidthMm = 0;
    double boundaryHeightMm = 0;
};

class OfdReader final : public PageReader
{
public:
    static NyResult open(InputFilePtr file, std::unique_ptr<PageReader>* reader);

    NyUInt pageCount() const override { return static_cast<NyUInt>(m_pageContents.size()); }
    NyResult measure(NyUInt page, PageFacts* facts) override;
    NyResult decode(NyUInt page, const PageRequest& request, ImageHolder* image) override;

private:
    OfdReader() = default;
    NyResult readDocument();
    NyResult readResources(const std::string& name);
    NyResult readPart(const std::string& name, XmlDocument* document) const;
    NyResult picture(NyUInt page, OfdPagePicture* found);
    NyResult openImage(NyUInt page, OfdPagePicture* found, std::unique_ptr<PageReader>* image);

    ZipPackageReader m_package;
    std::vector<std::string> m_pageContents; // package names of the content parts
    std::optional<std::pair<double, double>> m_defaultPageSize;
    std::map<std::string, std::string> m_media;       // resource ID -> package name
    std::set<std::string> m_resourceParts;            // resource parts already read
    std::map<std::string, OfdPagePicture> m_pictures; // by content part, read once
};

} // namespace nyimgfmt::documents

#endif // NYIMGFMT_DOCUMENTS_OFD_READER_H
