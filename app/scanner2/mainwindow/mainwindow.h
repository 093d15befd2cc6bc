// The application's only top-level window: the image view in the centre, the
// thumbnail list in a fixed dock, menus, tool bar, status-bar panel and the
// sliding adjustment side bar, with the open device and the commands on the
// working set of pages. Its slots live in one source per role
// (mainwindow_<role>.cpp).
#ifndef NY_MAINWINDOW_H
#define NY_MAINWINDOW_H

#include "NyBase.h"
#include "NyImgFmt.h"
#include "aquireinto_save_param.h"
#include "image_ptr.h"
#include "output_quality.h"
#include "scan_rules.h"
#include "thread_opener.h"

#include <QDateTime>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class DeviceUser;
class Dialog_Export;
class Dialog_FullScreen;
class DeviceUserMgr;
class Dialog_WaitingOcr;
class NyImgThumb;
class NyImgView;
class NyLineEdit;
class PageLoader;
class OcrThread;
class ScanIntake;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPropertyAnimation;
class QPushButton;
class VersionDll;
class Widget_Imgproc_SideBar;
class Widget_StatusBar;
struct ActionStates;
struct LoadedPage;

namespace Ui {
class MainWindow;
}

class MainWindow : public QMainWindow
{
    Q_OBJECT

    // Tests reach the window's state through this class.
    friend class MainWindowProbe;

public:
    MainWindow(const QString& language, QWidget* parent = nullptr);
    ~MainWindow() override;

    void updateActionStatus();
    void updateSideBar();
    void updateStatusBarPixelInfo();

    // The stored form of a new administrator password, and the current
    // password that a stored value stands for.
    static QString passwordEncrypt(const QString& password);
    static QString passwordDecrypt(const QString& stored);
    // After a successful sign-in with a stored value of the earlier form,
    // stores the typed password again as a digest and takes it as current.
    void storeDigestAfterSignIn(const QString& typed);

    // Start-up clean-up: log files last written more than 14 days before
    // now, left-over upgrade packages.
    static void deleteOverdueLogFile(const QString& folder,
                                     const QDateTime& now = QDateTime::currentDateTime());
    static void deleteUpgradePkg(const QString& folder);

    // The crash hook registered at start (parameter: the window): writes a
    // dump into the log folder and reports it through the version service.
    static void CrashFunc(NyPointer crashAddress, NyPointer parameter);

    // Leaves the full-screen viewer: shows the window again and lets the
    // viewer go once the handler that asks has returned. Nothing when no
    // viewer is open.
    void exitFullScreen();

    // The message of a result code that every failure report shows; never
    // empty (resultText).
    static QString getLogInfo(NyResult code);
    // Writes one image file, by the name's suffix, or through text
    // recognition (writeImageFile). info may be NULL for the library's
    // defaults; fileName is UTF-8. Any thread.
    static NyResult saveImage(NyImage image, const NyImgFmtSaveInfo* info, bool isOcr,
                              const char* fileName);

    // The product line and version range of a firmware text of ten
    // characters (family, code, version): "PMS40/A0000-A9999"; flag tells
    // whether the version reaches the range's threshold. Empty and false for
    // any other text.
    static QString GetDevType(const QString& firmware, bool& flag);

public slots:
    // The language menu: the choice is stored and takes effect at the next
    // start, as the "-language=" option does.
    void on_act_simpCN_triggered();
    void on_act_tradCN_triggered();
    void on_act_English_triggered();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    // Layout (mainwindow_layout.cpp)
    void on_thumbContextMenu(int index);

    // View commands and status fields (mainwindow_view.cpp)
    void on_act_fitWindowSize_triggered();
    void on_act_fitWindowWidth_triggered();
    void on_act_realSize_triggered();
    void on_act_zoomIn_triggered();
    void on_act_zoomOut_triggered();
    void on_act_toolBar_triggered(bool checked);
    void on_act_statusBar_triggered(bool checked);
    void on_act_thumbnailBar_triggered(bool checked);
    void on_act_colorInfo_triggered(bool checked);
    void on_act_exit_triggered();
    void on_viewerScale(double scale);
    void on_viewerMousePos(int x, int y);
    void on_itemCountChanged(int count);
    void on_itemSelectingChanged();

    // Scan commands and the scheme selector (mainwindow_scan.cpp)
    void on_act_acquire_triggered();
    void on_act_acquireSingle_triggered();
    void on_act_acquireInto_triggered();
    void on_AcquireInto2();
    void on_act_insertFromScanner_triggered();
    void on_reloadAcquireIntoCfg();

    // Page intake during a run (mainwindow_intake.cpp). on_newImage runs on
    // the scan worker and only hands the page to the intake.
    void on_newImage(void* image);
    void on_scanWorkingEvent();
    void on_abnormalImage(void* image, NyUInt* result);
    void on_clearRes();

    // End of a run (mainwindow_finish.cpp)
    void on_scanFinishEvent();

    // The current item and its pages (mainwindow_pages.cpp)
    void on_currItemChanged(int index);
    void on_multiPageLineEditFinished();
    void on_thumbDrop(const QObject* source, const QStringList& fileNames, int pos);
    void on_viewerDrop(const QObject* source, const QStringList& fileNames);

    // Opening, inserting, closing and deleting files (mainwindow_files.cpp)
    void on_act_open_triggered();
    void on_act_insert_triggered();
    void on_act_closeFile_triggered();
    void on_act_closeAll_triggered();
    void on_act_deleteFile_triggered();
    void on_itemDoubleClicked(int index);
    void on_viewerDblClick();
    void on_keyDeleteDown();

    // Walking files and pages, book sorting, "Jump to..."
    // (mainwindow_navigation.cpp)
    void on_act_first_triggered();
    void on_act_previous_triggered();
    void on_act_next_triggered();
    void on_act_last_triggered();
    void on_act_firstPage_triggered();
    void on_act_previousPage_triggered();
    void on_act_nextPage_triggered();
    void on_act_lastPage_triggered();
    void on_act_sortPages_triggered();
    void on_act_openPageNum_triggered();

    // Saving and exporting (mainwindow_save.cpp, mainwindow_export.cpp)
    void on_act_save_triggered();
    void on_act_saveAs_triggered();
    void on_act_Export_triggered();
    void on_act_autoSave_triggered();

    // Update check and feedback (mainwindow_upgrade.cpp, mainwindow_feedback.cpp)
    void on_actionact_update_triggered();
    void on_act_feedback_triggered();

    // Device commands (mainwindow_device.cpp)
    void on_act_selectDevice_triggered();
    void on_act_scannerSettings_triggered();
    void on_act_clearRoller_triggered();
    void on_act_driver_log_triggered();
    void on_act_device_log_triggered();

    // Page image operations (mainwindow_imageops.cpp)
    void on_act_90Left_triggered();
    void on_act_90Right_triggered();
    void on_act_180_triggered();
    void on_act_adjust_triggered();
    void on_act_autoCrop_triggered();
    void on_act_multiRotate_triggered();
    void on_act_imageInfo_triggered();

    // Annotation (mainwindow_annotate.cpp)
    void on_act_imageEdit_triggered();

    // Administrator account (mainwindow_account.cpp)
    void on_act_signIn_triggered();
    void on_act_signOut_triggered();
    void on_act_passwordChange_triggered();

    // About box and help manual (mainwindow_help.cpp)
    void on_act_about_triggered();
    void on_act_help_triggered();

    // Logs and page cache (mainwindow_maintenance.cpp)
    void on_act_log_triggered();
    void on_act_clrCache_triggered();

    // Full-screen viewer (mainwindow_fullscreen.cpp)
    void on_act_fullscreen_triggered();

private:
    // Connected explicitly to the side-bar button and the thumbnail menu's
    // "Grid" item, which are made after the form. As slots their names would
    // make the form look for objects of those names, which do not exist.
    void on_m_pbtn_push_clicked();
    void on_act_thumbGrid_triggered(bool checked);
    // The same for the intake's signals and the scheme selector.
    void on_post_new_image(const QString& fileName);
    void on_preview_image();
    void on_m_acquireIntoCfg_changed(const QString& schemeName);
    // The cache dialog's clearCache(), connected while it runs
    // (mainwindow_maintenance.cpp).
    void on_clearCache();
    // The same for the list menu's "Move To..." (mainwindow_navigation.cpp).
    void on_act_moveTo_triggered();

    // Page image operations (mainwindow_imageops.cpp). The dialogs' and the
    // side bar's signals, connected explicitly.
    void on_dialog_adjust_applyToImage(NyImage img);
    void on_dialog_sideBar_applyToImage(NyImage img, int brightness, int contrast, double gamma,
                                        bool enhanceText);
    void on_dialog_sideBar_finish(bool ok);
    void on_dialog_multirotate_refreshImgFile(const QString& fileName);
    NyImage shownPage() const;
    bool shownPageIsEditable() const;
    void takeShownPage(NyImage page);
    void finishPageChange();
    void showChangedPage(NyImage result, NyUInt xDpi, NyUInt yDpi);
    void turnShownPage(NyResult (NyImgView::*turn)());
    QStringList withoutDocumentsKept(const QStringList& files, QStringList* kept);

    // Construction steps (mainwindow.cpp)
    void cleanUpAtStart();
    void fillToolBar();
    void placeViewAndList();
    void createPageEditor();
    void createStatusBar();
    void connectViewAndList();
    void applyScrollSkins();
    void createThumbMenu();
    void openDefaultDevice();
    void setUpAutoSave();
    void createSideBar();

    // Action states (mainwindow_view.cpp)
    void applyActionStates(const ActionStates& states);
    void disableUnbuiltCommands();

    // Scan commands (mainwindow_scan.cpp)
    void initAcquireIntoComboBox();
    void fillAcquireIntoComboBox();
    bool isLimitAccessFolder(int type);
    bool judgeDiskSpace(const QString& path);
    bool askBeforeScanning();
    int startScanMessageBox(QWidget* parent);
    void beginRun(int scanType);
    void startRun();
    void saveThenStartRun();
    void takeCurrentScheme();
    void takeScheme(const AquireIntoSaveParam& param);

    // Page intake (mainwindow_intake.cpp)
    void showLatestPage();
    void showCurrentPageAgain();
    void updatePageInfo();

    // End of a run (mainwindow_finish.cpp)
    void on_runDrained(int startIndex, const QStringList& keptInCache, int lost);
    void completeFinish(const QStringList& keptInCache, int lost);
    // True when a page of the run missed its destination; the operator has
    // been told how many and where they are kept.
    bool reportMissedPages(const QStringList& keptInCache, int lost);
    // True when a device error ended the run; the operator has been told
    // which, and how many pages arrived.
    bool reportDeviceFault();
    void releaseRun();

    // OCR of scan-into runs (mainwindow_ocr.cpp)
    void startOcrThread();
    void stopOcrThread();
    void postToOcr(const QString& fileName);

    // Names of scan-into files (mainwindow_renumber.cpp)
    void storeStartIndex();
    bool renameListed(const QString& from, const QString& to);
    QStringList setAsideScanIntoFiles(int first, QStringList& temporaries);
    void giveFinalNames(const QStringList& temporaries, QStringList names, bool storeEveryRaise);
    void renumberInsertedFiles();
    void updateLocalFileName();

    // The current item's pages (mainwindow_pages.cpp,
    // mainwindow_navigation.cpp)
    void loadPage();
    void loadFirstPageOfNewFile();
    void createUnreadablePageNote();
    void showLoadedPage(LoadedPage& page);
    void showPageImage(nybase::ImagePtr image);
    void reportUnreadablePage(const LoadedPage& page);
    void offerToDropLostFile(const QString& path);
    // Makes the list item current unless it already is.
    void goToItem(int index);
    bool hasPages() const;
    void showPage(int page);

    // Leaving an edited page (mainwindow_leavepage.cpp). Each answers
    // false when a save was asked for and did not happen.
    bool hasModifiedPage() const;
    bool saveModifiedPage();
    bool leaveModifiedPage(int index);
    void returnToModifiedPage();
    bool startSaveMessageBox(QWidget* parent);

    // The selection, and items taken out of the list (mainwindow_files.cpp)
    static bool containsCachedPage(const QStringList& fileNames);
    QStringList selectedFiles(std::vector<int>* indexes) const;
    void forgetScanIntoFiles(const QStringList& fileNames);
    QStringList keepReadableFiles(const QStringList& fileNames);
    // position() is asked once the files are checked; -1 appends. The last
    // added item becomes current.
    void addChosenFiles(const QStringList& fileNames, const std::function<int()>& position);
    void showItemInPlaceOfDeleted(int firstDeleted);
    bool confirmClosingCachedPages(const QStringList& fileNames, const QString& question);

    // Device handling (mainwindow_device.cpp)
    void attachDeviceUser(DeviceUser* user, bool selected);
    void connectDeviceUser();
    void disconnectDeviceUser();
    void disconnectRunEvents();
    void deleteDevUser();
    void checkRollerLife();
    void showDeviceState();
    void openHelpManual(const QString& manual);
    void clearStatusError();
    bool refuseOfflineDevice();
    void reportNoBackend();
    void openExportedLog(const QString& result);

    // Saving (mainwindow_save.cpp)
    void saveCachedPage(NyImage image);
    bool confirmDocumentBecomesImage();
    bool isListed(const QString& fileName) const;
    QStringList listedFiles() const;
    void reportSaveFailure(NyResult result);
    void reportSaved();
    // Exporting (mainwindow_export.cpp)
    bool confirmExportTargets(const Dialog_Export& dialog, const QStringList& fileNames);

    // Language (mainwindow_language.cpp)
    void switchLanguage(const QString& language);
    // Checks the menu item of the language and unchecks the others.
    void checkLanguageItem(const QString& language);

    // Upgrades (mainwindow_upgrade.cpp)
    bool downloadUpgradePackage(const QString& url, const QString& path);
    void upgradeApp(const QString& packagePath);

    // Closing (mainwindow_close.cpp)
    bool hasCachedPages() const;
    bool hasUnsavedPages() const;
    // The close question; true when the operator agreed.
    bool confirmClose();
    void removeRunCache() const;

    Ui::MainWindow* ui;
    QString m_runId;
    bool m_canClose = true;
    DeviceUserMgr* m_devUserMgr = nullptr;
    DeviceUser* m_devUser = nullptr;
    QAction* m_act_acquireInto2 = nullptr;
    QComboBox* m_acquireIntoCfg = nullptr;
    QString m_language;
    VersionDll* m_versionDll = nullptr;
    QString m_password;
    bool m_isAdmin = false;
    NyImgView* m_view = nullptr;
    // Reads the view's page off this thread.
    PageLoader* m_pageLoader = nullptr;
    // Over the view while it shows a page that could not be read.
    QLabel* m_unreadablePageNote = nullptr;
    // The status text that names that page, while it is shown.
    QString m_unreadablePageText;
    NyImgThumb* m_thumb = nullptr;
    QMenu* m_thumbMenu = nullptr;
    QMenu* m_insertMenu = nullptr;
    QAction* m_act_moveTo = nullptr;
    QAction* m_act_thumbGrid = nullptr;
    QPushButton* m_pbtn_push = nullptr;
    Widget_Imgproc_SideBar* m_sideBar = nullptr;
    QPropertyAnimation* m_sideBarAnimation = nullptr;
    QPropertyAnimation* m_pushAnimation = nullptr;
    bool m_autoSave = true;
    bool m_isAutoSaving = false;
    QString m_lastSavePath;
    OutputQuality m_saveSettings;
    bool m_isOcr = false;
    QString m_currFilePath;
    int m_currIndex = -1;
    int m_pageCount = 0;
    int m_multiIndex = -1;
    bool m_modified = false;
    // The view shows a page of the scan intake, which is no page of the
    // current item, until the current item's page is shown again.
    bool m_viewShowsIntake = false;
    int m_scanType = ScanType_None;
    // The list position of an insert scan's next page; -1 appends.
    int m_scanInsertPos = -1;
    int m_scanLastIndex = -1;
    // Takes the run's pages on the scan worker and writes them.
    ScanIntake* m_intake = nullptr;
    // The scheme of the run; its number is -1 until the first scan-into
    // command, and follows the intake's after each run.
    AquireIntoSaveParam m_saveParam;
    QStringList m_scanIntoFiles;
    QStringList m_insertFiles;
    // The attached device stopped answering during a run.
    bool m_deviceOffline = false;
    bool m_isScanning = false;
    bool m_askBeforeClose = true;
    QString m_oemName;
    // Where the upgrade program lies; empty: beside the executable.
    QString m_upgradeProgramFolder;
    bool m_sideBarShown = false;
    bool m_sideBarAdjusting = false;
    // Text recognition of OCR runs' files.
    OcrThread* m_ocr = nullptr;
    // Starts the OCR thread; tests put a failing one here.
    ThreadOpener m_openThread = &NyBase_OpenThread;
    // Reads a volume's free space; tests put a nearly full one here.
    qint64 (*m_freeBytesOf)(const QString&) = &freeBytesOf;
    NyLineEdit* m_multiPageLineEdit = nullptr;
    QAction* m_multiPageLineEditAction = nullptr;
    Widget_StatusBar* m_wndStatusBar = nullptr;
    Dialog_WaitingOcr* m_dlgWaitingOcr = nullptr;
    // The open full-screen viewer; it has no parent.
    Dialog_FullScreen* m_dlgFullScreen = nullptr;
};

#endif
