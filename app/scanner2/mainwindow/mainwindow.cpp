// Construction and destruction of the main window.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "VersionDll.h"
#include "admin_password.h"
#include "cfg_value.h"
#include "device_user.h"
#include "dialog_fullscreen.h"
#include "mqtt.h"
#include "nyimgthumb.h"
#include "nyimgview.h"
#include "nylineedit.h"
#include "ocr_thread.h"
#include "page_loader.h"
#include "scan_intake.h"
#include "upgrade_package.h"
#include "widget_imgproc_sidebar.h"
#include "widget_statusbar.h"
#include "window_geometry.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegExpValidator>
#include <QScreen>

namespace {

// Buffer sizes for the UUID and path texts the base library writes; the same sizes are passed as
// the limit.
constexpr NyUInt kUuidCapacity = 256;
constexpr NyUInt kPathCapacity = 512;
const QString kScrollSkin = QStringLiteral(":images/image_rsc/scroll/");

QImage skinImage(const QString& name)
{
    return QImage(kScrollSkin + name);
}

// Both the view and the list take the same skin through setters of the
// same names.
template <typename Widget> void applySkin(Widget* widget)
{
    const QImage corner = skinImage(QStringLiteral("nullScrollImage.png"));
    const QImage hTrack = skinImage(QStringLiteral("hScrollImage.png"));
    const QImage vTrack = skinImage(QStringLiteral("vScrollImage.png"));
    widget->setNullScrollImage(&corner);
    widget->setHScrollImage(&hTrack, nullptr);
    widget->setVScrollImage(&vTrack, nullptr);

    const auto arrow = [](const char* prefix, const char* state) {
        return skinImage(
            QStringLiteral("%1_%2.png").arg(QLatin1String(prefix), QLatin1String(state)));
    };
    // Each triple is passed in the order Normal, Hot, Push, matching the names of the image files.
    const QImage left[] = {arrow("left", "Normal"), arrow("left", "Hot"), arrow("left", "Push")};
    const QImage right[] = {arrow("right", "Normal"), arrow("right", "Hot"),
                            arrow("right", "Push")};
    const QImage top[] = {arrow("top", "Normal"), arrow("top", "Hot"), arrow("top", "Push")};
    const QImage bottom[] = {arrow("bottom", "Normal"), arrow("bottom", "Hot"),
                             arrow("bottom", "Push")};
    widget->setHScrollLeftImage(&left[0], &left[1], &left[2]);
    widget->setHScrollRightImage(&right[0], &right[1], &right[2]);
    widget->setVScrollTopImage(&top[0], &top[1], &top[2]);
    widget->setVScrollBottomImage(&bottom[0], &bottom[1], &bottom[2]);

    const QImage hSlider[] = {skinImage(QStringLiteral("hScrollSlider_Normal.png")),
                              skinImage(QStringLiteral("hScrollSlider_Hot.png")),
                              skinImage(QStringLiteral("hScrollSlider_Push.png"))};
    const QImage vSlider[] = {skinImage(QStringLiteral("vScrollSlider_Normal.png")),
                              skinImage(QStringLiteral("vScrollSlider_Hot.png")),
                              skinImage(QStringLiteral("vScrollSlider_Push.png"))};
    const NyRect hCentre{4, 0, 196, 16};
    const NyRect vCentre{0, 4, 16, 196};
    // The same rectangle goes with all three states of the slider.
    widget->setHScrollSliderImage(&hSlider[0], &hCentre, &hSlider[1], &hCentre, &hSlider[2],
                                  &hCentre);
    widget->setVScrollSliderImage(&vSlider[0], &vCentre, &vSlider[1], &vCentre, &vSlider[2],
                                  &vCentre);
}

} // namespace

MainWindow::MainWindow(const QString& language, QWidget* parent)
    : QMainWindow(parent), ui(new Ui::MainWindow), m_language(language),
      m_oemName(QStringLiteral("Pelmor"))
{
    // Must come first: every later step reaches the form's widgets and actions through ui.
    ui->setupUi(this);

    // The connection is set up before the online message is sent; the destructor sends offline
    // before it closes the connection, in reverse order.
    mqtt_init();
    mqtt_pulish_online();

    // Zero-filled, so the text read back is terminated, and empty if the call writes nothing.
    char uuid[kUuidCapacity] = {};
    NyBase_GetUuid(uuid, kUuidCapacity);
    m_runId = QString::fromUtf8(uuid);
    // The intake is given the run id, so the id must be read before the intake is made.
    m_intake = new ScanIntake(m_runId, this);
    m_ocr = new OcrThread(this);
    // -1 marks that no scan-into command has run yet.
    m_saveParam.startIndex = -1;
    // Registered so that signals carrying NyUInt* can cross threads by queued connection.
    qRegisterMetaType<NyUInt*>("NyUInt*");

    m_versionDll = new VersionDll();
    // The base library answers that crash hooks are not available here.
    NyBase_RegisterCrashFunc(&MainWindow::CrashFunc, this);
    cleanUpAtStart();

    setWindowIcon(QIcon(QStringLiteral(":images/image_rsc/logo/Pelmor_logo.ico")));
    setWindowTitle(tr("PelmorScan"));
    setAutoFillBackground(true);
    setPalette(QPalette(QColor(230, 230, 230)));
    // initialWindowSize gets the screen's size and the form's size.
    resize(initialWindowSize(screen()->geometry().size(), size()));

    checkLanguageItem(m_language);
    ui->act_clearRoller->setVisible(false);
    // Offered only where the version service is installed.
    ui->actionact_update->setVisible(m_versionDll->IsValid());
    ui->act_feedback->setVisible(m_versionDll->IsValid());

    // The order matters. createPageEditor places its field before act_nextPage, which fillToolBar
    // adds. connectViewAndList needs the view, the list and the page field. applyScrollSkins skins
    // the view and the list made by placeViewAndList.
    fillToolBar();
    placeViewAndList();
    createPageEditor();
    createStatusBar();
    connectViewAndList();
    applyScrollSkins();
    createThumbMenu();
    ui->act_consume->setVisible(false);
    // The intake's signals are queued, so each slot runs on the window's thread, in the order the
    // signals were sent.
    connect(m_intake, &ScanIntake::pageWritten, this, &MainWindow::on_post_new_image,
            Qt::QueuedConnection);
    connect(m_intake, &ScanIntake::pageToShow, this, &MainWindow::on_preview_image,
            Qt::QueuedConnection);
    connect(m_intake, &ScanIntake::runDrained, this, &MainWindow::on_runDrained,
            Qt::QueuedConnection);

    showDeviceState();
    // The installation default comes first, so openDefaultDevice uses it; a non-empty stored value
    // replaces it afterwards.
    m_password = admin_password::installationDefault();
    openDefaultDevice();

    // A missing or empty stored value keeps the default.
    const QString stored = getCfgValue("login", "password", QString());
    if (!stored.isEmpty()) {
        m_password = passwordDecrypt(stored);
    }

    setUpAutoSave();
    // createSideBar must precede updateSideBar, which works on the side bar it creates.
    createSideBar();
    updateSideBar();
    // Last, so that the command states see the device, the password and every widget made above.
    updateActionStatus();
}

MainWindow::~MainWindow()
{
    // The viewer has no parent, so Qt would not delete it with the window.
    delete m_dlgFullScreen;
    if (m_devUser != nullptr) {
        // Run events are disconnected before the device user is deleted, so that none arrives at a
        // deleted object.
        disconnectRunEvents();
        delete m_devUser;
        m_devUser = nullptr;
    }
    releaseRun();
    delete m_devUserMgr;
    m_devUserMgr = nullptr;
    delete m_versionDll;
    mqtt_pulish_offline();
    mqtt_deinit();
    // The form goes last, because the steps above may still reach widgets through ui.
    delete ui;
}

void MainWindow::cleanUpAtStart()
{
    char folder[kPathCapacity] = {};
    // Each clean-up runs only when the base library hands back its folder with NYBASE_ERR_OK;
    // otherwise it is skipped without a report.
    if (NyBase_GetLogFilePath(folder, kPathCapacity) == NYBASE_ERR_OK) {
        deleteOverdueLogFile(QString::fromUtf8(folder));
    }
    char config[kPathCapacity] = {};
    if (NyBase_GetConfigPath(config, kPathCapacity) == NYBASE_ERR_OK) {
        // Both clean-ups of upgrade packages work in the configuration folder.
        deleteUpgradePkg(QString::fromUtf8(config));
        upgrade_package::removeLeftOvers(QString::fromUtf8(config));
    }
}

void MainWindow::fillToolBar()
{
    QToolBar* bar = ui->toolBar;
    // So that every tool, the page field included, fits the 800 pixels the
    // window opens with on a small screen; a move handle would not leave room.
    bar->setIconSize(QSize(20, 20));
    bar->setMovable(false);
    bar->addAction(ui->act_scannerSettings);
    bar->addAction(ui->act_acquire);
    // This second scan-into action is not part of the form, so it is connected by hand.
    m_act_acquireInto2 =
        new QAction(QIcon(QStringLiteral(":/images/image_rsc/actions/scanInto.png")),
                    tr("act_acquireInto"), this);
    connect(m_act_acquireInto2, &QAction::triggered, this, &MainWindow::on_AcquireInto2);
    bar->addAction(m_act_acquireInto2);
    bar->addSeparator();
    initAcquireIntoComboBox();

    bar->addAction(ui->act_fitWindowWidth);
    bar->addAction(ui->act_fitWindowSize);
    bar->addAction(ui->act_zoomIn);
    bar->addAction(ui->act_zoomOut);
    bar->addAction(ui->act_realSize);
    bar->addSeparator();
    bar->addAction(ui->act_90Left);
    bar->addAction(ui->act_90Right);
    bar->addAction(ui->act_imageEdit);
    bar->addSeparator();
    bar->addAction(ui->act_previous);
    bar->addAction(ui->act_next);
    bar->addAction(ui->act_previousPage);
    // act_nextPage must be on the bar before createPageEditor runs, because the page field is
    // inserted in front of it.
    bar->addAction(ui->act_nextPage);
    bar->addAction(ui->act_sortPages);
    bar->addSeparator();
    bar->addAction(ui->act_help);
}

void MainWindow::placeViewAndList()
{
    m_view = new NyImgView(ui->centralwidget);
    // A page the view lets go of serves a scan run's next copy instead of
    // fresh memory; the intake may go first when the window is destroyed.
    m_view->setImageReleaser([intake = QPointer<ScanIntake>(m_intake)](NyImage page) {
        // The QPointer becomes null once the intake is destroyed; the page is then destroyed here
        // instead of being given back.
        if (intake != nullptr) {
            intake->giveBack(page);
        } else {
            NyBase_DestroyImage(page);
        }
    });
    // The loader is a child of the window, so it goes with it, and its callback calls back into
    // this window.
    m_pageLoader = new PageLoader([this](LoadedPage& page) { showLoadedPage(page); }, this);
    ui->verticalLayout->addWidget(m_view);
    createUnreadablePageNote();
    ui->centralwidget->setMinimumWidth(160);

    m_thumb = new NyImgThumb(ui->dockWidget);
    ui->dockWidget->setWidget(m_thumb);
    // With an empty layout the hidden title bar measures 0 x 0 rather than
    // no size at all, which the dock would turn into a negative minimum.
    auto* noTitle = new QWidget(ui->dockWidget);
    auto* noTitleLayout = new QHBoxLayout(noTitle);
    noTitleLayout->setContentsMargins(0, 0, 0, 0);
    ui->dockWidget->setTitleBarWidget(noTitle);
    noTitle->hide();
    ui->dockWidget->setMinimumWidth(200);
    // Gives the list its starting width of 200, the same as its minimum, so it opens at the
    // narrowest it can be.
    resizeDocks({ui->dockWidget}, {200}, Qt::Horizontal);
}

void MainWindow::createPageEditor()
{
    m_multiPageLineEdit = new NyLineEdit(this);
    // Only digits, commas and hyphens pass, such as "2,4-6"; a letter such as "a" is refused while
    // typing.
    m_multiPageLineEdit->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("[0-9,-]+$")), m_multiPageLineEdit));
    m_multiPageLineEdit->setFixedWidth(100);
    m_multiPageLineEdit->setAlignment(Qt::AlignHCenter);
    // The returned action stands for the field on the bar, and the field is shown or hidden
    // through it.
    m_multiPageLineEditAction = ui->toolBar->insertWidget(ui->act_nextPage, m_multiPageLineEdit);
    ui->toolBar->setStyleSheet(QStringLiteral("QToolBar::item{border: 0px}"));
}

void MainWindow::createStatusBar()
{
    m_wndStatusBar = new Widget_StatusBar(ui->act_zoomIn, ui->act_zoomOut, ui->statusBar);
    // Stretch 1 lets the panel take the whole width of the status bar.
    ui->statusBar->addWidget(m_wndStatusBar, 1);
    ui->statusBar->setStyleSheet(QStringLiteral("QStatusBar::item{border: 0px}"));
    ui->statusBar->setSizeGripEnabled(false);
}

void MainWindow::connectViewAndList()
{
    connect(m_view, &NyImgView::scaleChanged, this, &MainWindow::on_viewerScale);
    connect(m_view, &NyImgView::mousePos, this, &MainWindow::on_viewerMousePos);
    connect(m_view, &NyImgView::drop, this, &MainWindow::on_viewerDrop);
    connect(m_view, &NyImgView::doubleClicked, this, &MainWindow::on_viewerDblClick);
    connect(m_thumb, &NyImgThumb::keyDeleteDown, this, &MainWindow::on_keyDeleteDown);
    connect(m_thumb, &NyImgThumb::itemDoubleClicked, this, &MainWindow::on_itemDoubleClicked);
    connect(m_thumb, &NyImgThumb::itemCountChanged, this, &MainWindow::on_itemCountChanged);
    connect(m_thumb, &NyImgThumb::itemSelectingChanged, this, &MainWindow::on_itemSelectingChanged);
    connect(m_thumb, &NyImgThumb::currItemChanged, this, &MainWindow::on_currItemChanged);
    // contextMenuEvent has more than one overload, so qOverload<int> picks the one that carries
    // the item index.
    connect(m_thumb, qOverload<int>(&NyImgThumb::contextMenuEvent), this,
            &MainWindow::on_thumbContextMenu);
    connect(m_thumb, &NyImgThumb::drop, this, &MainWindow::on_thumbDrop);
    connect(m_multiPageLineEdit, &NyLineEdit::editingFinished, this,
            &MainWindow::on_multiPageLineEditFinished);
}

void MainWindow::applyScrollSkins()
{
    // Scrolling is enabled and sized before the skin images are set.
    m_view->enableScroll(true);
    m_view->setScrollSize(16);
    m_view->setMinScrollSliderSize(20);
    applySkin(m_view);

    const QImage defItem(QStringLiteral(":images/image_rsc/scroll/defItemImage.png"));
    m_thumb->setDefItemImage(&defItem);
    m_thumb->setType(NyImgThumb::ThumbType_Column);
    m_thumb->setItemSize(120);
    m_thumb->setScrollSize(16);
    m_thumb->setMinScrollSliderSize(20);
    // A text height of 0 leaves thumbnails without a caption.
    m_thumb->setItemTextHeight(0);
    applySkin(m_thumb);
}

void MainWindow::createThumbMenu()
{
    // Grid is checkable; its slot gets the checked state.
    m_act_thumbGrid = new QAction(tr("Grid"), this);
    m_act_thumbGrid->setCheckable(true);
    connect(m_act_thumbGrid, &QAction::triggered, this, &MainWindow::on_act_thumbGrid_triggered);
    m_act_moveTo = new QAction(tr("Move To..."), this);
    connect(m_act_moveTo, &QAction::triggered, this, &MainWindow::on_act_moveTo_triggered);

    m_thumbMenu = new QMenu(this);
    // The submenu's parent is the list menu, so it goes away with that menu.
    m_insertMenu = new QMenu(tr("Insert files"), m_thumbMenu);
    m_insertMenu->addAction(ui->act_insert);
    m_insertMenu->addAction(ui->act_insertFromScanner);

    m_thumbMenu->addAction(ui->act_deleteFile);
    m_thumbMenu->addAction(ui->act_closeFile);
    m_thumbMenu->addAction(ui->act_closeAll);
    m_thumbMenu->addAction(ui->act_Export);
    m_thumbMenu->addSeparator();
    m_thumbMenu->addAction(m_act_moveTo);
    m_thumbMenu->addMenu(m_insertMenu);
    m_thumbMenu->addSeparator();
    m_thumbMenu->addAction(m_act_thumbGrid);
}

void MainWindow::openDefaultDevice()
{
    m_devUserMgr = new DeviceUserMgr(m_password, this);
    // When no default device exists, the manager is kept and the window starts without a device
    // user.
    DeviceUser* user = m_devUserMgr->OpenDefaultDeviceUser();
    if (user == nullptr) {
        return;
    }
    // A user that fails to open is never attached, so it is deleted here and m_devUser stays null.
    if (user->OpenDefault() != NYBASE_ERR_OK) {
        delete user;
        return;
    }
    attachDeviceUser(user, false);
}

void MainWindow::setUpAutoSave()
{
    // Without a stored choice automatic saving starts on.
    ui->act_autoSave->setChecked(getCfgValue("save", "autoSave", true));
    // m_autoSave is read from the action after the stored choice is applied, so the two agree at
    // start.
    m_autoSave = ui->act_autoSave->isChecked();
    ui->act_autoSave->setText(tr("auto save"));
    ui->act_autoSave->setToolTip(
        tr("when switching pictures, save the edited pictures directly without reminding"));
}

void MainWindow::createSideBar()
{
    m_pbtn_push = new QPushButton(QStringLiteral("<<"), this);
    // The button stays hidden until the side bar is used, placed 25 by 50 at the window's top-left
    // corner.
    m_pbtn_push->hide();
    m_pbtn_push->setGeometry(0, 0, 25, 50);
    m_sideBar = new Widget_Imgproc_SideBar(this);
    connect(m_pbtn_push, &QPushButton::clicked, this, &MainWindow::on_m_pbtn_push_clicked);
    connect(m_sideBar, &Widget_Imgproc_SideBar::applyToImage, this,
            &MainWindow::on_dialog_sideBar_applyToImage);
    connect(m_sideBar, &Widget_Imgproc_SideBar::finish, this,
            &MainWindow::on_dialog_sideBar_finish);
}
