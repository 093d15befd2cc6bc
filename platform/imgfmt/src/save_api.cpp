// Writing one image to a file of any format.
#include "NyImgFmt.h"

#include "c_api_guard.h"
#include "file_access.h"
#include "format_table.h"
#include "output_file.h"
#include "save_defaults.h"

extern "C" {

// Saves one image as a file; the format comes from fmtType, or from the file name's lower-cased
// suffix when fmtType is NYIMGFMT_TYPE_UNSUPPORTED.
NYIMGFMT_API NyResult NyImgFmt_SaveImage(NyImage image, NyUInt fmtType,
                                         const NyImgFmtSaveInfo* saveInfo, const NyChar* fileName)
{
    if (image == nullptr || fileName == nullptr)
        return NYBASE_ERR_INVALIDARG;
    return nybase::guarded(NYIMGFMT_ERR_FORMAT, [&] {
        const std::string suffix = nyimgfmt::lowerCaseSuffix(fileName);
        const nyimgfmt::FormatCodec* codec = fmtType == NYIMGFMT_TYPE_UNSUPPORTED
                                                 ? nyimgfmt::codecBySuffix(suffix)
                                                 : nyimgfmt::codecByType(fmtType);
        if (codec == nullptr)
            return NyResult{NYIMGFMT_ERR_UNSUPPORTED};
        // A null saveInfo stands for quality 85 and LZW-compressed TIFF.
        const NyImgFmtSaveInfo info = nyimgfmt::saveInfoOrDefaults(saveInfo);
        // A codec's single-image writer is preferred; a codec without one falls back to its
        // multi-page writer, which receives the image as its only page.
        if (codec->writeImage != nullptr) {
            nyimgfmt::OutputFile out;
            if (const NyResult opened = out.open(fileName))
                return opened;
            if (const NyResult written = codec->writeImage(image, info, suffix, out))
                return written;
            // The file is committed only after the whole image was written; the earlier returns
            // leave it uncommitted.
            return out.commit();
        }
        if (codec->openWriter != nullptr) {
            std::unique_ptr<nyimgfmt::PageWriter> writer;
            if (const NyResult opened = codec->openWriter(fileName, &writer))
                return opened;
            if (const NyResult added = writer->addPage(image, info))
                return added;
            return writer->close();
        }
        // A codec with neither kind of writer cannot save.
        return NyResult{NYIMGFMT_ERR_UNSUPPORTED};
    });
}

} // extern "C"
