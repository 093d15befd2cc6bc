// Loads the first page of a file through the shared library and exits with
// 0 when it loaded, 1 when its format was unsupported, 2 otherwise. Children
// of its own that the library left unreaped are named on standard error.
#include "NyImgFmt.h"
#include "pdf_renderers.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    NyImage image = nullptr;
    const NyResult loaded = NyImgFmt_LoadImage(argv[1], 0, nullptr, 0, 0, &image);
    NyBase_DestroyImage(image);
    for (const pid_t child : nytest::zombieChildren()) {
        std::fprintf(stderr, "unreaped child %d\n", static_cast<int>(child));
    }
    if (loaded == NYBASE_ERR_OK) {
        return 0;
    }
    return loaded == NYIMGFMT_ERR_UNSUPPORTED ? 1 : 2;
}
