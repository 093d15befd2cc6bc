// The "Write Settings" dialog behind the "Compression option" buttons: edits
// the output-quality settings of config.ini, showing only the rows that
// matter for the opener's format. OK writes all four settings; the opener
// reads them again when it writes files.
#ifndef NY_DIALOG_WRITESETTINGS_H
#define NY_DIALOG_WRITESETTINGS_H

#include <QDialog>

namespace Ui {
class Dialog_WriteSettings;
}

class Dialog_WriteSettings : public QDialog
{
    Q_OBJECT

public:
    // formatIndex: 0 JPG, 1 BMP, 2 PNG, 3 PPM, 4 PGM, 5 PBM, 6 TIF, 7 PDF,
    // 8 OFD, 9 GIF.
    Dialog_WriteSettings(int formatIndex, QWidget* parent);
    ~Dialog_WriteSettings() override;

private slots:
    void on_slider_jpg_quality_valueChanged(int value);
    void on_spin_jpg_quality_valueChanged(int value);
    void on_cbox_tif_color_currentIndexChanged(int index);
    void on_buttonBox_accepted();

private:
    Ui::Dialog_WriteSettings* ui;
};

// Which rows of the dialog a format shows.
struct WriteSettingsRows
{
    bool tiff = false; // both compressions and the quality inside TIFF
    bool jpeg = false; // the JPEG quality slider and spin box
};
WriteSettingsRows writeSettingsRows(int formatIndex);

#endif
