// The application's only top-level window: the image view in the centre, the
// thumbnail list in a fixed dock, menus, tool bar, status-bar panel and the
// sliding adjustment side bar, with the open device and the commands on the
// working set of pages. Its slots live in one source per role
// (mainwindow_<role>.cpp).
#ifndef NY_MAINWINDOW_H
#define NY_MAINWINDOW_H

#include "NyBase.h"

#include <QMainWindow>
#include <QString>

class DeviceUser;
class DeviceUserMgr;
class NyImgThumb;
class NyImgView;
class NyLineEdit;
class QAction;
class QComboBox;
class QMenu;
class QPropertyAnimation;
class QPushButton;
class VersionDll;
class Widget_Imgproc_SideBar;
class Widget_StatusBar;
struct ActionStates;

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

    // The language commands: no menu reaches them; the language is chosen
    // by "-language=" or the profile and takes effect at the next start.
    void on_act_simpCN_triggered();
    void on_act_tradCN_triggered();
    void on_act_English_triggered();

    // The stored form of a new administrator password, and the current
    // password that a stored value stands for.
    static QString passwordEncrypt(const QString& password);
    static QString passwordDecrypt(const QString& stored);
    // After a successful sign-in with a stored value of the earlier form,
    // stores the typed password again as a digest and takes it as current.
    void storeDigestAfterSignIn(const QString& typed);

    // Start-up clean-up: log files older than 14 days, left-over upgrade
    // packages.
    static void deleteOverdueLogFile(const QString& folder);
    static void deleteUpgradePkg(const QString& folder);

signals:
    void post_new_image(QString fileName);
    void preview_image();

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

    // Device commands (mainwindow_device.cpp)
    void on_act_selectDevice_triggered();
    void on_act_scannerSettings_triggered();
    void on_act_clearRoller_triggered();
    void on_act_driver_log_triggered();
    void on_act_device_log_triggered();

private:
    // Connected explicitly to the side-bar button and the thumbnail menu's
    // "Grid" item, which are made after the form. As slots their names would
    // make the form look for objects of those names, which do not exist.
    void on_m_pbtn_push_clicked();
    void on_act_thumbGrid_triggered(bool checked);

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

    // Device handling (mainwindow_device.cpp)
    void attachDeviceUser(DeviceUser* user, bool selected);
    void disconnectDeviceUser();
    void deleteDevUser();
    void checkRollerLife();
    void openExportedLog(const QString& result);

    // Language (mainwindow_language.cpp)
    void switchLanguage(const QString& language);

    // Closing (mainwindow_close.cpp)
    bool hasCachedPages() const;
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
    int m_currIndex = -1;
    int m_pageCount = 0;
    int m_multiIndex = -1;
    bool m_modified = false;
    NyLock m_imageLock = nullptr;
    bool m_isScanning = false;
    bool m_askBeforeClose = true;
    QString m_oemName;
    bool m_sideBarShown = false;
    bool m_sideBarAdjusting = false;
    NyLineEdit* m_multiPageLineEdit = nullptr;
    QAction* m_multiPageLineEditAction = nullptr;
    Widget_StatusBar* m_wndStatusBar = nullptr;
};

#endif
