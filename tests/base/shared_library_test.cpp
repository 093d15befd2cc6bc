// The shared library starts its own logger when it is loaded and stops it
// when it is unloaded.
#include "NyBase.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

TEST(SharedLibrary, LoggerLivesFromLoadToUnload)
{
    void* library = ::dlopen(NY_TAVBASE_SO, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << ::dlerror();
    using WriteInfo = NyResult (*)(NyUInt, const NyChar*, ...);
    using Toggle = NyResult (*)();
    const auto writeInfo = reinterpret_cast<WriteInfo>(::dlsym(library, "NyBase_WriteInfo"));
    const auto enable = reinterpret_cast<Toggle>(::dlsym(library, "NyBase_EnableInfo"));
    ASSERT_NE(writeInfo, nullptr);
    ASSERT_NE(enable, nullptr);
    EXPECT_EQ(writeInfo(NYBASE_INFOTYPE_DESC, "from the shared library"), NYBASE_ERR_OK);
    EXPECT_EQ(enable(), NYBASE_ERR_FAIL) << "already enabled at load";
    EXPECT_EQ(::dlsym(library, "nybase_library_hooks"), nullptr) << "only NyBase_ is exported";
    EXPECT_EQ(::dlclose(library), 0);
}

} // namespace
