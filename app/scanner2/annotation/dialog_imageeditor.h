// The modal annotation editor: the page in a zoomable view with the drawing
// tools, a colour, a line width and a text size, undo, redo and clear. An
// accepted editor gives the annotated page through exportImage().
#ifndef NY_DIALOG_IMAGEEDITOR_H
#define NY_DIALOG_IMAGEEDITOR_H

#include <QDialog>
#include <QImage>
#include <QSize>

#include <memory>

class GraphicsScene;
class QPushButton;

namespace Ui {
class Dialog_ImageEditor;
}

class Dialog_ImageEditor : public QDialog
{
    Q_OBJECT

public:
    explicit Dialog_ImageEditor(QWidget* parent);
    ~Dialog_ImageEditor() override;

    // Shows image (copied) as the page, fitted into the view.
    void setImage(const QImage& image);
    // The page with its drawings, pixel for pixel at the page's size and
    // resolution, in 24-bit RGB.
    QImage exportImage() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void on_btn_mask_clicked(bool checked);
    void on_btn_rect_clicked(bool checked);
    void on_btn_ellipse_clicked(bool checked);
    void on_btn_line_clicked(bool checked);
    void on_btn_text_clicked(bool checked);
    void on_btn_arrow_clicked(bool checked);
    void on_btn_pen_clicked(bool checked);
    void on_btn_color_clicked();
    void on_comboBox_lineWidth_currentIndexChanged(int index);
    void on_comboBox_textSize_currentIndexChanged(int index);
    void on_btn_undo_clicked();
    void on_btn_redo_clicked();
    void on_btn_clear_clicked();
    void on_itemChanged();
    void on_btn_ok_clicked();
    void on_btn_cancel_clicked();
    void on_btn_zoomIn_clicked();
    void on_btn_zoomOut_clicked();
    void on_btn_zoom_clicked();
    void on_btn_fit_clicked();

private:
    void chooseTool(QPushButton* button, bool checked, int flag);
    void showColor(const QString& name);
    void zoomTo(int position);
    void enableZoomButtons();
    void enableHistoryButtons();

    std::unique_ptr<Ui::Dialog_ImageEditor> ui;
    std::unique_ptr<GraphicsScene> m_scene;
    QSize m_imageSize{-1, -1};
    int m_dotsPerMeterX = 0;
    int m_dotsPerMeterY = 0;
    int m_scaledIndex = 7;
    bool m_isFit = true;
};

#endif
