// The modal "Custom tone curve" dialog: presets, a channel box, the canvas
// and two fields for the selected key. Colour mode edits the RGB, red,
// green and blue curves; grey mode only the grey curve.
#ifndef NYTWAINUI_TOOLS_SETPICCLRTOOL_H
#define NYTWAINUI_TOOLS_SETPICCLRTOOL_H

#include <QDialog>
#include <QList>
#include <QPoint>
#include <QVector>

#include <memory>

class QComboBox;

namespace Ui {
class setPicClrTool;
}

class setPicClrTool : public QDialog
{
    Q_OBJECT

public:
    // mode 0 colour, any other value grey.
    explicit setPicClrTool(int mode, QWidget* parent = nullptr);
    ~setPicClrTool() override;

    void setRgbAndColorType(int preset, int colorType);
    // Preset box index, channel box index.
    QVector<int> getRgbAndColorType() const;

    void setGrayKeyTable(QList<QPoint>& keys);
    QList<QPoint> getGrayKeyTable() const;
    // Four lists: RGB, red, green, blue; a vector of another length changes
    // nothing.
    void setRGBKeyTable(QVector<QList<QPoint>>& keys);
    QVector<QList<QPoint>> getRGBKeyTable() const;

    // Throw "length is not 256." / "length is not 1024." (const char*)
    // without writing when len differs.
    void getGrayTable(unsigned char* table, unsigned long len);
    void getRGBTable(unsigned char* table, unsigned long len);

    void setRgbKeyPoint(const QList<QPoint>& keys);
    QList<QPoint> getRgbKeyPoint() const;
    void setRedKeyPoint(const QList<QPoint>& keys);
    QList<QPoint> getRedKeyPoint() const;
    void setGreenKeyPoint(const QList<QPoint>& keys);
    QList<QPoint> getGreenKeyPoint() const;
    void setBlueKeyPoint(const QList<QPoint>& keys);
    QList<QPoint> getBlueKeyPoint() const;
    void setGrayKeyPoint(const QList<QPoint>& keys);
    QList<QPoint> getGrayKeyPoint() const;
    QVector<int> getRgbALLPoint() const;
    QVector<int> getRedALLPoint() const;
    QVector<int> getGreenALLPoint() const;
    QVector<int> getBlueALLPoint() const;
    QVector<int> getGrayALLPoint() const;

private slots:
    void on_comboBox_currentIndexChanged(int index);
    void on_colorSetCmb_currentIndexChanged(int index);
    void on_pushButton_clicked();
    void mouseCoordSlot(QPoint pos);
    void lineEditEnable(bool enable);
    void lineChangeSlot();
    void on_inputEdt_textChanged(const QString& text);
    void on_outputEdt_textChanged(const QString& text);
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();

private:
    static void disableItem(QComboBox* box, int index);

    std::unique_ptr<Ui::setPicClrTool> ui;
    int m_mode;
    QList<QPoint> m_presetRgb, m_presetRed, m_presetGreen, m_presetBlue;
};

#endif
