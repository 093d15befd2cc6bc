// The clean-up that runs once at every start, where failed deletions are
// ignored, and the crash hook.
#include "mainwindow.h"

#include "VersionDll.h"
#include "overdue_files.h"
#include "std_string.h"

#include "NyBase.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr NyUInt kLogPathCapacity = 256;
constexpr size_t kAddressCapacity = 64;

void deleteAll(const QStringList& files)
{
    for (const QString& file : files) {
        NyBase_DeleteFile(getStdString(file).c_str());
    }
}

} // namespace

void MainWindow::deleteOverdueLogFile(const QString& folder)
{
    deleteAll(filesToClean(folder, QStringLiteral("log"), true));
}

void MainWindow::deleteUpgradePkg(const QString& folder)
{
    deleteAll(filesToClean(folder, QStringLiteral("exe"), false));
}

void MainWindow::CrashFunc(NyPointer crashAddress, NyPointer parameter)
{
    auto* window = static_cast<MainWindow*>(parameter);
    char folder[kLogPathCapacity] = {};
    if (window == nullptr || NyBase_GetLogFilePath(folder, kLogPathCapacity) != NYBASE_ERR_OK) {
        return;
    }
    const std::string dumpPath = std::string(folder) + "crash.dmp";
    if (NyBase_MakeCrashFile(dumpPath.c_str()) != NYBASE_ERR_OK) {
        return;
    }
    char address[kAddressCapacity] = {};
    std::snprintf(address, sizeof(address), "0x%016" PRIxPTR,
                  reinterpret_cast<uintptr_t>(crashAddress));
    window->m_versionDll->PostCrashInfo("Scanner", getStdString(window->m_oemName).c_str(), "crash",
                                        dumpPath.c_str(), address);
}
