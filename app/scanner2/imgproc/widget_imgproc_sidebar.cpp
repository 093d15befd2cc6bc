/*
 * Keeps a private clone of the current page and, whenever brightness, contrast, gamma or the
 * enhance-text box changes, emits applyToImage with that clone and the current values so the
 * receiver can build the preview. Each slider and its spin box mirror each other, with gamma at
 * 100 slider steps per unit. Ok and Cancel both reset the controls to their defaults before
 * emitting finish, but Ok does not announce the reset.
 */
#include "widget_imgproc_sidebar.h"
#include "ui_widget_imgproc_sidebar.h"

#include <QPainter>

#include <cmath>

Widget_Imgproc_SideBar::Widget_Imgproc_SideBar(QWidget* parent)
    : QWidget(parent), ui(new Ui::Widget_Imgproc_SideBar)
{
    ui->setupUi(this);
    // Ok stays disabled until enableUI(true) is called.
    ui->pbtn_ok->setEnabled(false);
    // The spin box's slot sets the slider back to the value it already has, which emits nothing,
    // so the pair does not loop.
    connect(ui->slider_brightness, &QSlider::valueChanged, ui->spin_brightness,
            &QSpinBox::setValue);
    connect(ui->slider_contrast, &QSlider::valueChanged, ui->spin_contrast, &QSpinBox::setValue);
}

Widget_Imgproc_SideBar::~Widget_Imgproc_SideBar()
{
    releaseImage();
    delete ui;
}

void Widget_Imgproc_SideBar::setImage(NyImage img)
{
    // The previous clone is destroyed first. If img is null or cloning fails, m_image stays null
    // and emitApply sends nothing.
    releaseImage();
    NyImage copy = nullptr;
    if (img != nullptr && NyBase_CloneImage(img, 0, 0, &copy) == NYBASE_ERR_OK) {
        m_image = copy;
    }
    on_pbtn_restoreDefault_clicked();
}

void Widget_Imgproc_SideBar::enableUI(bool enable)
{
    ui->pbtn_ok->setEnabled(enable);
}

void Widget_Imgproc_SideBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(0xFFF0F0F0));
    painter.setPen(QColor(QStringLiteral("gray")));
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

void Widget_Imgproc_SideBar::on_spin_brightness_valueChanged(int value)
{
    ui->slider_brightness->setValue(value);
    emitApply();
}

void Widget_Imgproc_SideBar::on_spin_contrast_valueChanged(int value)
{
    ui->slider_contrast->setValue(value);
    emitApply();
}

void Widget_Imgproc_SideBar::on_dspin_gamma_valueChanged(double value)
{
    // A gamma of 1.25 puts the slider at 125. lround turns 0.29 * 100 into 29, where truncation
    // would give 28.
    ui->slider_gamma->setValue(static_cast<int>(std::lround(value * 100)));
    emitApply();
}

// Setting the value it already has would rewrite the text the operator is
// typing into the spin box ("0.5" while "0.57" is on its way).
void Widget_Imgproc_SideBar::on_slider_gamma_valueChanged(int position)
{
    if (std::lround(ui->dspin_gamma->value() * 100) != position) {
        ui->dspin_gamma->setValue(position / 100.0);
    }
    emitApply();
}

void Widget_Imgproc_SideBar::on_checkBox_enhanceText_toggled(bool)
{
    emitApply();
}

void Widget_Imgproc_SideBar::on_pbtn_restoreDefault_clicked()
{
    ui->spin_brightness->setValue(0);
    ui->spin_contrast->setValue(0);
    ui->dspin_gamma->setValue(1.0);
    ui->checkBox_enhanceText->setChecked(false);
}

void Widget_Imgproc_SideBar::on_pbtn_ok_clicked()
{
    // Silences the reset so that no preview of the defaults follows an accepted result.
    m_emitSignal = false;
    on_pbtn_restoreDefault_clicked();
    m_emitSignal = true;
    emit finish(true);
}

void Widget_Imgproc_SideBar::on_pbtn_cancel_clicked()
{
    // Here the reset is announced, so the receiver gets the default values before finish(false).
    on_pbtn_restoreDefault_clicked();
    emit finish(false);
}

// Without a copy of the page there is nothing to preview: the main window's
// handler needs an image, so no null image is handed out.
void Widget_Imgproc_SideBar::emitApply()
{
    if (!m_emitSignal || m_image == nullptr) {
        return;
    }
    emit applyToImage(m_image, ui->spin_brightness->value(), ui->spin_contrast->value(),
                      ui->dspin_gamma->value(), ui->checkBox_enhanceText->isChecked());
}

void Widget_Imgproc_SideBar::releaseImage()
{
    if (m_image != nullptr) {
        NyBase_DestroyImage(m_image);
        // Set to null so that a later setImage or the destructor does not destroy the handle
        // twice.
        m_image = nullptr;
    }
}
