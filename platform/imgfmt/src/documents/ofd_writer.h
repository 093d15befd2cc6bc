// OFD documents of page images: one page per image at its physical size, gray
// and colour pages as JPEG, bilevel pages as 1-bit PNG, optionally with the
// invisible words of a text layer. Encoded pages wait in a
// spool file beside the target until close() packs the zip container.
#ifndef NYIMGFMT_DOCUMENTS_OFD_WRITER_H
#define NYIMGFMT_DOCUMENTS_OFD_WRITER_H

#include "codec.h"
#include "ofd_parts.h"
#include "output_file.h"
#include "spool_file.h"

#include <memory>
#include <vector>

namespace nyimgfmt::documents {

class OfdWriter final : public PageWriter
{
public:
    static NyResult open(const std::string& path, std::unique_ptr<PageWriter>* writer);
    static NyResult openDocument(const std::string& path, std::unique_ptr<OfdWriter>* writer);

    NyResult addPage(NyImage image, const NyImgFmtSaveInfo& info) override;
    // The page with words over its image, for searchable documents.
    NyResult addPage(NyImage image, const NyImgFmtSaveInfo& info, std::vector<OfdText> texts);
    // Without a page nothing is written and NYIMGFMT_ERR_STATE is returned.
    NyResult close() override;

private:
    OfdWriter() = default;
    NyResult writePackage();

    OutputFile m_file;
    std::shared_ptr<SpoolFile> m_spool;
    std::vector<OfdPage> m_pages;
    std::vector<SpoolRange> m_media;
    bool m_open = false;
};

} // namespace nyimgfmt::documents

#endif // NYIMGFMT_DOCUMENTS_OFD_WRITER_H
