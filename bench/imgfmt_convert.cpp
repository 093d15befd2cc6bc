// A file-to-file converter on the image-file library, the library's side of
// the process comparisons with cjpeg, djpeg and tiffcp:
//   imgfmt_convert [-quality N] [-compression none|lzw|g4|jpeg] <in> <out>
// The first page of <in> is saved as the format of <out>'s suffix.
#include "NyImgFmt.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool compressionByName(const std::string& name, NyUInt* compression)
{
    const struct
    {
        const char* name;
        NyUInt value;
    } kinds[] = {{"none", NYIMGFMT_TIFF_NONE},
                 {"lzw", NYIMGFMT_TIFF_LZW},
                 {"g4", NYIMGFMT_TIFF_CCITT_G4},
                 {"jpeg", NYIMGFMT_TIFF_JPEG}};
    for (const auto& kind : kinds) {
        if (name == kind.name) {
            *compression = kind.value;
            return true;
        }
    }
    return false;
}

int usage()
{
    std::fprintf(stderr,
                 "usage: imgfmt_convert [-quality N] [-compression none|lzw|g4|jpeg] <in> <out>\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    NyImgFmtSaveInfo info{75, NYIMGFMT_TIFF_LZW, 75};
    int arg = 1;
    for (; arg + 1 < argc && argv[arg][0] == '-'; arg += 2) {
        if (std::strcmp(argv[arg], "-quality") == 0)
            info.jpegQuality = info.tiffJpegQuality = static_cast<NyUInt>(std::atoi(argv[arg + 1]));
        else if (std::strcmp(argv[arg], "-compression") != 0 ||
                 !compressionByName(argv[arg + 1], &info.tiffCompression))
            return usage();
    }
    if (argc - arg != 2)
        return usage();
    NyImage image = nullptr;
    if (const NyResult loaded = NyImgFmt_LoadImage(argv[arg], 0, nullptr, 0, 0, &image)) {
        std::fprintf(stderr, "imgfmt_convert: cannot read %s (0x%x)\n", argv[arg], loaded);
        return 1;
    }
    const NyResult saved = NyImgFmt_SaveImage(image, 0, &info, argv[arg + 1]);
    NyBase_DestroyImage(image);
    if (saved != NYBASE_ERR_OK) {
        std::fprintf(stderr, "imgfmt_convert: cannot write %s (0x%x)\n", argv[arg + 1], saved);
        return 1;
    }
    return 0;
}
