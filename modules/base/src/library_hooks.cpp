// Creates the diagnostic logger when the library is loaded and destroys it
// when the library is unloaded, so it is ready before any caller runs.
#include "logger.h"

// Programs that link the static form name this symbol so that the linker
// keeps the hooks below, which nothing else refers to.
extern "C" {
int nybase_library_hooks = 0;
}

namespace {

__attribute__((constructor)) void global_load()
{
    // Set only after enabling, so lines written while enabling are dropped.
    g_infoImpl.store(nybase::createLogger());
}

__attribute__((destructor)) void global_unload()
{
    if (NyInfoImpl* logger = g_infoImpl.exchange(nullptr)) {
        nybase::destroyLogger(logger);
    }
}

} // namespace
