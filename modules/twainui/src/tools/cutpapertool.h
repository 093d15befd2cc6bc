// The modal "Custom scan area" dialog: the paper, its size in the chosen
// unit and the resolution, the paper preview, and four edits (x, y, width,
// height) kept in step with the preview both ways.
#ifndef NYTWAINUI_TOOLS_CUTPAPERTOOL_H
#define NYTWAINUI_TOOLS_CUTPAPERTOOL_H

#include <QDialog>
#include <QRectF>
#include <QString>

#include <memory>

namespace Ui {
class CutPaperTool;
}

class CutPaperTool : public QDialog
{
    Q_OBJECT

public:
    CutPaperTool(int dpi, const QString& paper, int previewWidth, int unit,
                 QWidget* parent = nullptr);
    ~CutPaperTool() override;

    // (x, y, width, height) in millimetres.
    void setCutRectMM(QRectF& rect);
    QRectF getCutRectMM() const;
    // The same in pixels at the resolution.
    void setCutRectPixel(QRectF& rect);
    QRectF getCutRectPixel() const;
    // SIZETYPE: 0 millimetre, 1 inch, 2 pixel.
    int getUnit() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void cutRectXSlot(double x);
    void cutRectYSlot(double y);
    void cutRectWidthSlot(double width);
    void cutRectHeightSlot(double height);
    void lineEditEnableSlot(bool enable);
    void on_startXEdt_textEdited(const QString& text);
    void on_startYEdt_textEdited(const QString& text);
    void on_rectWidth_textEdited(const QString& text);
    void on_rectHeight_textEdited(const QString& text);
    void on_comboBox_2_currentIndexChanged(int index);
    void on_pbtn_init_clicked();
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();

private:
    // The whole sheet in view, up to a height that any screen shows; a
    // taller sheet scrolls up and down only.
    void fitPreview();
    void setSizeLabel();
    void setSizeInit();
    // A typed value in the current unit; pixels are whole numbers.
    double typedValue(const QString& text) const;
    void showRect(const QRectF& rect);

    std::unique_ptr<Ui::CutPaperTool> ui;
    int m_dpi;
    QString m_paper;
};

#endif
