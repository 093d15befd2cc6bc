// Reaches the main window's state in tests.
#ifndef NY_TEST_MAIN_WINDOW_PROBE_H
#define NY_TEST_MAIN_WINDOW_PROBE_H

#include "mainwindow.h"

#include "NyImgFmt.h"
#include "export_plan.h"
#include "nyimgthumb.h"
#include "nyimgview.h"
#include "nylineedit.h"
#include "page_loader.h"
#include "scan_intake.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSize>
#include <QTest>

class DeviceUser;
class Dialog_FullScreen;
class QPushButton;
class Widget_Imgproc_SideBar;

class MainWindowProbe
{
public:
    explicit MainWindowProbe(MainWindow& window) : m_window(window) {}

    void setAdmin(bool admin)
    {
        m_window.m_isAdmin = admin;
        m_window.updateActionStatus();
    }
    void setScanning(bool scanning) { m_window.m_isScanning = scanning; }
    void setModified(bool modified) { m_window.m_modified = modified; }
    void setCanClose(bool canClose) { m_window.m_canClose = canClose; }
    void setRunId(const QString& runId) { m_window.m_runId = runId; }
    void setUpgradeProgramFolder(const QString& folder)
    {
        m_window.m_upgradeProgramFolder = folder;
    }

    // Makes a listed file current and shows its first page, as a page
    // switch does.
    void showListedPage(int index)
    {
        QString name;
        m_window.m_thumb->getItemFileName(index, name);
        m_window.m_pageLoader->cancel();
        m_window.m_currIndex = index;
        m_window.m_currFilePath = name;
        m_window.m_pageCount = export_plan::pageCountOf(name);
        m_window.m_multiIndex = 0;
        NyImage page = nullptr;
        if (NyImgFmt_LoadImage(name.toUtf8().constData(), 0, nullptr, 0, NYBASE_IMGORIGIN_TOP,
                               &page) == NYBASE_ERR_OK) {
            m_window.m_view->addImage(page);
            NyBase_DestroyImage(page);
        }
        m_window.m_modified = false;
        m_window.updateActionStatus();
    }
    // The view's page is read off the GUI thread; until it comes the view
    // is empty.
    bool pageLoading() const { return m_window.m_pageLoader->isLoading(); }
    // False when the page did not come in time.
    bool waitForShownPage(int timeoutMs = 20000) const
    {
        return QTest::qWaitFor([this] { return !pageLoading(); }, timeoutMs);
    }
    // The shown page's size; empty for an empty view.
    QSize shownSize() const
    {
        NyImage shown = nullptr;
        m_window.m_view->getImage(&shown);
        NyImageInfo info{};
        if (shown == nullptr || NyBase_GetImageInfo(shown, &info) != NYBASE_ERR_OK) {
            return {};
        }
        return {static_cast<int>(info.width), static_cast<int>(info.height)};
    }
    // Triggers a command and waits for the page it brings to the view.
    bool triggerAndWait(const char* name) const
    {
        action(name)->trigger();
        return waitForShownPage();
    }
    bool modified() const { return m_window.m_modified; }
    bool autoSave() const { return m_window.m_autoSave; }
    QString lastSavePath() const { return m_window.m_lastSavePath; }
    void setLastSavePath(const QString& path) { m_window.m_lastSavePath = path; }

    NyImgThumb* thumb() const { return m_window.m_thumb; }
    NyImgView* view() const { return m_window.m_view; }
    QAction* thumbGrid() const { return m_window.m_act_thumbGrid; }
    QAction* acquireInto2() const { return m_window.m_act_acquireInto2; }
    DeviceUser* deviceUser() const { return m_window.m_devUser; }
    Widget_Imgproc_SideBar* sideBar() const { return m_window.m_sideBar; }
    QPushButton* pushButton() const { return m_window.m_pbtn_push; }
    QAction* pageEditorItem() const { return m_window.m_multiPageLineEditAction; }
    QString runId() const { return m_window.m_runId; }
    QString password() const { return m_window.m_password; }
    QString language() const { return m_window.m_language; }
    bool canClose() const { return m_window.m_canClose; }

    QAction* action(const char* name) const
    {
        return m_window.findChild<QAction*>(QLatin1String(name));
    }
    QLabel* statusLabel() const
    {
        return m_window.findChild<QLabel*>(QStringLiteral("lbl_devSts"));
    }
    QString statusText() const { return statusLabel()->text(); }

    bool scanning() const { return m_window.m_isScanning; }
    int scanType() const { return m_window.m_scanType; }
    int scanInsertPos() const { return m_window.m_scanInsertPos; }
    int scanLastIndex() const { return m_window.m_scanLastIndex; }
    int currIndex() const { return m_window.m_currIndex; }
    int pageCount() const { return m_window.m_pageCount; }
    QString currFilePath() const { return m_window.m_currFilePath; }
    QStringList scanIntoFiles() const { return m_window.m_scanIntoFiles; }
    QStringList insertFiles() const { return m_window.m_insertFiles; }

    // Page image operations.
    bool sideBarShown() const { return m_window.m_sideBarShown; }
    bool sideBarAdjusting() const { return m_window.m_sideBarAdjusting; }

    QStringList listedFiles() const { return m_window.listedFiles(); }
    void openHelpManual(const QString& manual) { m_window.openHelpManual(manual); }

    // The full-screen viewer and the page it starts on.
    Dialog_FullScreen* fullScreen() const { return m_window.m_dlgFullScreen; }
    void setShownPage(int page)
    {
        m_window.m_multiIndex = page;
        m_window.updateActionStatus();
    }
    // Walking the list and its files
    int multiIndex() const { return m_window.m_multiIndex; }
    QLineEdit* pageEditor() const { return m_window.m_multiPageLineEdit; }
    QAction* moveTo() const { return m_window.m_act_moveTo; }
    void setAutoSave(bool autoSave)
    {
        m_window.m_autoSave = autoSave;
        m_window.findChild<QAction*>(QStringLiteral("act_autoSave"))->setChecked(autoSave);
    }
    // Switches automatic saving to on as the menu item does: stored, and
    // told in the status bar.
    void switchAutoSave(bool on)
    {
        setAutoSave(!on);
        action("act_autoSave")->trigger();
    }
    // Files of scan-into runs, as a run leaves them.
    void setScanIntoFiles(const QStringList& files) { m_window.m_scanIntoFiles = files; }
    bool autoSaveChecked() const
    {
        return m_window.findChild<QAction*>(QStringLiteral("act_autoSave"))->isChecked();
    }

    // Scanning: a scan-into run with a record that no dialog makes (OCR),
    // started as the tool bar's command starts it once the scheme is taken,
    // and what starts the window's own worker threads.
    void scanIntoWith(const AquireIntoSaveParam& param)
    {
        m_window.beginRun(ScanType_ScanInto);
        m_window.takeScheme(param);
        m_window.startRun();
    }
    void openThreadsWith(ThreadOpener opener)
    {
        m_window.m_openThread = opener;
        m_window.m_intake->setThreadOpener(opener);
    }
    ScanIntake* intake() const { return m_window.m_intake; }
    void freeBytesWith(qint64 (*reader)(const QString&)) { m_window.m_freeBytesOf = reader; }

private:
    MainWindow& m_window;
};

#endif
