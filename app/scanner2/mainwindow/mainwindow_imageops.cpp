// Commands that change the shown page or look at it: quarter and half
// turns, the brightness/contrast/gamma dialog, the side bar's live preview
// and its end, auto-crop, the rotation of whole files on disk, and the
// page's information.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "NyImgProc.h"
#include "dialog_imageinfo.h"
#include "dialog_imgproc_adjust.h"
#include "dialog_imgproc_autocrop.h"
#include "dialog_multirotate.h"
#include "dialog_multirotateimagefile.h"
#include "file_rotation.h"
#include "image_facts.h"
#include "nyimgthumb.h"
#include "nyimgview.h"
#include "widget_imgproc_sidebar.h"
#include "widget_statusbar.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The binarization that "Enhance Text" applies.
constexpr NyUInt kEnhanceRange = 120;
constexpr NyUInt kEnhanceWindow = 51;
constexpr NyUInt kEnhanceK = 41;

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

struct Dpi
{
    NyUInt x = 0;
    NyUInt y = 0;
};

Dpi dpiOf(NyImage image)
{
    Dpi dpi;
    NyBase_GetImageDpi(image, &dpi.x, &dpi.y);
    return dpi;
}

} // namespace

NyImage MainWindow::shownPage() const
{
    NyImage page = nullptr;
    m_view->getImage(&page);
    return page;
}

// Commands change only the current item's own page: never while a run
// replaces the view's page with the pages it scans.
bool MainWindow::shownPageIsEditable() const
{
    return !m_isScanning && !m_viewShowsIntake && shownPage() != nullptr;
}

// The page as the view shows it is the page from now on: the side bar
// adjusts this one next. Its copy is made only while the bar is out (or
// when it comes out): a copy of every new page held up the window.
void MainWindow::takeShownPage(NyImage page)
{
    m_sideBar->setImage(m_sideBarShown ? page : nullptr);
    m_sideBar->enableUI(false);
    m_sideBarAdjusting = false;
}

// The shown page now differs from its file: the status bar and the
// commands follow, and automatic saving writes it.
void MainWindow::finishPageChange()
{
    m_modified = true;
    updateStatusBarPixelInfo();
    updateActionStatus();
    if (m_autoSave) {
        on_act_save_triggered();
    }
}

void MainWindow::showChangedPage(NyImage result, NyUInt xDpi, NyUInt yDpi)
{
    if (!shownPageIsEditable()) {
        return;
    }
    NyBase_SetImageDpi(result, xDpi, yDpi);
    m_view->addImage(result);
    takeShownPage(result);
    finishPageChange();
}

void MainWindow::turnShownPage(NyResult (NyImgView::*turn)())
{
    if (!shownPageIsEditable() || (m_view->*turn)() != NYBASE_ERR_OK) {
        return;
    }
    takeShownPage(shownPage());
    finishPageChange();
}

void MainWindow::on_act_90Left_triggered()
{
    turnShownPage(&NyImgView::rotateLeft);
}

void MainWindow::on_act_90Right_triggered()
{
    turnShownPage(&NyImgView::rotateRight);
}

void MainWindow::on_act_180_triggered()
{
    turnShownPage(&NyImgView::rotate180);
}

// A cancelled adjustment puts the page back as it was and writes nothing.
void MainWindow::on_act_adjust_triggered()
{
    if (!shownPageIsEditable()) {
        return;
    }
    NyImage page = shownPage();
    const Dpi dpi = dpiOf(page);
    Dialog_ImgProc_Adjust dialog(page, this);
    const QMetaObject::Connection preview =
        connect(&dialog, &Dialog_ImgProc_Adjust::applyToImage, this,
                &MainWindow::on_dialog_adjust_applyToImage);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    disconnect(preview);

    NyImage chosen = accepted ? dialog.getAfterImage() : dialog.getBeforeImage();
    NyBase_SetImageDpi(chosen, dpi.x, dpi.y);
    m_view->addImage(chosen);
    takeShownPage(chosen);
    if (accepted) {
        finishPageChange();
        return;
    }
    updateStatusBarPixelInfo();
    updateActionStatus();
}

void MainWindow::on_dialog_adjust_applyToImage(NyImage img)
{
    m_view->addImage(img);
    updateStatusBarPixelInfo();
}

// A preview the library could not compute is not shown.
void MainWindow::on_dialog_sideBar_applyToImage(NyImage img, int brightness, int contrast,
                                                double gamma, bool enhanceText)
{
    Q_ASSERT(img != nullptr);
    NyImage copy = nullptr;
    if (!shownPageIsEditable() || NyBase_CloneImage(img, 0, 0, &copy) != NYBASE_ERR_OK) {
        return;
    }
    NyResult result =
        NyImgProc_ImageAdjustColors(copy, copy, brightness, contrast, static_cast<float>(gamma));
    if (result == NYBASE_ERR_OK && enhanceText) {
        result = NyImgProc_ImageBinarization(copy, copy, NYIMGPROC_BINARIZE_SAUVOLA, kEnhanceRange,
                                             kEnhanceWindow, kEnhanceK);
    }
    if (result == NYBASE_ERR_OK) {
        m_view->addImage(copy);
        m_sideBar->enableUI(m_pageCount == 1);
        m_sideBarAdjusting = true;
    }
    NyBase_DestroyImage(copy);
    updateActionStatus();
    updateStatusBarPixelInfo();
}

// Cancel leaves an earlier change of the page marked: only the preview is
// dropped.
void MainWindow::on_dialog_sideBar_finish(bool ok)
{
    const bool taken = ok && shownPageIsEditable();
    m_sideBarAdjusting = false;
    if (taken) {
        takeShownPage(shownPage());
        finishPageChange();
    } else {
        updateActionStatus();
    }
    m_sideBar->enableUI(false);
    if (m_sideBarShown) {
        emit m_pbtn_push->clicked();
    }
}

void MainWindow::on_act_autoCrop_triggered()
{
    if (!shownPageIsEditable()) {
        return;
    }
    NyImage page = shownPage();
    const Dpi dpi = dpiOf(page);
    Dialog_ImgProc_AutoCrop dialog(this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const auto_crop_choice::Choice choice = dialog.choice();
    if (auto_crop_choice::changesNothing(choice)) {
        return;
    }
    const NyImgProcAutoCropParam record = auto_crop_choice::recordOf(choice);
    NyImageInfo info{};
    NyBase_GetImageInfo(page, &info);
    NyImage result = nullptr;
    const NyResult cropped =
        NyImgProc_ImageAutoCrop(page, choice.crop, choice.deskew, choice.fillBlank, &record,
                                info.width, info.height, info.type, NYBASE_IMGORIGIN_TOP, &result);
    if (result == nullptr) {
        m_wndStatusBar->setDeviceStatusInfo(tr("auto crop failed: ") + getLogInfo(cropped), true);
        return;
    }
    showChangedPage(result, dpi.x, dpi.y);
    NyBase_DestroyImage(result);
}

void MainWindow::on_act_multiRotate_triggered()
{
    int count = 0;
    m_thumb->getItemCount(&count);
    if (count == 0) {
        return;
    }
    Dialog_MultiRotate choice(this);
    if (choice.exec() != QDialog::Accepted) {
        return;
    }
    QStringList items;
    std::vector<bool> selected;
    for (int i = 0; i < count; ++i) {
        QString name;
        m_thumb->getItemFileName(i, name);
        items << name;
        bool isSelected = false;
        m_thumb->itemIsSelect(i, &isSelected);
        selected.push_back(isSelected);
    }
    QStringList kept;
    const QStringList files = withoutDocumentsKept(
        file_rotation::filesFor(choice.m_pageType, items, selected,
                                m_currIndex != -1 ? m_currFilePath : QString()),
        &kept);
    if (files.isEmpty()) {
        if (!kept.isEmpty()) {
            Dialog_MultiRotateImageFile::Outcome outcome;
            outcome.kept = kept;
            QMessageBox::information(this, tr("tip"),
                                     Dialog_MultiRotateImageFile::outcomeText(outcome));
        }
        return;
    }
    Dialog_MultiRotateImageFile run(files, choice.m_rotateType, this);
    run.setKeptDocuments(kept);
    const QMetaObject::Connection refresh =
        connect(&run, &Dialog_MultiRotateImageFile::refreshImageFile, this,
                &MainWindow::on_dialog_multirotate_refreshImgFile);
    run.exec();
    disconnect(refresh);
}

// Turning rewrites a one-page PDF or OFD as an image, which loses its text:
// one question for the whole run, and No keeps those documents untouched
// and hands them back in kept, for the closing message to name.
QStringList MainWindow::withoutDocumentsKept(const QStringList& files, QStringList* kept)
{
    QStringList documents;
    for (const QString& file : files) {
        if (file_rotation::flattensDocument(file)) {
            documents << file;
        }
    }
    if (documents.isEmpty() ||
        QMessageBox::question(
            this, tr("Question"),
            tr("these documents will be saved as images and their text will be lost: %1")
                .arg(Dialog_MultiRotateImageFile::namesText(documents)),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes) {
        return files;
    }
    QStringList turned = files;
    for (const QString& document : documents) {
        turned.removeAll(document);
    }
    *kept = documents;
    return turned;
}

// The shown page of a turned file is read again, so that the view and the
// size field show it as it now is.
void MainWindow::on_dialog_multirotate_refreshImgFile(const QString& fileName)
{
    m_thumb->refreshItem(fileName);
    if (m_currIndex != -1 && m_multiIndex != -1 && fileName == m_currFilePath) {
        loadPage();
        updateStatusBarPixelInfo();
    }
}

void MainWindow::on_act_imageInfo_triggered()
{
    NyImage page = shownPage();
    if (m_currIndex == -1 || page == nullptr) {
        return;
    }
    const QFileInfo file(m_currFilePath);
    const QDateTime born = file.birthTime();
    const QStringList fileKeys = {tr("File name"),          tr("File path"),
                                  tr("File size"),          tr("Creation date/time"),
                                  tr("Modified date/time"), tr("Accessed date/time")};
    const QStringList fileValues = {file.completeBaseName(),
                                    file.absoluteFilePath(),
                                    image_facts::sizeText(file.size()),
                                    born.isValid() ? born.toString(kTimeFormat)
                                                   : tr("Not supported"),
                                    file.lastModified().toString(kTimeFormat),
                                    file.lastRead().toString(kTimeFormat)};

    NyImageInfo info{};
    NyBase_GetImageInfo(page, &info);
    const Dpi dpi = dpiOf(page);
    const int depth = image_facts::depthOf(info.type);
    NyUInt fmtType = NYIMGFMT_TYPE_UNSUPPORTED;
    NyImgFmt_GetImgFmtType(QFile::encodeName(m_currFilePath).constData(), &fmtType);
    const bool hasResolution = image_facts::formatHasResolution(fmtType);
    const QString colorModel = depth == 1 ? tr("Mono") : (depth == 8 ? tr("Gray") : tr("Color"));
    const QStringList imageKeys = {tr("Format"),      tr("Width"), tr("Height"),     tr("depth"),
                                   tr("Color model"), tr("DPI"),   tr("Print size"), tr("Frame")};
    const QStringList imageValues = {
        file.suffix(),
        QString::number(info.width),
        QString::number(info.height),
        QString::number(depth),
        colorModel,
        hasResolution ? QStringLiteral("%1 x %2").arg(dpi.x).arg(dpi.y) : tr("Not supported"),
        hasResolution ? image_facts::printSizeText(info.width, info.height, dpi.x, dpi.y)
                      : tr("Not supported"),
        QString::number(m_multiIndex)};

    Dialog_ImageInfo dialog(fileKeys, fileValues, imageKeys, imageValues, this);
    dialog.exec();
}
