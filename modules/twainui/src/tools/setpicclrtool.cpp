/*
 * Hosts the tone-curve editor around the canvas ui->widget. The preset box loads fixed key lists
 * into the canvas, the channel box picks which curve the canvas shows and edits, and the two
 * fields mirror and set the selected key's coordinates. Canvas signals flow back: pointer
 * positions fill the fields, a grabbed key enables them, and a drag sets the preset box to custom.
 * Callers set key lists before running the dialog and read key lists and 256-entry tables
 * afterwards; cancel resets every curve to the identity.
 */
#include "setpicclrtool.h"

#include "ui_setpicclrtool.h"

#include <QIntValidator>

namespace {

// Indices of the preset box items in their order in the box.
enum Preset
{
    PresetCustom = 0,
    PresetNegative = 1,
    PresetColorNegative = 2,
    PresetDarker = 3,
    PresetBrighter = 4,
    PresetCount = 5
};

// Channel box indices; the canvas takes the same numbers as colorType, where 3 is blue and 4 is
// green.
enum Channel
{
    ChannelRgb = 0,
    ChannelGray = 1,
    ChannelRed = 2,
    ChannelBlue = 3,
    ChannelGreen = 4
};

// Item flags of an entry that shows but cannot be chosen: editable and
// drag-enabled, neither enabled nor selectable.
constexpr int kDisabledItemFlags = 6;

// Copies at most 256 values and keeps only each value's low byte, so 300 becomes 44; a shorter
// vector leaves the rest of out untouched.
template <typename Table> void copyLowBytes(const QVector<int>& values, Table* out)
{
    for (int i = 0; i < values.size() && i < 256; ++i) {
        out[i] = static_cast<Table>(values[i] & 0xFF);
    }
}

} // namespace

setPicClrTool::setPicClrTool(int mode, QWidget* parent)
    : QDialog(parent), ui(new Ui::setPicClrTool), m_mode(mode)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setMouseTracking(true);

    // The fields stay disabled until the canvas reports a grabbed key through dragPointChecked.
    ui->inputEdt->setEnabled(false);
    ui->outputEdt->setEnabled(false);
    ui->inputEdt->setValidator(new QIntValidator(0, 255, this));
    ui->outputEdt->setValidator(new QIntValidator(0, 255, this));
    ui->widget->setFocus();
    connect(ui->widget, &Widget::mouseCoordSig, this, &setPicClrTool::mouseCoordSlot);
    connect(ui->widget, &Widget::dragPointChecked, this, &setPicClrTool::lineEditEnable);
    connect(ui->widget, &Widget::lineChangeSig, this, &setPicClrTool::lineChangeSlot);

    // Grey mode blocks the colour-negative preset and every colour channel and shows the grey
    // curve; colour mode blocks only the grey channel.
    if (m_mode != 0) {
        disableItem(ui->comboBox, PresetColorNegative);
        for (int channel : {ChannelRgb, ChannelRed, ChannelBlue, ChannelGreen}) {
            disableItem(ui->colorSetCmb, channel);
        }
        ui->colorSetCmb->setCurrentIndex(ChannelGray);
    } else {
        disableItem(ui->colorSetCmb, ChannelGray);
    }
}

setPicClrTool::~setPicClrTool() = default;

void setPicClrTool::disableItem(QComboBox* box, int index)
{
    // The combo box's default model keeps item flags under role Qt::UserRole - 1, so the entry
    // stays visible but cannot be chosen.
    box->setItemData(index, kDisabledItemFlags, Qt::UserRole - 1);
}

// Colour mode takes any preset and only colour channels; grey mode takes only the presets it
// offers and never moves the channel box off grey. Out-of-range values are ignored.
void setPicClrTool::setRgbAndColorType(int preset, int colorType)
{
    if (m_mode == 0) {
        if (preset >= 0 && preset < PresetCount) {
            // A changed preset runs on_comboBox_currentIndexChanged, which resets all curves, so
            // the preset has to be set before any key tables.
            ui->comboBox->setCurrentIndex(preset);
        }
        if (colorType == ChannelRgb || colorType == ChannelRed || colorType == ChannelBlue ||
            colorType == ChannelGreen) {
            ui->colorSetCmb->setCurrentIndex(colorType);
        }
        return;
    }
    if (preset == PresetCustom || preset == PresetNegative || preset == PresetDarker ||
        preset == PresetBrighter) {
        ui->comboBox->setCurrentIndex(preset);
    }
}

QVector<int> setPicClrTool::getRgbAndColorType() const
{
    return {ui->comboBox->currentIndex(), ui->colorSetCmb->currentIndex()};
}

void setPicClrTool::setGrayKeyTable(QList<QPoint>& keys)
{
    ui->widget->setGrayKeyPoint(keys);
}

QList<QPoint> setPicClrTool::getGrayKeyTable() const
{
    return ui->widget->getGrayKeyPoint();
}

void setPicClrTool::setRGBKeyTable(QVector<QList<QPoint>>& keys)
{
    // The first list goes through setRgbKeyPoint, which also shows it when RGB is the shown
    // channel; the other three are stored without being shown.
    if (keys.size() != 4) {
        return;
    }
    setRgbKeyPoint(keys[0]);
    ui->widget->setRedKeyPoint(keys[1]);
    ui->widget->setGreenKeyPoint(keys[2]);
    ui->widget->setBlueKeyPoint(keys[3]);
}

QVector<QList<QPoint>> setPicClrTool::getRGBKeyTable() const
{
    return {ui->widget->getRgbKeyPoint(), ui->widget->getRedKeyPoint(),
            ui->widget->getGreenKeyPoint(), ui->widget->getBlueKeyPoint()};
}

void setPicClrTool::getGrayTable(unsigned char* table, unsigned long len)
{
    if (len != 256) {
        // The exception is a string literal, so catching it needs const char*; nothing has been
        // written to table yet.
        throw "length is not 256.";
    }
    copyLowBytes(ui->widget->getGrayALLPoint(), table);
}

void setPicClrTool::getRGBTable(unsigned char* table, unsigned long len)
{
    if (len != 1024) {
        throw "length is not 1024.";
    }
    // The 1024 bytes hold RGB, red, green and blue, 256 each, in that order.
    copyLowBytes(ui->widget->getRgbALLPoint(), table);
    copyLowBytes(ui->widget->getRedALLPoint(), table + 256);
    copyLowBytes(ui->widget->getGreenALLPoint(), table + 512);
    copyLowBytes(ui->widget->getBlueALLPoint(), table + 768);
}

void setPicClrTool::setRgbKeyPoint(const QList<QPoint>& keys)
{
    ui->widget->setRgbKeyPoint(keys);
}

QList<QPoint> setPicClrTool::getRgbKeyPoint() const
{
    return ui->widget->getRgbKeyPoint();
}

void setPicClrTool::setRedKeyPoint(const QList<QPoint>& keys)
{
    ui->widget->setRedKeyPoint(keys);
}

QList<QPoint> setPicClrTool::getRedKeyPoint() const
{
    return ui->widget->getRedKeyPoint();
}

void setPicClrTool::setGreenKeyPoint(const QList<QPoint>& keys)
{
    ui->widget->setGreenKeyPoint(keys);
}

QList<QPoint> setPicClrTool::getGreenKeyPoint() const
{
    return ui->widget->getGreenKeyPoint();
}

void setPicClrTool::setBlueKeyPoint(const QList<QPoint>& keys)
{
    ui->widget->setBlueKeyPoint(keys);
}

QList<QPoint> setPicClrTool::getBlueKeyPoint() const
{
    return ui->widget->getBlueKeyPoint();
}

void setPicClrTool::setGrayKeyPoint(const QList<QPoint>& keys)
{
    ui->widget->setGrayKeyPoint(keys);
}

QList<QPoint> setPicClrTool::getGrayKeyPoint() const
{
    return ui->widget->getGrayKeyPoint();
}

QVector<int> setPicClrTool::getRgbALLPoint() const
{
    return ui->widget->getRgbALLPoint();
}

QVector<int> setPicClrTool::getRedALLPoint() const
{
    return ui->widget->getRedALLPoint();
}

QVector<int> setPicClrTool::getGreenALLPoint() const
{
    return ui->widget->getGreenALLPoint();
}

QVector<int> setPicClrTool::getBlueALLPoint() const
{
    return ui->widget->getBlueALLPoint();
}

QVector<int> setPicClrTool::getGrayALLPoint() const
{
    return ui->widget->getGrayALLPoint();
}

// Every preset first resets all five curves to the identity, so choosing one replaces any edited
// curve. Colour negative sets the red, green and blue curves and leaves RGB at the identity. The
// shown channel is then reloaded so the canvas edits the new keys.
void setPicClrTool::on_comboBox_currentIndexChanged(int index)
{
    ui->widget->initAllLstPnt();
    switch (index) {
    case PresetNegative:
        m_presetRgb = {QPoint(0, 255), QPoint(255, 0)};
        ui->widget->setLstPnt_RGB(m_presetRgb);
        break;
    case PresetColorNegative:
        m_presetRed = {QPoint(33, 255), QPoint(185, 0), QPoint(119, 127)};
        m_presetGreen = {QPoint(28, 255), QPoint(132, 0), QPoint(77, 127)};
        m_presetBlue = {QPoint(25, 255), QPoint(108, 0), QPoint(60, 127)};
        ui->widget->setLstPnt_RED(m_presetRed);
        ui->widget->setLstPnt_GREEN(m_presetGreen);
        ui->widget->setLstPnt_BLUE(m_presetBlue);
        break;
    case PresetDarker:
        m_presetRgb = {QPoint(0, 0), QPoint(255, 255), QPoint(130, 101)};
        ui->widget->setLstPnt_RGB(m_presetRgb);
        break;
    case PresetBrighter:
        m_presetRgb = {QPoint(0, 0), QPoint(255, 255), QPoint(103, 125)};
        ui->widget->setLstPnt_RGB(m_presetRgb);
        break;
    default:
        break;
    }
    ui->widget->updateCurLinePnt(ui->colorSetCmb->currentIndex());
}

void setPicClrTool::on_colorSetCmb_currentIndexChanged(int index)
{
    ui->widget->updateCurLinePnt(index);
}

void setPicClrTool::on_pushButton_clicked()
{
    // Resets the shown channel to its identity ends; on the RGB channel the canvas resets all five
    // curves.
    ui->widget->initSelectColLine(ui->colorSetCmb->currentIndex());
}

void setPicClrTool::mouseCoordSlot(QPoint pos)
{
    // Setting the text fires the textChanged slots, which pass the same coordinates back to the
    // canvas.
    ui->inputEdt->setText(QString::number(pos.x()));
    ui->outputEdt->setText(QString::number(pos.y()));
}

void setPicClrTool::lineEditEnable(bool enable)
{
    ui->inputEdt->setEnabled(enable);
    ui->outputEdt->setEnabled(enable);
}

void setPicClrTool::lineChangeSlot()
{
    // When the box was on another preset, this change runs on_comboBox_currentIndexChanged.
    ui->comboBox->setCurrentIndex(PresetCustom);
}

void setPicClrTool::on_inputEdt_textChanged(const QString& text)
{
    // toInt gives 0 for empty text. The canvas checks x against the neighbouring keys but takes y
    // as given.
    ui->widget->setXCoorVal(text.toInt());
}

void setPicClrTool::on_outputEdt_textChanged(const QString& text)
{
    ui->widget->setYCoorVal(text.toInt());
}

void setPicClrTool::on_buttonBox_accepted()
{
    accept();
}

void setPicClrTool::on_buttonBox_rejected()
{
    // Cancel discards edits by resetting every curve to the identity before closing.
    ui->widget->initAllLstPnt();
    reject();
}
