// The update check: the versions on offer, the upgrade dialog, the package
// downloaded into a private folder and checked against its MD5 before
// anything runs it, and the upgrade program started only when the operator
// agrees.
#include "mainwindow.h"

#include "VersionDll.h"
#include "dialog_updateprogress.h"
#include "dialog_upgrade.h"
#include "std_string.h"
#include "upgrade_package.h"
#include "version_messages.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>

namespace {

constexpr NyUInt kPathCapacity = 512;
const QString kUpgradeProgram = QStringLiteral("DaRirozarUdo");

// Gives the list back to the service however the check ends.
class VersionList
{
public:
    explicit VersionList(VersionDll* versionDll) : m_versionDll(versionDll) {}
    ~VersionList() { m_versionDll->ReleaseVersionList(m_list, m_count); }
    VersionList(const VersionList&) = delete;
    VersionList& operator=(const VersionList&) = delete;

    NyResult fetch(const QString& oemName)
    {
        return m_versionDll->GetVersionList("Scanner", getStdString(oemName).c_str(), &m_list,
                                            &m_count);
    }
    NyVersionInfo* entries() const { return m_list; }
    uint32_t count() const { return m_count; }

private:
    VersionDll* m_versionDll;
    NyVersionInfo* m_list = nullptr;
    uint32_t m_count = 0;
};

QString configFolder()
{
    char folder[kPathCapacity] = {};
    if (NyBase_GetConfigPath(folder, kPathCapacity) != NYBASE_ERR_OK) {
        return QString();
    }
    NyBase_CreateDir(folder);
    return QString::fromUtf8(folder);
}

QString executableFolder()
{
    char executable[kPathCapacity] = {};
    char folder[kPathCapacity] = {};
    if (NyBase_GetModuleName(nullptr, executable, kPathCapacity) != NYBASE_ERR_OK ||
        NyBase_GetFilePath(executable, folder, kPathCapacity) != NYBASE_ERR_OK) {
        return QString();
    }
    return QString::fromUtf8(folder);
}

} // namespace

void MainWindow::on_actionact_update_triggered()
{
    VersionList list(m_versionDll);
    const NyResult result = list.fetch(m_oemName);
    if (result != NYBASE_ERR_OK) {
        NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR, "GetVersionList:%u", result);
    }
    const QString problem = VersionMessages::serviceProblem(result);
    if (!problem.isEmpty()) {
        QMessageBox::information(this, tr("tip"), problem, QMessageBox::Ok);
        return;
    }
    if (list.count() == 0) {
        QMessageBox::information(this, tr("tip"), tr("Other versions not available"),
                                 QMessageBox::Ok);
        return;
    }
    QString version;
    {
        Dialog_upgrade dialog(m_versionDll, &list.entries()[0], this);
        if (dialog.exec() != QDialog::Accepted) {
            return;
        }
        version = dialog.getVersionNum();
    }
    const NyVersionInfo* entry =
        upgrade_package::findVersion(list.entries(), list.count(), version);
    const QString url = QString::fromUtf8(entry != nullptr ? entry->packageUrl : nullptr);
    const QString md5 = QString::fromUtf8(entry != nullptr ? entry->packageMd5 : nullptr);
    if (url.isEmpty() || md5.isEmpty()) {
        QMessageBox::critical(
            this, tr("error"),
            tr("The version server names no package for version %1.").arg(version),
            QMessageBox::Ok);
        return;
    }
    QString reason;
    const QString folder = upgrade_package::privateFolder(configFolder(), &reason);
    if (folder.isEmpty()) {
        QMessageBox::critical(
            this, tr("error"),
            tr("The folder for the upgrade package cannot be prepared:\n%1").arg(reason),
            QMessageBox::Ok);
        return;
    }
    const QString path = folder + upgrade_package::fileName(version, url);
    if (!upgrade_package::matches(path, md5)) {
        if (!downloadUpgradePackage(url, path)) {
            return;
        }
        if (!upgrade_package::matches(path, md5)) {
            QFile::remove(path);
            QMessageBox::critical(
                this, tr("error"),
                tr("The downloaded package does not match its checksum and was deleted."),
                QMessageBox::Ok);
            return;
        }
    }
    upgradeApp(path);
}

// False when the operator stopped the download or it failed; a failure is
// told, a stop is not.
bool MainWindow::downloadUpgradePackage(const QString& url, const QString& path)
{
    Dialog_updateProgress dialog(m_versionDll, url, path, this);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    if (dialog.downloadResult() != NYBASE_ERR_OK) {
        QMessageBox::critical(this, tr("error"),
                              withServiceProblem(tr("The upgrade package could not be downloaded."),
                                                 dialog.downloadResult()),
                              QMessageBox::Ok);
        return false;
    }
    return true;
}

// The package is run by the upgrade program only after the operator agreed,
// and after the close question when pages are unsaved. The program is copied
// beside the package, into the private folder, rather than into the shared
// temporary folder, where another user could put a program of their own.
void MainWindow::upgradeApp(const QString& packagePath)
{
    if (m_isScanning) {
        QMessageBox::warning(this, tr("Warning"),
                             tr("Device is Running!\nPlease finish scanning first."),
                             QMessageBox::Ok);
        return;
    }
    if (QMessageBox::question(this, tr("Question"),
                              tr("The upgrade package is ready.\nStart the upgrade now? "
                                 "PelmorScan closes while the upgrade runs."),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    if (hasUnsavedPages() && !confirmClose()) {
        return;
    }
    const QString folder = QFileInfo(packagePath).absolutePath() + QLatin1Char('/');
    const QString programFolder =
        m_upgradeProgramFolder.isEmpty() ? executableFolder() : m_upgradeProgramFolder;
    const QString program = folder + kUpgradeProgram;
    QFile::remove(program);
    QFile::copy(programFolder + kUpgradeProgram, program);
    if (!QProcess::startDetached(
            program, upgrade_package::programArguments(m_oemName, packagePath, m_language),
            folder)) {
        QMessageBox::critical(this, tr("error"), tr("start failed!"), QMessageBox::Ok);
        return;
    }
    m_askBeforeClose = false;
    close();
}
