// Drives the embedded file chooser of the save-as and export dialogs as an
// operator does.
#ifndef NY_TEST_DIALOG_DRIVING_H
#define NY_TEST_DIALOG_DRIVING_H

#include "modal_answerer.h"

#include <QString>

#include <functional>

class MyFileDialog;
class QProgressBar;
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

// What a save or export dialog is answered with.
struct Choice
{
    Choice(const QString& folder, int format, const QString& name, bool multiPage = false)
        : folder(folder), format(format), name(name), multiPage(multiPage)
    {}
    QString folder;
    int format;
    QString name;
    bool multiPage;
    QString seenFolder; // the chooser's folder when the dialog opened
};

// Answers the save-as and export choosers with *choice (all chosen pages,
// the multi-page box as chosen); other modal widgets are left alone.
ModalAnswerer::Handler answerWith(Choice* choice);

// The export writer's progress bar.
QProgressBar* progressOf(QWidget* dialog);
// Once the writer's bar shows `after` pages, acts on the running dialog.
ModalAnswerer::Handler whenProgressed(int after, std::function<void(QWidget*)> act);

} // namespace dialog_driving

#endif
