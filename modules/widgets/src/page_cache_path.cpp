#include "page_cache_path.h"

#include "cfg_value.h"
#include "std_string.h"

#include "NyBase.h"

namespace {
constexpr NyUInt kPathCapacity = 512;
}

QString pageCachePath()
{
    char documents[kPathCapacity] = {};
    char processName[kPathCapacity] = {};
    NyBase_GetDocumentsPath(documents, kPathCapacity);
    NyBase_GetProcessName(processName, kPathCapacity);
    const QString defaultPath =
        getStdFileName(QString::fromUtf8(documents) + QString::fromUtf8(processName) + "/Cache/");
    // A stored path is taken as it stands: the cache dialog stores it ending in "Cache/".
    return getCfgValue("save", "cachePath", defaultPath);
}
