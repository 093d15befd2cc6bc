/*
 * Shows a page before and after a brightness, contrast and gamma adjustment. Each of the panel's
 * signals stores its new value and calls process. process computes a fresh result from the before
 * view's page and puts it in the after view. While "Apply to image" is checked, each result is
 * also sent with applyToImage. The preview and apply checkboxes are read from the "adjust"
 * configuration section and written back to it on OK.
 */
#include "dialog_imgproc_adjust.h"
#include "ui_dialog_imgproc_adjust.h"

#include "NyImgProc.h"
#include "cfg_value.h"
#include "nyimgview.h"
#include "widget_imgproc_base.h"

#include <QPushButton>

namespace {

const char kSection[] = "adjust";
const char kPreview[] = "preview";
const char kApplyImg[] = "applyImg";
// kPanelRow is the panel's index in the form's vertical layout; kViewsRow is the index of the row
// whose stretch the preview checkbox changes.
constexpr int kPanelRow = 2;
constexpr int kViewsRow = 1;

NyImage imageOf(NyImgView* view)
{
    NyImage image = nullptr;
    view->getImage(&image);
    return image;
}

} // namespace

Dialog_ImgProc_Adjust::Dialog_ImgProc_Adjust(NyImage img, QWidget* parent)
    : QDialog(parent), ui(new Ui::Dialog_ImgProc_Adjust)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);

    m_panel = new Widget_Imgproc_Base(this);
    ui->verticalLayout->insertWidget(kPanelRow, m_panel);
    connect(m_panel, &Widget_Imgproc_Base::brightness_change, this,
            &Dialog_ImgProc_Adjust::on_brightness_change);
    connect(m_panel, &Widget_Imgproc_Base::contrast_change, this,
            &Dialog_ImgProc_Adjust::on_contrast_change);
    connect(m_panel, &Widget_Imgproc_Base::gamma_change, this,
            &Dialog_ImgProc_Adjust::on_gamma_change);

    // Both views start with the same page, and each result replaces the after view's image.
    ui->view_before->addImage(img);
    ui->view_after->addImage(img);

    // The members and the panel start at the same neutral values: brightness 0, contrast 0, gamma
    // 1.0.
    m_brightness = 0;
    m_panel->setBrightness(0);
    m_contrast = 0;
    m_panel->setContrast(0);
    m_gamma = 1.0;
    m_panel->setGamma(1.0);

    ui->cbtn_preview->setChecked(getCfgValue(kSection, kPreview, false));
    ui->cbtn_applyImg->setChecked(getCfgValue(kSection, kApplyImg, false));
    // Visibility is set directly because setChecked emits no toggled signal when the state does
    // not change, as with a stored false.
    ui->gbox_before->setVisible(ui->cbtn_preview->isChecked());
    ui->gbox_after->setVisible(ui->cbtn_preview->isChecked());

    ui->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("ok"));
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("cancel"));
    ui->buttonBox->button(QDialogButtonBox::RestoreDefaults)->setText(tr("restore default"));
}

Dialog_ImgProc_Adjust::~Dialog_ImgProc_Adjust()
{
    delete ui;
}

NyImage Dialog_ImgProc_Adjust::getBeforeImage()
{
    return imageOf(ui->view_before);
}

NyImage Dialog_ImgProc_Adjust::getAfterImage()
{
    return imageOf(ui->view_after);
}

void Dialog_ImgProc_Adjust::on_brightness_change(int value)
{
    m_brightness = value;
    process();
}

void Dialog_ImgProc_Adjust::on_contrast_change(int value)
{
    m_contrast = value;
    process();
}

void Dialog_ImgProc_Adjust::on_gamma_change(double value)
{
    m_gamma = value;
    process();
}

void Dialog_ImgProc_Adjust::on_cbtn_preview_toggled(bool on)
{
    ui->verticalLayout->setStretch(kViewsRow, on ? 1 : 0);
    ui->gbox_before->setVisible(on);
    ui->gbox_after->setVisible(on);
}

void Dialog_ImgProc_Adjust::on_cbtn_applyImg_toggled(bool on)
{
    // Unchecking sends the unadjusted page back, so the main view returns to it.
    NyImage shown = on ? getAfterImage() : getBeforeImage();
    Q_ASSERT(shown != nullptr);
    emit applyToImage(shown);
}

void Dialog_ImgProc_Adjust::on_buttonBox_clicked(QAbstractButton* button)
{
    // Only Restore Defaults is handled here; OK and Cancel go through the box's accepted and
    // rejected signals.
    if (ui->buttonBox->standardButton(button) != QDialogButtonBox::RestoreDefaults) {
        return;
    }
    m_panel->setDefault();
    m_brightness = 0;
    m_contrast = 0;
    m_gamma = 1.0;
    process();
}

void Dialog_ImgProc_Adjust::on_buttonBox_accepted()
{
    saveCfgValue(kSection, kPreview, ui->cbtn_preview->isChecked());
    saveCfgValue(kSection, kApplyImg, ui->cbtn_applyImg->isChecked());
}

// Every result starts from the unadjusted page. A result the library could
// not compute is not shown: the after view keeps the previous one.
void Dialog_ImgProc_Adjust::process()
{
    NyImage before = getBeforeImage();
    Q_ASSERT(before != nullptr);
    NyImageInfo info{};
    NyBase_GetImageInfo(before, &info);
    NyImage after = nullptr;
    // The result takes the before page's size, type and origin; if it cannot be created, nothing
    // is shown or sent.
    if (NyBase_CreateImage(info.width, info.height, info.type, info.origin, &after) !=
        NYBASE_ERR_OK) {
        return;
    }
    const NyResult adjusted = NyImgProc_ImageAdjustColors(before, after, m_brightness, m_contrast,
                                                          static_cast<float>(m_gamma));
    if (adjusted == NYBASE_ERR_OK) {
        ui->view_after->addImage(after);
    }
    // The local result is freed right after it is handed to the after view, and applyToImage sends
    // the image read back from that view.
    NyBase_DestroyImage(after);
    if (adjusted == NYBASE_ERR_OK && ui->cbtn_applyImg->isChecked()) {
        emit applyToImage(getAfterImage());
    }
}
