#include "dialog_fullscreen.h"
#include "ui_dialog_fullscreen.h"

#include "fullscreen_navigation.h"
#include "page_loader.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QTimer>

namespace {

constexpr double kShownOpacity = 0.7;
constexpr int kRestMs = 1000;
constexpr int kFadeMs = 4000;

QPropertyAnimation* fadeOut(QGraphicsOpacityEffect* effect, QObject* parent)
{
    auto* animation = new QPropertyAnimation(effect, "opacity", parent);
    animation->setStartValue(kShownOpacity);
    animation->setEndValue(0.0);
    animation->setDuration(kFadeMs);
    return animation;
}

} // namespace

Dialog_FullScreen::Dialog_FullScreen(const QStringList& fileNames, int currIndex, int multiIndex)
    : QDialog(nullptr), ui(new Ui::Dialog_FullScreen), m_fileNames(fileNames),
      m_currIndex(currIndex), m_multiIndex(multiIndex), m_hideTimer(new QTimer(this)),
      m_ctrlEffect(new QGraphicsOpacityEffect), m_exitEffect(new QGraphicsOpacityEffect),
      m_pageLoader(new PageLoader([this](LoadedPage& page) { showLoadedPage(page); }, this))
{
    ui->setupUi(this);
    // While it is open the main window is hidden: closing the viewer must
    // never count as closing the program's last window.
    setAttribute(Qt::WA_QuitOnClose, false);
    ui->view->setBackgroundColor(Qt::black);
    // The widgets own the effects from here on, and keep them as long as
    // they show them.
    ui->contrlWidget->setGraphicsEffect(m_ctrlEffect);
    ui->btn_exit->setGraphicsEffect(m_exitEffect);
    QFont exitFont(QStringLiteral("微软雅黑"), 35, QFont::Bold);
    ui->btn_exit->setFont(exitFont);
    ui->btn_exit->setStyleSheet(
        QStringLiteral("color: rgb(255, 255, 255); background-color: rgb(0, 0, 0);"));
    ui->btn_exit->setText(tr("Exit fullscreen"));

    connect(m_hideTimer, &QTimer::timeout, this, &Dialog_FullScreen::on_hide);
    connect(ui->view, &NyImgView::escape, this, &Dialog_FullScreen::on_escape);
    connect(ui->view, &NyImgView::mousePos, this, &Dialog_FullScreen::on_mousePos);

    setWindowFlags(Qt::FramelessWindowHint);
    setWindowState(Qt::WindowFullScreen);
    showFullScreen();
    ui->view->setFocus();

    m_ctrlAnimation = fadeOut(m_ctrlEffect, this);
    m_exitAnimation = fadeOut(m_exitEffect, this);

    if (!m_fileNames.isEmpty() && m_currIndex != -1) {
        m_currFilePath = m_fileNames.value(m_currIndex);
    }
    showImage();
}

Dialog_FullScreen::~Dialog_FullScreen()
{
    m_ctrlAnimation->stop();
    m_exitAnimation->stop();
    delete ui;
}

// The page is read off this thread; the view stays black until it comes.
void Dialog_FullScreen::showImage()
{
    ui->view->clearImage();
    if (m_currIndex != -1 && m_multiIndex != -1) {
        m_pageLoader->request(m_currFilePath, m_multiIndex);
    } else {
        m_pageLoader->cancel();
    }
    setBtnOpacity(kShownOpacity);
    setBtnEnable();
}

void Dialog_FullScreen::showLoadedPage(LoadedPage& page)
{
    m_pageCount = pageCountAfter(page, m_pageCount);
    if (page.image != nullptr) {
        ui->view->adoptImage(page.image.release());
    }
    setBtnEnable();
}

void Dialog_FullScreen::setBtnOpacity(double opacity)
{
    m_ctrlEffect->setOpacity(opacity);
    m_exitEffect->setOpacity(opacity);
    m_ctrlAnimation->stop();
    m_exitAnimation->stop();
    m_hideTimer->setSingleShot(true);
    m_hideTimer->start(kRestMs);
}

void Dialog_FullScreen::setBtnEnable()
{
    const FullScreenButtons buttons =
        enabledButtons({m_fileNames.size(), m_currIndex, m_pageCount, m_multiIndex});
    ui->btn_prePage->setEnabled(buttons.previousFile);
    ui->btn_nextPage->setEnabled(buttons.nextFile);
    ui->btn_pre->setEnabled(buttons.previousPage);
    ui->btn_next->setEnabled(buttons.nextPage);
    ui->btn_exit->setEnabled(true);
}

void Dialog_FullScreen::showFile(int index)
{
    if (index == m_currIndex) {
        return; // at an end of the list
    }
    m_currIndex = index;
    m_currFilePath = m_fileNames.value(m_currIndex);
    // Known again when the file's first page comes.
    m_pageCount = 0;
    m_multiIndex = 0;
    showImage();
}

void Dialog_FullScreen::on_btn_prePage_clicked()
{
    if (!m_fileNames.isEmpty()) {
        showFile(previousFileIndex(m_fileNames.size(), m_currIndex));
    }
}

void Dialog_FullScreen::on_btn_nextPage_clicked()
{
    if (!m_fileNames.isEmpty()) {
        showFile(nextFileIndex(m_fileNames.size(), m_currIndex));
    }
}

void Dialog_FullScreen::on_btn_pre_clicked()
{
    if (enabledButtons({m_fileNames.size(), m_currIndex, m_pageCount, m_multiIndex}).previousPage) {
        --m_multiIndex;
        showImage();
    }
}

void Dialog_FullScreen::on_btn_next_clicked()
{
    if (enabledButtons({m_fileNames.size(), m_currIndex, m_pageCount, m_multiIndex}).nextPage) {
        ++m_multiIndex;
        showImage();
    }
}

void Dialog_FullScreen::on_hide()
{
    m_ctrlAnimation->start();
    m_exitAnimation->start();
}

void Dialog_FullScreen::on_mousePos(int /*x*/, int /*y*/)
{
    setBtnOpacity(kShownOpacity);
}

void Dialog_FullScreen::on_btn_exit_clicked()
{
    on_escape();
}

void Dialog_FullScreen::on_escape()
{
    emit exitRequested();
}

// The dialog's own Escape and its close event come here; the viewer stays
// shown until the main window lets it go, so the close is not taken.
void Dialog_FullScreen::reject()
{
    on_escape();
}
