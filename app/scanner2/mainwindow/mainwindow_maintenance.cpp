// The clean-up that runs once at every start, where failed deletions are
// ignored, the crash hook, and the log and cache commands.
#include "mainwindow.h"

#include "VersionDll.h"
#include "dialog_clrcache.h"
#include "dialog_logmanager.h"
#include "nyimgthumb.h"
#include "overdue_files.h"
#include "page_cache_path.h"
#include "std_string.h"

#include "NyBase.h"

#include <QFileInfo>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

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

void MainWindow::deleteOverdueLogFile(const QString& folder, const QDateTime& now)
{
    deleteAll(filesToClean(folder, QStringLiteral("log"), true, now));
}

void MainWindow::deleteUpgradePkg(const QString& folder)
{
    deleteAll(filesToClean(folder, QStringLiteral("exe"), false, QDateTime::currentDateTime()));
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

// ---- The log manager and the page cache. Each command checks the sign-in
// state itself, so a shortcut or a direct call of a disabled action does
// nothing.

void MainWindow::on_act_log_triggered()
{
    if (!m_isAdmin) {
        return;
    }
    Dialog_LogManager dialog(this);
    dialog.setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    dialog.exec();
}

void MainWindow::on_act_clrCache_triggered()
{
    if (!m_isAdmin) {
        return;
    }
    Dialog_ClrCache dialog([this] { return m_isScanning; }, this);
    dialog.setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    const QMetaObject::Connection cleared =
        connect(&dialog, &Dialog_ClrCache::clearCache, this, &MainWindow::on_clearCache);
    dialog.exec();
    disconnect(cleared);
}

// Drops the listed pages whose cache files the cache dialog removed; files
// of the cache folder that are not the program's stay, and so do their
// items.
void MainWindow::on_clearCache()
{
    const QString cachePath = pageCachePath();
    int count = 0;
    m_thumb->getItemCount(&count);
    std::vector<int> removed;
    for (int i = 0; i < count; ++i) {
        QString name;
        if (m_thumb->getItemFileName(i, name) == NYBASE_ERR_OK &&
            name.startsWith(cachePath, Qt::CaseSensitive) && !QFileInfo::exists(name)) {
            removed.push_back(i);
        }
    }
    m_thumb->removeItems(removed, NyImgThumb::ThumbRemoveFlag_Default);
}
