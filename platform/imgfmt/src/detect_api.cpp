// Format types by file name and by content.
#include "NyImgFmt.h"

#include "c_api_guard.h"
#include "file_access.h"
#include "format_table.h"

extern "C" {

NYIMGFMT_API NyResult NyImgFmt_GetImgFmtTypeFromFileName(const NyChar* fileName, NyUInt* type)
{
    if (fileName == nullptr || type == nullptr)
        return NYBASE_ERR_INVALIDARG;
    return nybase::guarded(NYIMGFMT_ERR_FORMAT, [&] {
        // The type is judged by suffix alone, without opening the file; an unknown suffix still
        // returns OK, with NYIMGFMT_TYPE_UNSUPPORTED.
        const nyimgfmt::FormatCodec* codec =
            nyimgfmt::codecBySuffix(nyimgfmt::lowerCaseSuffix(fileName));
        *type = codec == nullptr ? NYIMGFMT_TYPE_UNSUPPORTED : codec->type;
        return NyResult{NYBASE_ERR_OK};
    });
}

NYIMGFMT_API NyResult NyImgFmt_GetImgFmtType(const NyChar* fileName, NyUInt* type)
{
    if (fileName == nullptr || type == nullptr)
        return NYBASE_ERR_INVALIDARG;
    return nybase::guarded(NYIMGFMT_ERR_FORMAT, [&] {
        uint8_t head[nyimgfmt::kSniffBytes];
        size_t got = 0;
        // A file shorter than kSniffBytes leaves got smaller; a read failure is returned as it is.
        if (const NyResult read = nyimgfmt::readFileHead(fileName, head, sizeof head, &got))
            return read;
        // Content that no codec matches is not an error: type becomes NYIMGFMT_TYPE_UNSUPPORTED
        // and the call returns OK.
        const nyimgfmt::FormatCodec* codec = nyimgfmt::codecByContent(head, got);
        *type = codec == nullptr ? NYIMGFMT_TYPE_UNSUPPORTED : codec->type;
        return NyResult{NYBASE_ERR_OK};
    });
}

} // extern "C"
