// The shared library's document codecs: the plugin in the plugin folder
// below its own, opened on the first PDF or OFD file and kept for the life
// of the process.
#include "document_formats.h"

#include <climits>
#include <cstdio>
#include <dlfcn.h>
#include <string>

namespace nyimgfmt {
namespace {

constexpr char kPluginName[] = "libTavImgFmtDocuments.so";
constexpr char kPluginFolder[] = NYIMGFMT_PLUGIN_SUBDIR;

// The plugin's absolute path below this library's own folder, so that no
// search path can put another file in its place. The folder is the one the loader
// recorded when it loaded this library ($ORIGIN); asking dlopen to expand
// $ORIGIN itself would take the caller's folder, which is a sanitizer's
// library when one intercepts dlopen. Empty when the folder is unknown.
std::string pluginPath()
{
    Dl_info self{};
    if (dladdr(reinterpret_cast<const void*>(&documentCodecs), &self) == 0 ||
        self.dli_fname == nullptr) {
        return {};
    }
    void* library = dlopen(self.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) {
        return {};
    }
    char origin[PATH_MAX] = {};
    const bool found = dlinfo(library, RTLD_DI_ORIGIN, origin) == 0;
    dlclose(library);
    return found ? std::string(origin) + '/' + kPluginFolder + '/' + kPluginName : std::string();
}

const DocumentCodecs* loadPlugin()
{
    const std::string path = pluginPath();
    if (path.empty()) {
        std::fprintf(stderr, "libTavImgFmt: PDF and OFD are not available: no folder for %s\n",
                     kPluginName);
        return nullptr;
    }
    void* plugin = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (plugin == nullptr) {
        std::fprintf(stderr, "libTavImgFmt: PDF and OFD are not available: %s\n", dlerror());
        return nullptr;
    }
    using Entry = const DocumentCodecs* (*)(unsigned);
    const auto entry = reinterpret_cast<Entry>(dlsym(plugin, kDocumentCodecsEntry));
    const DocumentCodecs* codecs = entry != nullptr ? entry(kDocumentCodecsInterface) : nullptr;
    if (codecs == nullptr) {
        std::fprintf(stderr, "libTavImgFmt: %s is of another build\n", path.c_str());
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
