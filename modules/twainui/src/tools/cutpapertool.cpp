/*
 * Runs a modal dialog for picking a scan area on a paper preview, with four edits for x, y, width
 * and height and a unit combo. The constructor wires the preview's rect signals to the edit slots,
 * sizes the preview to the paper, resets the rect to the whole sheet and then applies the stored
 * unit. Edits typed by the operator go back to the preview through the textEdited slots, which
 * ignore values past the paper's edge. Callers seed and read the rectangle in millimetres or
 * pixels, and read the chosen unit, through the public getters and setters.
 */
#include "cutpapertool.h"

#include "cutdialog.h"
#include "settings/option_device.h"

#include "ui_cutpapertool.h"

#include <QStyle>

using namespace nytwainui;

namespace {

// Inches per millimetre; times the resolution it gives pixels per millimetre, e.g. 200 dpi gives
// 7.874.
constexpr double kInchPerMm = 0.03937;
// Tallest the preview's scroll area may grow before the sheet scrolls vertically instead.
constexpr int kMaxPreviewHeight = 600;

QString valueText(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

CutPaperTool::CutPaperTool(int dpi, const QString& paper, int previewWidth, int unit,
                           QWidget* parent)
    : QDialog(parent), ui(new Ui::CutPaperTool), m_dpi(dpi), m_paper(paper)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);

    cutDialog* preview = ui->widget;
    connect(preview, &cutDialog::cutRectX, this, &CutPaperTool::cutRectXSlot);
    connect(preview, &cutDialog::cutRectY, this, &CutPaperTool::cutRectYSlot);
    connect(preview, &cutDialog::cutRectWidth, this, &CutPaperTool::cutRectWidthSlot);
    connect(preview, &cutDialog::cutRectHeight, this, &CutPaperTool::cutRectHeightSlot);
    connect(preview, &cutDialog::lineEditEnable, this, &CutPaperTool::lineEditEnableSlot);

    preview->setSizeType(MILLIM);
    ui->dpiLab->setText(QString::number(m_dpi));
    // The resolution reaches the preview before the paper, since the paper call is what builds the
    // sheet.
    preview->setDpiValue(m_dpi);
    ui->paperLab->setText(m_paper);
    // The preview knows papers by the device's names.
    preview->setPaperSize(backendTextOf(m_paper), previewWidth);

    // Both steps read the sheet that the paper call just built, so they must follow it.
    setSizeLabel();
    fitPreview();
    // Every unit readable, and the tool as wide as its texts need where they
    // need more than the sheet.
    ui->comboBox_2->setMinimumWidth(
        qMax(ui->comboBox_2->minimumWidth(), ui->comboBox_2->sizeHint().width()));
    setFixedWidth(qMax(preview->width() + 40, minimumSizeHint().width()));
    // Resets the rect and edits to the whole sheet while the unit is still millimetres.
    setSizeInit();

    // Only a change of index runs the unit change; unit 0 is the form's own.
    // A unit from a damaged scheme leaves millimetres.
    if (unit >= MILLIM && unit <= PIXEL) {
        ui->comboBox_2->setCurrentIndex(unit);
    }
}

CutPaperTool::~CutPaperTool() = default;

// Draws nothing of its own; child widgets still paint in their own events.
void CutPaperTool::paintEvent(QPaintEvent* /*event*/) {}

void CutPaperTool::fitPreview()
{
    // The sheet's minimum size hint plus the frame on both sides is what the scroll area needs to
    // show it unclipped.
    const QSize sheet = ui->scrollAreaWidgetContents_4->minimumSizeHint();
    const int frame = 2 * ui->scrollArea->frameWidth();
    int width = sheet.width() + frame;
    int height = sheet.height() + frame;
    // A sheet taller than the cap keeps its full width plus room for the vertical scroll bar, so
    // no horizontal bar appears.
    if (height > kMaxPreviewHeight) {
        height = kMaxPreviewHeight;
        width += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ui->scrollArea);
    }
    ui->scrollArea->setMinimumSize(width, height);
}

// Writes the four values into the edits as given, then refreshes the size label and the preview.
void CutPaperTool::showRect(const QRectF& rect)
{
    ui->startXEdt->setText(valueText(rect.x()));
    ui->startYEdt->setText(valueText(rect.y()));
    ui->rectWidth->setText(valueText(rect.width()));
    ui->rectHeight->setText(valueText(rect.height()));
    update();
    setSizeLabel();
    ui->widget->refreshView();
}

void CutPaperTool::setCutRectMM(QRectF& rect)
{
    ui->widget->setCutRectMM(rect);
    showRect(rect);
}

QRectF CutPaperTool::getCutRectMM() const
{
    return ui->widget->getCutRectMM();
}

// The preview takes pixels, while the edits are given millimetres: at 300 dpi perMm is 11.811, so
// 2480 px shows as 209.974. A resolution of 0 shows an empty rect rather than dividing by zero.
void CutPaperTool::setCutRectPixel(QRectF& rect)
{
    ui->widget->setCutRectPixel(rect);
    const double perMm = m_dpi * kInchPerMm;
    showRect(perMm == 0 ? QRectF()
                        : QRectF(rect.x() / perMm, rect.y() / perMm, rect.width() / perMm,
                                 rect.height() / perMm));
}

QRectF CutPaperTool::getCutRectPixel() const
{
    return ui->widget->getCutRectPixel();
}

int CutPaperTool::getUnit() const
{
    return ui->comboBox_2->currentIndex();
}

void CutPaperTool::cutRectXSlot(double x)
{
    ui->startXEdt->setText(valueText(x));
}

void CutPaperTool::cutRectYSlot(double y)
{
    ui->startYEdt->setText(valueText(y));
}

void CutPaperTool::cutRectWidthSlot(double width)
{
    ui->rectWidth->setText(valueText(width));
}

void CutPaperTool::cutRectHeightSlot(double height)
{
    ui->rectHeight->setText(valueText(height));
}

void CutPaperTool::lineEditEnableSlot(bool enable)
{
    ui->startXEdt->setEnabled(enable);
    ui->startYEdt->setEnabled(enable);
    ui->rectWidth->setEnabled(enable);
    ui->rectHeight->setEnabled(enable);
}

// In pixel mode the text must be a whole number; "12.7" fails the integer parse and reads as 0.
double CutPaperTool::typedValue(const QString& text) const
{
    if (getUnit() == PIXEL) {
        return text.toInt();
    }
    return text.toDouble();
}

void CutPaperTool::on_startXEdt_textEdited(const QString& text)
{
    const double x = typedValue(text);
    // A start past the rect's right edge is ignored: the preview keeps its rect while the edit
    // keeps the typed text.
    if (x > ui->widget->getCutRectRight()) {
        return;
    }
    ui->widget->setCutRectStartX(x);
}

void CutPaperTool::on_startYEdt_textEdited(const QString& text)
{
    const double y = typedValue(text);
    if (y > ui->widget->getCutRectBottom()) {
        return;
    }
    ui->widget->setCutRectStartY(y);
}

void CutPaperTool::on_rectWidth_textEdited(const QString& text)
{
    const double width = typedValue(text);
    // The width may reach at most the paper's width minus the start: on a 210 mm sheet starting at
    // 10, anything over 200 is ignored.
    if (width > ui->widget->getPaperSize().width() - ui->widget->getCutRectStartPos().x()) {
        return;
    }
    ui->widget->setCutRectWidth(width);
}

void CutPaperTool::on_rectHeight_textEdited(const QString& text)
{
    const double height = typedValue(text);
    if (height > ui->widget->getPaperSize().height() - ui->widget->getCutRectStartPos().y()) {
        return;
    }
    ui->widget->setCutRectHeight(height);
}

void CutPaperTool::on_comboBox_2_currentIndexChanged(int index)
{
    // Rows follow the combo's order, so an index picks both the edits' suffix and the preview's
    // unit.
    const struct
    {
        const char* label;
        SIZETYPE unit;
    } units[] = {{"mm", MILLIM}, {"in", INCH}, {"px", PIXEL}};
    // An index of -1 from a cleared combo changes neither labels nor unit, but the view still
    // refreshes.
    if (index >= 0 && index < 3) {
        const QString label = QString::fromLatin1(units[index].label);
        for (QLabel* unitLabel : {ui->xLabel, ui->yLabel, ui->wLabel, ui->hLabel}) {
            unitLabel->setText(label);
        }
        ui->widget->setSizeType(units[index].unit);
    }
    update();
    setSizeLabel();
    ui->widget->refreshView();
}

void CutPaperTool::on_pbtn_init_clicked()
{
    setSizeInit();
}

void CutPaperTool::on_buttonBox_accepted()
{
    accept();
}

void CutPaperTool::on_buttonBox_rejected()
{
    reject();
}

void CutPaperTool::setSizeLabel()
{
    const QSizeF size = ui->widget->getPaperSize();
    // Inches show two decimals; other units show a whole number after adding 0.001, so 209.9995
    // reads 210 rather than 209.
    const auto text = [this](double value) {
        if (getUnit() == INCH) {
            return QString::number(value, 'f', 2);
        }
        return QString::number(static_cast<long long>(value + 0.001));
    };
    ui->sizeLabel->setText("(" + text(size.width()) + " * " + text(size.height()) + ")");
}

void CutPaperTool::setSizeInit()
{
    cutDialog* preview = ui->widget;
    const QSizeF paper = preview->getPaperSize();
    preview->setCutRectStartX(0);
    preview->setCutRectStartY(0);
    preview->setCutRectWidth(paper.width());
    preview->setCutRectHeight(paper.height());
    ui->startXEdt->setText(QStringLiteral("0"));
    ui->startYEdt->setText(QStringLiteral("0"));
    // The edits show the paper's size truncated, so a 215.9 wide paper reads 215 while the preview
    // keeps 215.9.
    ui->rectWidth->setText(QString::number(static_cast<long long>(paper.width())));
    ui->rectHeight->setText(QString::number(static_cast<long long>(paper.height())));
}
