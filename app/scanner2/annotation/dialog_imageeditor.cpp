/*
 * Hosts a GraphicsScene in a view and wires the toolbar to it. Tool buttons pick the scene's
 * drawing tool; the colour, line-width and text-size controls set its pen, brush and font; undo,
 * redo and clear move its history, and afterwards the history buttons are enabled from the scene's
 * state. setImage() puts the page in as the scene's bottom item and fixes the scene rect to it,
 * and exportImage() renders that rect back at page size. Zoom is either a position on the
 * editor_zoom ladder or a fit mode that refits on each resize.
 */
#include "dialog_imageeditor.h"
#include "ui_dialog_imageeditor.h"

#include "editor_zoom.h"
#include "graphicsscene.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

#include <array>

namespace {

// Item data of the line-width and text-size lists, entry by entry.
const std::array<int, 4> m_lineWidth = {1, 3, 5, 8};
// Combo entry i gets element i, so neither combo may hold more entries than its array, or at()
// throws.
const std::array<int, 9> m_textSize = {20, 26, 36, 48, 72, 96, 128, 160, 200};

} // namespace

Dialog_ImageEditor::Dialog_ImageEditor(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::Dialog_ImageEditor>()),
      m_scene(std::make_unique<GraphicsScene>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Here rather than in the form: a button's text, set after it there,
    // replaces its shortcut.
    ui->btn_undo->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    ui->btn_redo->setShortcut(QKeySequence(QStringLiteral("Ctrl+Y")));
    for (int i = 0; i < ui->comboBox_textSize->count(); ++i) {
        ui->comboBox_textSize->setItemData(i, m_textSize.at(static_cast<size_t>(i)));
    }
    for (int i = 0; i < ui->comboBox_lineWidth->count(); ++i) {
        ui->comboBox_lineWidth->setItemData(i, m_lineWidth.at(static_cast<size_t>(i)));
    }

    // Pen and brush alike, so that masks fill with the chosen colour too.
    m_scene->setColor(QColor(QStringLiteral("red")));
    // Index 2 of the text sizes is 36. The item data is set above, so the change handler can read
    // it.
    ui->comboBox_textSize->setCurrentIndex(2);

    ui->graphicsView->setScene(m_scene.get());
    showColor(QStringLiteral("red"));
    ui->graphicsView->setBackgroundBrush(QBrush(QColor(0xFFF0F0F0)));

    // The scene emits itemChanged after each drawing committed by the mouse, keeping undo and redo
    // up to date.
    connect(m_scene.get(), &GraphicsScene::itemChanged, this, &Dialog_ImageEditor::on_itemChanged);
    enableHistoryButtons();
}

Dialog_ImageEditor::~Dialog_ImageEditor() = default;

void Dialog_ImageEditor::setImage(const QImage& image)
{
    m_imageSize = image.size();
    m_dotsPerMeterX = image.dotsPerMeterX();
    m_dotsPerMeterY = image.dotsPerMeterY();
    // The pixmap is added before any drawing, so it becomes the bottom item, which
    // GraphicsScene::updateShow keeps.
    m_scene->addPixmap(QPixmap::fromImage(image));
    // The scene stays the page: drawings beyond its edges are cut off
    // rather than growing the scene, so the page is saved 1:1.
    m_scene->setSceneRect(QRectF(QPointF(0, 0), QSizeF(m_imageSize)));
    on_btn_fit_clicked();
}

QImage Dialog_ImageEditor::exportImage() const
{
    // Before setImage the size is (-1, -1); the image is then null and is returned as it is.
    QImage page(m_imageSize, QImage::Format_RGB888);
    if (page.isNull()) {
        return page;
    }
    page.setDotsPerMeterX(m_dotsPerMeterX);
    page.setDotsPerMeterY(m_dotsPerMeterY);
    // Transparent parts of the page come out white.
    page.fill(Qt::white);
    QPainter painter(&page);
    const QRectF whole(QPointF(0, 0), QSizeF(m_imageSize));
    // Source and target are the same rectangle, so one scene unit becomes one page pixel.
    m_scene->render(&painter, whole, whole, Qt::IgnoreAspectRatio);
    return page;
}

void Dialog_ImageEditor::resizeEvent(QResizeEvent* event)
{
    // In fit mode the page is refitted to the new view size; a chosen zoom position is left as it
    // is.
    if (m_isFit) {
        on_btn_fit_clicked();
    }
    QDialog::resizeEvent(event);
}

void Dialog_ImageEditor::on_btn_mask_clicked(bool checked)
{
    chooseTool(ui->btn_mask, checked, GraphicsScene::Item_Mask);
}

void Dialog_ImageEditor::on_btn_rect_clicked(bool checked)
{
    chooseTool(ui->btn_rect, checked, GraphicsScene::Item_Rect);
}

void Dialog_ImageEditor::on_btn_ellipse_clicked(bool checked)
{
    chooseTool(ui->btn_ellipse, checked, GraphicsScene::Item_Ellipse);
}

void Dialog_ImageEditor::on_btn_line_clicked(bool checked)
{
    chooseTool(ui->btn_line, checked, GraphicsScene::Item_Line);
}

void Dialog_ImageEditor::on_btn_text_clicked(bool checked)
{
    chooseTool(ui->btn_text, checked, GraphicsScene::Item_Text);
}

void Dialog_ImageEditor::on_btn_arrow_clicked(bool checked)
{
    chooseTool(ui->btn_arrow, checked, GraphicsScene::Item_Arrow);
}

void Dialog_ImageEditor::on_btn_pen_clicked(bool checked)
{
    chooseTool(ui->btn_pen, checked, GraphicsScene::Item_Pen);
}

void Dialog_ImageEditor::chooseTool(QPushButton* button, bool checked, int flag)
{
    // Unchecking the current tool leaves no tool. setItemFlag first commits whatever drawing was
    // open.
    if (!checked) {
        m_scene->setItemFlag(GraphicsScene::Item_None);
        return;
    }
    m_scene->setItemFlag(flag);
    for (QPushButton* tool : {ui->btn_rect, ui->btn_ellipse, ui->btn_line, ui->btn_arrow,
                              ui->btn_pen, ui->btn_text, ui->btn_mask}) {
        if (tool != button) {
            // setChecked emits no clicked signal, so this does not re-enter chooseTool.
            tool->setChecked(false);
        }
    }
}

void Dialog_ImageEditor::on_btn_color_clicked()
{
    QColorDialog chooser(this);
    // A cancelled chooser leaves the colour unchanged.
    if (chooser.exec() != QDialog::Accepted) {
        return;
    }
    const QColor color = chooser.selectedColor();
    // name() gives the #rrggbb form that the style sheet takes.
    showColor(color.name());
    m_scene->setColor(color);
}

void Dialog_ImageEditor::showColor(const QString& name)
{
    ui->btn_color->setStyleSheet(
        QStringLiteral("QPushButton{background-color:%1;border:1px solid %1}").arg(name));
}

void Dialog_ImageEditor::on_comboBox_lineWidth_currentIndexChanged(int index)
{
    m_scene->setLineWidth(ui->comboBox_lineWidth->itemData(index).toInt());
}

void Dialog_ImageEditor::on_comboBox_textSize_currentIndexChanged(int index)
{
    m_scene->setTextSize(ui->comboBox_textSize->itemData(index).toInt());
}

void Dialog_ImageEditor::on_btn_undo_clicked()
{
    m_scene->undo();
    enableHistoryButtons();
}

void Dialog_ImageEditor::on_btn_redo_clicked()
{
    m_scene->redo();
    enableHistoryButtons();
}

void Dialog_ImageEditor::on_btn_clear_clicked()
{
    m_scene->clear();
    enableHistoryButtons();
}

void Dialog_ImageEditor::on_itemChanged()
{
    enableHistoryButtons();
}

void Dialog_ImageEditor::enableHistoryButtons()
{
    ui->btn_undo->setEnabled(m_scene->isCanUndo());
    ui->btn_redo->setEnabled(m_scene->isCanRedo());
}

// Both closing buttons first commit an open text box or a drawing in
// progress.
void Dialog_ImageEditor::on_btn_ok_clicked()
{
    m_scene->setItemFlag(GraphicsScene::Item_None);
    accept();
}

void Dialog_ImageEditor::on_btn_cancel_clicked()
{
    m_scene->setItemFlag(GraphicsScene::Item_None);
    reject();
}

void Dialog_ImageEditor::on_btn_zoomIn_clicked()
{
    zoomTo(m_scaledIndex + 1);
}

void Dialog_ImageEditor::on_btn_zoomOut_clicked()
{
    zoomTo(m_scaledIndex - 1);
}

void Dialog_ImageEditor::zoomTo(int position)
{
    m_scaledIndex = position;
    m_isFit = false;
    const qreal factor = editor_zoom::factorAt(position);
    // The zoom buttons are disabled at the ladder's ends, so the position stays on it; factorAt
    // clamps it anyway.
    ui->graphicsView->setTransform(QTransform::fromScale(factor, factor));
    enableZoomButtons();
}

// The zoom position stays, so the next step goes on from where it was.
void Dialog_ImageEditor::on_btn_zoom_clicked()
{
    m_isFit = false;
    ui->graphicsView->setTransform(QTransform());
}

void Dialog_ImageEditor::on_btn_fit_clicked()
{
    m_isFit = true;
    // With no page yet, only the mode is set.
    if (m_imageSize.width() <= 0 || m_imageSize.height() <= 0) {
        return;
    }
    const float scale = editor_zoom::fitScale(ui->graphicsView->size(), m_imageSize);
    ui->graphicsView->setTransform(QTransform::fromScale(scale, scale));
    // Example: a fit scale of 0.55 gives position 5 (0.6), so zoom in goes to 0.8 and zoom out to
    // 0.5. A scale of 6.0 or more gives kSteps, which disables zoom in.
    m_scaledIndex = editor_zoom::positionAbove(scale);
    enableZoomButtons();
}

void Dialog_ImageEditor::enableZoomButtons()
{
    ui->btn_zoomOut->setEnabled(editor_zoom::canZoomOut(m_scaledIndex));
    ui->btn_zoomIn->setEnabled(editor_zoom::canZoomIn(m_scaledIndex));
}
