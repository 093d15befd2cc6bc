/*
 * Shows the TIFF row, the JPEG row or neither, depending on the format, and fills them from
 * readOutputQuality. It keeps the JPEG slider and spin box in step and enables the TIFF quality
 * spin only for one colour compression entry. On OK it writes every value back through
 * saveOutputQuality.
 */
#include "dialog_writesettings.h"
#include "ui_dialog_writesettings.h"

#include "output_formats.h"
#include "output_quality.h"

namespace {

// The colour TIFF compression entry at this combo index is the one whose quality spin box is
// enabled.
constexpr int kTiffJpegCompression = 2;
constexpr int kSpinWidth = 160;

} // namespace

WriteSettingsRows writeSettingsRows(int formatIndex)
{
    WriteSettingsRows rows;
    // TIFF controls show only for kTif, and the JPEG quality row for kJpg, kPdf and kOfd. Any
    // other format shows neither row.
    rows.tiff = formatIndex == output_formats::kTif;
    rows.jpeg = formatIndex == output_formats::kJpg || formatIndex == output_formats::kPdf ||
                formatIndex == output_formats::kOfd;
    return rows;
}

Dialog_WriteSettings::Dialog_WriteSettings(int formatIndex, QWidget* parent)
    : QDialog(parent), ui(new Ui::Dialog_WriteSettings)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);

    const WriteSettingsRows rows = writeSettingsRows(formatIndex);
    const QList<QWidget*> tiffRow = {ui->lab_tif_bw,
                                     ui->cbox_tif_bw,
                                     ui->lab_tif_color,
                                     ui->cbox_tif_color,
                                     ui->lab_spin_tif_jpgQuality,
                                     ui->spin_tif_quality};
    for (QWidget* widget : tiffRow) {
        widget->setVisible(rows.tiff);
    }
    const QList<QWidget*> jpegRow = {ui->lab_slider_jpg_low, ui->lab_slider_jpg_high,
                                     ui->slider_jpg_quality, ui->lab_spin_jpgQuality,
                                     ui->spin_jpg_quality};
    for (QWidget* widget : jpegRow) {
        widget->setVisible(rows.jpeg);
    }

    const OutputQuality quality = readOutputQuality();
    // The slider and spin box update each other. Setting the same value again emits nothing, so
    // the pair settles after one round.
    ui->slider_jpg_quality->setValue(quality.jpegQuality);
    ui->spin_jpg_quality->setValue(quality.jpegQuality);
    ui->cbox_tif_bw->setCurrentIndex(quality.tiffCompressionBW);
    ui->cbox_tif_color->setCurrentIndex(quality.tiffCompressionColor);
    ui->spin_tif_quality->setValue(quality.tiffQuality);
    // Called directly because setCurrentIndex emits only on a change. Without this call, a stored
    // index equal to the form's initial one would leave the quality spin in its form state.
    on_cbox_tif_color_currentIndexChanged(ui->cbox_tif_color->currentIndex());
    ui->spin_jpg_quality->setMinimumWidth(kSpinWidth);
    ui->spin_tif_quality->setMinimumWidth(kSpinWidth);
}

Dialog_WriteSettings::~Dialog_WriteSettings()
{
    delete ui;
}

void Dialog_WriteSettings::on_slider_jpg_quality_valueChanged(int value)
{
    ui->spin_jpg_quality->setValue(value);
}

void Dialog_WriteSettings::on_spin_jpg_quality_valueChanged(int value)
{
    ui->slider_jpg_quality->setValue(value);
}

void Dialog_WriteSettings::on_cbox_tif_color_currentIndexChanged(int index)
{
    ui->spin_tif_quality->setEnabled(index == kTiffJpegCompression);
}

void Dialog_WriteSettings::on_buttonBox_accepted()
{
    // Rejecting leaves the stored quality untouched. On OK all four values are saved, including
    // those of hidden rows, which still hold what was read in.
    OutputQuality quality;
    quality.jpegQuality = ui->spin_jpg_quality->value();
    quality.tiffCompressionBW = ui->cbox_tif_bw->currentIndex();
    quality.tiffCompressionColor = ui->cbox_tif_color->currentIndex();
    quality.tiffQuality = ui->spin_tif_quality->value();
    saveOutputQuality(quality);
}
