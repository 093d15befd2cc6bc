// "Crop/ Deskew/ Remove black box": what the auto-crop command does to the
// page, with a before-and-after example of the option under the pointer.
// The choices are kept in config.ini and read back after Ok.
#ifndef NY_DIALOG_IMGPROC_AUTOCROP_H
#define NY_DIALOG_IMGPROC_AUTOCROP_H

#include "auto_crop_choice.h"

#include <QDialog>

class QAbstractButton;
class QButtonGroup;

namespace Ui {
class Dialog_ImgProc_AutoCrop;
}

class Dialog_ImgProc_AutoCrop : public QDialog
{
    Q_OBJECT

public:
    explicit Dialog_ImgProc_AutoCrop(QWidget* parent);
    ~Dialog_ImgProc_AutoCrop() override;

    void updateExample(int type);
    // The results as one choice.
    auto_crop_choice::Choice choice() const;

    // The results, set by Ok; until then they hold these values.
    bool m_crop = false;
    bool m_deskew = false;
    bool m_fillBlank = false;
    bool m_convex = true;
    bool m_autoColor = true;
    bool m_useAdvancedParam = false;
    int m_threshold = 40;
    int m_noise = 8;
    int m_indent = 5;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_buttonBox_clicked(QAbstractButton* button);
    void on_buttonBox_accepted();

private:
    void showChoice(const auto_crop_choice::Choice& choice);
    void showExampleAt(const QPoint& pos);

    Ui::Dialog_ImgProc_AutoCrop* ui;
    int m_exampleType = auto_crop_choice::Example_None;
    QButtonGroup* m_shapeGroup;
    QButtonGroup* m_colorGroup;
};

#endif
