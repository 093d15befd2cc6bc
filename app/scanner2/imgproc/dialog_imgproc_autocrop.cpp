/*
 * Lets the operator choose crop, deskew and fill-blank settings, and shows a before-and-after
 * example for the option under the pointer. showChoice loads the settings from the "autoCrop"
 * configuration section into the widgets. On OK they are read back into the members and saved, and
 * choice() then hands them out as an auto_crop_choice::Choice. Pointer moves reach showExampleAt
 * from the dialog or from the watched options, mapped into dialog coordinates. showExampleAt asks
 * auto_crop_choice::exampleAt for the next example.
 */
#include "dialog_imgproc_autocrop.h"
#include "ui_dialog_imgproc_autocrop.h"

#include "cfg_value.h"

#include <QButtonGroup>
#include <QMouseEvent>
#include <QPushButton>

namespace {

using auto_crop_choice::Choice;

const char kSection[] = "autoCrop";
const QString kExamples = QStringLiteral(":images/image_rsc/example/");

struct ExamplePictures
{
    const char* before;
    const char* after;
};

// By example: the picture before and after the option's work.
const ExamplePictures kPictures[] = {
    {"example_black_before.png", "example_crop_after.png"},
    {"example_deskew_before.png", "example_deskew_after.png"},
    {"example_black_before.png", "example_black_after.png"},
    {"example_fillblack_before.png", "example_fillblack_convex.png"},
    {"example_fillblack_before.png", "example_fillblack_concave.png"},
    {"example_fillcolor_before.png", "example_fillcolor_auto.png"},
    {"example_fillcolor_before.png", "example_fillcolor_default.png"},
};

QPixmap example(const char* name)
{
    // A name missing from the resources gives a null pixmap, which shows nothing.
    return QPixmap(kExamples + QLatin1String(name));
}

Choice storedChoice()
{
    // Each stored value falls back to the Choice default when the section has no entry for it.
    const Choice defaults;
    Choice stored;
    stored.crop = getCfgValue(kSection, "crop", defaults.crop);
    stored.deskew = getCfgValue(kSection, "deskew", defaults.deskew);
    stored.fillBlank = getCfgValue(kSection, "fillBlank", defaults.fillBlank);
    stored.convex = getCfgValue(kSection, "convex", defaults.convex);
    stored.autoColor = getCfgValue(kSection, "autoColor", defaults.autoColor);
    stored.useAdvancedParam = getCfgValue(kSection, "useAdvancedParam", defaults.useAdvancedParam);
    stored.threshold = getCfgValue(kSection, "threshold", defaults.threshold);
    stored.noise = getCfgValue(kSection, "noise", defaults.noise);
    stored.indent = getCfgValue(kSection, "indent", defaults.indent);
    return stored;
}

bool contains(const QWidget* dialog, const QWidget* widget, const QPoint& pos)
{
    // Maps the widget's top-left corner into the dialog and tests pos against that rectangle, so
    // pos must be in dialog coordinates.
    return QRect(widget->mapTo(dialog, QPoint(0, 0)), widget->size()).contains(pos);
}

} // namespace

Dialog_ImgProc_AutoCrop::Dialog_ImgProc_AutoCrop(QWidget* parent)
    : QDialog(parent), ui(new Ui::Dialog_ImgProc_AutoCrop), m_shapeGroup(new QButtonGroup(this)),
      m_colorGroup(new QButtonGroup(this))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("Image crop"));
    ui->spin_noise->setMinimum(2);

    // The buttons are added without ids: the groups only make each pair exclusive, and the checked
    // button is read directly.
    m_shapeGroup->addButton(ui->rbtn_convex);
    m_shapeGroup->addButton(ui->rbtn_concave);
    m_colorGroup->addButton(ui->rbtn_autoColor);
    m_colorGroup->addButton(ui->rbtn_defaultColor);

    showChoice(storedChoice());

    // The example labels start empty, and the arrow appears with the first example.
    ui->lab_imgBefore->setPixmap(QPixmap());
    ui->lab_arrow->setPixmap(QPixmap());
    ui->lab_imgAfter->setPixmap(QPixmap());

    ui->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("ok"));
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("cancel"));
    ui->buttonBox->button(QDialogButtonBox::RestoreDefaults)->setText(tr("restore default"));
    setMouseTracking(true);
    // Qt drops a move without buttons over a child that does not track the
    // pointer, and never hands one over a disabled child to the dialog: the
    // options watched here report the pointer themselves, disabled or not.
    const QList<QWidget*> fillParts = ui->gbox_fillBlank->findChildren<QWidget*>();
    for (QWidget* option :
         QList<QWidget*>{ui->cbtn_crop, ui->cbtn_corrSkew, ui->gbox_fillBlank} + fillParts) {
        option->setMouseTracking(true);
        option->installEventFilter(this);
    }
}

Dialog_ImgProc_AutoCrop::~Dialog_ImgProc_AutoCrop()
{
    delete ui;
}

Choice Dialog_ImgProc_AutoCrop::choice() const
{
    // The field order must follow Choice's declaration, since this is aggregate initialisation.
    return Choice{m_crop,      m_deskew, m_fillBlank, m_convex, m_autoColor, m_useAdvancedParam,
                  m_threshold, m_noise,  m_indent};
}

void Dialog_ImgProc_AutoCrop::showChoice(const Choice& choice)
{
    ui->cbtn_crop->setChecked(choice.crop);
    ui->cbtn_corrSkew->setChecked(choice.deskew);
    ui->gbox_fillBlank->setChecked(choice.fillBlank);
    (choice.convex ? ui->rbtn_convex : ui->rbtn_concave)->setChecked(true);
    (choice.autoColor ? ui->rbtn_autoColor : ui->rbtn_defaultColor)->setChecked(true);
    ui->gbox_param->setChecked(choice.useAdvancedParam);
    ui->spin_threshold->setValue(choice.threshold);
    ui->spin_noise->setValue(choice.noise);
    ui->spin_indent->setValue(choice.indent);
}

void Dialog_ImgProc_AutoCrop::updateExample(int type)
{
    // The arrow is set only on the first change away from Example_None.
    if (m_exampleType == auto_crop_choice::Example_None) {
        ui->lab_arrow->setPixmap(example("example_arrow.png"));
    }
    m_exampleType = type;
    // Only a type that has a picture pair changes the pictures, but the type is stored either way.
    if (type >= 0 && type < static_cast<int>(std::size(kPictures))) {
        ui->lab_imgBefore->setPixmap(example(kPictures[type].before));
        ui->lab_imgAfter->setPixmap(example(kPictures[type].after));
    }
}

void Dialog_ImgProc_AutoCrop::showExampleAt(const QPoint& pos)
{
    auto_crop_choice::Pointer pointer;
    pointer.overCrop = contains(this, ui->cbtn_crop, pos);
    pointer.overDeskew = contains(this, ui->cbtn_corrSkew, pos);
    pointer.overFillGroup = contains(this, ui->gbox_fillBlank, pos);
    pointer.fillChecked = ui->gbox_fillBlank->isChecked();
    const std::pair<QWidget*, int> radios[] = {
        {ui->rbtn_convex, auto_crop_choice::Example_Convex},
        {ui->rbtn_concave, auto_crop_choice::Example_Concave},
        {ui->rbtn_autoColor, auto_crop_choice::Example_AutoColor},
        {ui->rbtn_defaultColor, auto_crop_choice::Example_DefaultColor}};
    // If several radio buttons contain pos, the last one listed wins.
    for (const auto& radio : radios) {
        if (contains(this, radio.first, pos)) {
            pointer.overRadio = radio.second;
        }
    }
    const int next = auto_crop_choice::exampleAt(m_exampleType, pointer);
    // The pictures reload only when the example changes, not on every move.
    if (next != m_exampleType) {
        updateExample(next);
    }
}

void Dialog_ImgProc_AutoCrop::mouseMoveEvent(QMouseEvent* event)
{
    showExampleAt(event->pos());
    QDialog::mouseMoveEvent(event);
}

bool Dialog_ImgProc_AutoCrop::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && watched->isWidgetType()) {
        const auto* move = static_cast<QMouseEvent*>(event);
        // The event's position is relative to the watched widget, so it is mapped into the dialog
        // before the hit tests.
        showExampleAt(static_cast<QWidget*>(watched)->mapTo(this, move->pos()));
    }
    return QDialog::eventFilter(watched, event);
}

void Dialog_ImgProc_AutoCrop::on_buttonBox_clicked(QAbstractButton* button)
{
    if (ui->buttonBox->standardButton(button) == QDialogButtonBox::RestoreDefaults) {
        // Restore Defaults resets only the widgets; nothing is saved or taken into the members
        // until OK.
        showChoice(Choice());
    }
}

void Dialog_ImgProc_AutoCrop::on_buttonBox_accepted()
{
    // The members change only on OK, so after Cancel choice() still gives the earlier values.
    m_crop = ui->cbtn_crop->isChecked();
    m_deskew = ui->cbtn_corrSkew->isChecked();
    m_fillBlank = ui->gbox_fillBlank->isChecked();
    m_convex = ui->rbtn_convex->isChecked();
    m_autoColor = ui->rbtn_autoColor->isChecked();
    m_useAdvancedParam = ui->gbox_param->isChecked();
    m_threshold = ui->spin_threshold->value();
    m_noise = ui->spin_noise->value();
    m_indent = ui->spin_indent->value();
    // These are the keys storedChoice reads, so the next dialog opens with these values.
    saveCfgValue(kSection, "crop", m_crop);
    saveCfgValue(kSection, "deskew", m_deskew);
    saveCfgValue(kSection, "fillBlank", m_fillBlank);
    saveCfgValue(kSection, "convex", m_convex);
    saveCfgValue(kSection, "autoColor", m_autoColor);
    saveCfgValue(kSection, "useAdvancedParam", m_useAdvancedParam);
    saveCfgValue(kSection, "threshold", m_threshold);
    saveCfgValue(kSection, "noise", m_noise);
    saveCfgValue(kSection, "indent", m_indent);
}
