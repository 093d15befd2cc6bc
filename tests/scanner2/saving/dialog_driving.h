// Drives the embedded file chooser of the save-as and export dialogs as an
// operator does.
#ifndef NY_TEST_DIALOG_DRIVING_H
#define NY_TEST_DIALOG_DRIVING_H

#include <QString>

class MyFileDialog;
class QWidget;

namespace dialog_driving {

MyFileDialog* chooserOf(QWidget& dialog);
// Picks the format the way the chooser's type list does.
void pickFormat(QWidget& dialog, int index);
// Types a name into the chooser's field and leaves it.
void typeName(QWidget& dialog, const QString& name);
// Presses the chooser's Save (or Open) button.
void clickAccept(QWidget& dialog);
// Goes to folder, picks the format, types the name and accepts.
void choose(QWidget& dialog, const QString& folder, int format, const QString& name);

} // namespace dialog_driving

#endif
