// Prints one line per directory or name for the directory-rule tests:
// "<what>=<result code>:<text>".
#include "NyBase.h"

#include <cstdio>

namespace {

using PathQuery = NyResult (*)(NyChar*, NyUInt);

// The buffer starts empty, and the text is printed only when the query returns OK, so a failed
// query prints just "<code>:".
void print(const char* what, PathQuery query)
{
    char text[4096] = "";
    const NyResult result = query(text, sizeof text);
    std::printf("%s=%u:%s\n", what, result, result == NYBASE_ERR_OK ? text : "");
}

// Fits NyBase_GetModuleName, called with a null module, to the PathQuery shape; the tests expect
// the running copy's full path here.
NyResult executable(NyChar* text, NyUInt capacity)
{
    return NyBase_GetModuleName(nullptr, text, capacity);
}

} // namespace

int main()
{
    print("config", NyBase_GetConfigPath);
    print("log", NyBase_GetLogFilePath);
    print("process", NyBase_GetProcessName);
    print("module", executable);
    print("documents", NyBase_GetDocumentsPath);
    // Only the result code is printed for the logger, with no text after it.
    std::printf("logger=%u\n", NyBase_WriteInfo(NYBASE_INFOTYPE_DESC, "probe ran"));
    return 0;
}
