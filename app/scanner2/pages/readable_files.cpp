#include "readable_files.h"

#include "NyBase.h"
#include "NyImgFmt.h"
#include "std_string.h"

#include <QFileInfo>

namespace readable_files {

namespace {

// A reduced first page: cheap for large JPEG and PDF pages, and enough to
// find a cut-off or foreign file behind a known suffix.
constexpr NyUInt kProbeSide = 64;

bool listedFormat(const std::string& name)
{
    NyUInt type = NYIMGFMT_TYPE_UNSUPPORTED;
    NyImgFmt_GetImgFmtTypeFromFileName(name.c_str(), &type);
    return type != NYIMGFMT_TYPE_UNSUPPORTED;
}

bool firstPageLoads(const std::string& name)
{
    NyImage page = nullptr;
    const bool loaded = NyImgFmt_LoadReducedImage(name.c_str(), 0, kProbeSide, nullptr, 0,
                                                  NYBASE_IMGORIGIN_TOP, &page) == NYBASE_ERR_OK &&
                        page != nullptr;
    NyBase_DestroyImage(page);
    return loaded;
}

} // namespace

Split split(const QStringList& fileNames)
{
    Split result;
    for (const QString& fileName : fileNames) {
        const std::string name = getStdString(fileName);
        const bool unreadable =
            QFileInfo(fileName).isFile() && listedFormat(name) && !firstPageLoads(name);
        (unreadable ? result.unreadable : result.kept).append(fileName);
    }
    return result;
}

} // namespace readable_files
