// Three coupled slider and spin-box pairs for brightness, contrast and
// gamma; each change of a value is announced once.
#ifndef NY_WIDGET_IMGPROC_BASE_H
#define NY_WIDGET_IMGPROC_BASE_H

#include <QWidget>

namespace Ui {
class Widget_Imgproc_Base;
}

class Widget_Imgproc_Base : public QWidget
{
    Q_OBJECT

public:
    explicit Widget_Imgproc_Base(QWidget* parent = nullptr);
    ~Widget_Imgproc_Base() override;

    void setBrightness(int value);
    void setContrast(int value);
    void setGamma(double value);
    void setDefault();

signals:
    void brightness_change(int value);
    void contrast_change(int value);
    void gamma_change(double value);

private slots:
    void on_spin_brightness_valueChanged(int value);
    void on_spin_contrast_valueChanged(int value);
    void on_slider_gamma_valueChanged(int position);
    void on_dspin_gamma_valueChanged(double value);

private:
    Ui::Widget_Imgproc_Base* ui;
};

#endif
