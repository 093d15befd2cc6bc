// The sliding side panel for a live brightness, contrast, gamma and text
// adjustment of the current page. It keeps its own copy of the page and
// hands it out with the current values on every change; the main window
// computes and shows the preview.
#ifndef NY_WIDGET_IMGPROC_SIDEBAR_H
#define NY_WIDGET_IMGPROC_SIDEBAR_H

#include "NyBase.h"

#include <QMetaType>
#include <QWidget>

// Images travel through signals as opaque handles.
Q_DECLARE_OPAQUE_POINTER(NyImage)
Q_DECLARE_METATYPE(NyImage)

namespace Ui {
class Widget_Imgproc_SideBar;
}

class Widget_Imgproc_SideBar : public QWidget
{
    Q_OBJECT

public:
    explicit Widget_Imgproc_SideBar(QWidget* parent = nullptr);
    ~Widget_Imgproc_SideBar() override;

    // Takes a copy of img (which stays the caller's; null drops the copy)
    // and restores the defaults, announcing each value that changes.
    void setImage(NyImage img);
    bool hasImage() const { return m_image != nullptr; }
    void enableUI(bool enable);

signals:
    void applyToImage(NyImage img, int brightness, int contrast, double gamma, bool enhanceText);
    void finish(bool ok);

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void on_spin_brightness_valueChanged(int value);
    void on_spin_contrast_valueChanged(int value);
    void on_dspin_gamma_valueChanged(double value);
    void on_slider_gamma_valueChanged(int position);
    void on_checkBox_enhanceText_toggled(bool checked);
    void on_pbtn_restoreDefault_clicked();
    void on_pbtn_ok_clicked();
    void on_pbtn_cancel_clicked();

private:
    void emitApply();
    void releaseImage();

    Ui::Widget_Imgproc_SideBar* ui;
    bool m_emitSignal = true;
    NyImage m_image = nullptr;
};

#endif
