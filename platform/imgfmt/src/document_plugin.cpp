// The shared library's document codecs: the plugin beside it, opened on the
// first PDF or OFD file and kept for the life of the process.
#include "document_formats.h"

#include <cstdio>
#include <dlfcn.h>

namespace nyimgfmt {
namespace {

// $ORIGIN is this library's own folder, so no search path can put another
// file in the plugin's place.
constexpr char kPluginPath[] = "$ORIGIN/libTavImgFmtDocuments.so";

const DocumentCodecs* loadPlugin()
{
    void* plugin = dlopen(kPluginPath, RTLD_NOW | RTLD_LOCAL);
    if (plugin == nullptr) {
        std::fprintf(stderr, "libTavImgFmt: PDF and OFD are not available: %s\n", dlerror());
        return nullptr;
    }
    using Entry = const DocumentCodecs* (*)(unsigned);
    const auto entry = reinterpret_cast<Entry>(dlsym(plugin, kDocumentCodecsEntry));
    const DocumentCodecs* codecs = entry != nullptr ? entry(kDocumentCodecsInterface) : nullptr;
    if (codecs == nullptr) {
        std::fprintf(stderr, "libTavImgFmt: %s is of another build\n", kPluginPath);
        dlclose(plugin);
    }
    return codecs;
}

} // namespace

const DocumentCodecs* documentCodecs()
{
    static const DocumentCodecs* const codecs = loadPlugin();
    return codecs;
}

} // namespace nyimgfmt
