/*
 * Builds and shows the device's "about" box by reading seven options through a caller-supplied
 * getter. Each field of the table becomes one translated HTML paragraph, with the value text or
 * count filled in where the read succeeds.
 */
#include "device_about.h"

#include "sane_ui_types.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <array>
#include <cstring>

namespace nytwainui {

namespace {

// One paragraph of the box: the option to read, whether it is a count rather than text, and the
// untranslated paragraph text.
struct AboutField
{
    int option;
    bool isCount;
    const char* paragraph;
};

// The texts belong to the settings dialog that shows the box.
const AboutField kFields[] = {
    {OPT_ID_DEVICE_MODEL, false, QT_TRANSLATE_NOOP("ny_settingdialog", "<p>Device model: %1</p>")},
    {OPT_ID_DRIVER_VERSION, false,
     QT_TRANSLATE_NOOP("ny_settingdialog", "<p>Driver version: %1</p>")},
    {OPT_ID_FIRMWARE_NUMBER, false,
     QT_TRANSLATE_NOOP("ny_settingdialog", "<p>Firmware number: %1</p>")},
    {OPT_ID_SERIAL_NUMBER, false,
     QT_TRANSLATE_NOOP("ny_settingdialog", "<p>Serial number: %1</p>")},
    {OPT_ID_ROLLER_COUNT, true, QT_TRANSLATE_NOOP("ny_settingdialog", "<p>Roller count: %1</p>")},
    {OPT_ID_HISTORY_COUNT, true, QT_TRANSLATE_NOOP("ny_settingdialog", "<p>History count: %1</p>")},
    {OPT_ID_INITIAL_STARTUP_TIME, false,
     QT_TRANSLATE_NOOP("ny_settingdialog", "<p>Initial startup time: %1</p>")},
};

} // namespace

QString deviceAboutText(const OptionGetter& get)
{
    // One buffer is reused for every text field, so each read starts by clearing its first byte.
    std::array<char, PRIVATE_TEXT_SIZE> text{};
    QString body;
    for (const AboutField& field : kFields) {
        // The fallback holds unless the GET reports success.
        QString value = QCoreApplication::translate("ny_settingdialog", "Not supported");
        if (field.isCount) {
            SANE_Int count = 0;
            if (get(field.option, &count) == SANE_STATUS_GOOD) {
                value = QString::number(count);
            }
        } else {
            text[0] = '\0';
            if (get(field.option, text.data()) == SANE_STATUS_GOOD) {
                // A backend that fills the whole buffer gets no say past it.
                text.back() = '\0';
                // The length is measured up to the first NUL, so bytes after the text in the
                // buffer are not shown.
                value = QString::fromUtf8(text.data(), static_cast<int>(std::strlen(text.data())));
            }
        }
        // The marked text is translated here at run time, in the same context that marked it.
        body += QCoreApplication::translate("ny_settingdialog", field.paragraph).arg(value);
    }
    return body;
}

void showDeviceAbout(QWidget* parent, const QString& deviceName, const OptionGetter& get)
{
    QMessageBox box(QMessageBox::NoIcon,
                    QCoreApplication::translate("ny_settingdialog", "about ") + deviceName,
                    deviceAboutText(get), QMessageBox::Ok, parent);
    // A minimum label width keeps short paragraphs from squeezing the box too narrow.
    box.setStyleSheet(QStringLiteral("QLabel{min-width: 280px;}"));
    box.exec();
}

} // namespace nytwainui
