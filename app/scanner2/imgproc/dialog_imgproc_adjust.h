// "Brightness/ contrast/ gamma": the page before and after the adjustment,
// recomputed from the unadjusted page whenever a value changes, and pushed
// to the main view while "Apply to image" is checked.
#ifndef NY_DIALOG_IMGPROC_ADJUST_H
#define NY_DIALOG_IMGPROC_ADJUST_H

#include "NyBase.h"
#include "widget_imgproc_sidebar.h"

#include <QDialog>

class QAbstractButton;
class Widget_Imgproc_Base;

namespace Ui {
class Dialog_ImgProc_Adjust;
}

class Dialog_ImgProc_Adjust : public QDialog
{
    Q_OBJECT

public:
    // img stays the caller's; the dialog shows copies of it.
    Dialog_ImgProc_Adjust(NyImage img, QWidget* parent);
    ~Dialog_ImgProc_Adjust() override;

    // The unadjusted page and the last result; the dialog's own, valid
    // until it is destroyed.
    NyImage getBeforeImage();
    NyImage getAfterImage();

signals:
    void applyToImage(NyImage img);

private slots:
    void on_cbtn_preview_toggled(bool on);
    void on_cbtn_applyImg_toggled(bool on);
    void on_buttonBox_clicked(QAbstractButton* button);
    void on_buttonBox_accepted();

private:
    // The panel's signals, connected explicitly: as slots their names
    // would make the form look for objects of those names.
    void on_brightness_change(int value);
    void on_contrast_change(int value);
    void on_gamma_change(double value);
    void process();

    Ui::Dialog_ImgProc_Adjust* ui;
    Widget_Imgproc_Base* m_panel;
    int m_brightness = 0;
    int m_contrast = 0;
    double m_gamma = 1.0;
};

#endif
