/*
 * Drives the file chooser inside the save-as and export dialogs through its own widgets, found by
 * object name, so a test goes through the same signals an operator's clicks and keys reach. choose
 * runs the usual order of folder, format, name and accept. answerWith packs the same steps into a
 * modal-answerer handler and records in its Choice the folder the chooser opened on.
 * whenProgressed instead polls the dialog's progress bar and acts once it reaches a page count.
 */
#include "dialog_driving.h"

#include "dialog_export.h"
#include "dialog_saveas.h"
#include "myfiledialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace dialog_driving {

MyFileDialog* chooserOf(QWidget& dialog)
{
    // findChild searches all descendants and gives null when none is named fileDialog; every
    // caller dereferences the result, so the dialog must hold that child.
    return dialog.findChild<MyFileDialog*>(QStringLiteral("fileDialog"));
}

void pickFormat(QWidget& dialog, int index)
{
    auto* types = chooserOf(dialog)->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    types->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so both
    // overloads are invoked to reach slots connected to either one.
    QMetaObject::invokeMethod(types, "activated", Q_ARG(int, index));
    QMetaObject::invokeMethod(types, "activated", Q_ARG(QString, types->itemText(index)));
}

void typeName(QWidget& dialog, const QString& name)
{
    QLineEdit* edit = chooserOf(dialog)->fileNameEdit();
    // The chooser drops a listed file from its selection only while the
    // field has the focus, as it has when the operator types.
    QApplication::setActiveWindow(&dialog);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, name);
    // keyClicks never moves the focus away, so the signal that leaving the field would send is
    // emitted by hand.
    emit edit->editingFinished();
}

void clickAccept(QWidget& dialog)
{
    auto* buttons = chooserOf(dialog)->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    for (QAbstractButton* button : buttons->buttons()) {
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
            button->click();
            return;
        }
    }
    // qFatal aborts the whole test run, not just the current test.
    qFatal("the chooser has no accept button");
}

void choose(QWidget& dialog, const QString& folder, int format, const QString& name)
{
    chooserOf(dialog)->setDirectory(folder);
    pickFormat(dialog, format);
    typeName(dialog, name);
    clickAccept(dialog);
}

ModalAnswerer::Handler answerWith(Choice* choice)
{
    return [choice](QWidget* modal) {
        if (qobject_cast<Dialog_SaveAs*>(modal) == nullptr &&
            qobject_cast<Dialog_Export*>(modal) == nullptr) {
            return; // the export writer runs by itself
        }
        // Read before setDirectory below replaces it, so a test can check where the dialog opened.
        choice->seenFolder = chooserOf(*modal)->directory().absolutePath();
        chooserOf(*modal)->setDirectory(choice->folder);
        pickFormat(*modal, choice->format);
        // Both widgets are looked up optionally, because only some of the answered dialogs hold
        // them.
        if (auto* multi = modal->findChild<QCheckBox*>(QStringLiteral("check_saveAsMulti"))) {
            multi->setChecked(choice->multiPage);
        }
        if (auto* chosen = modal->findChild<QRadioButton*>(QStringLiteral("radio_chosenPages"))) {
            chosen->click();
        }
        typeName(*modal, choice->name);
        clickAccept(*modal);
    };
}

QProgressBar* progressOf(QWidget* dialog)
{
    return dialog->findChild<QProgressBar*>(QStringLiteral("progressBar"));
}

ModalAnswerer::Handler whenProgressed(int after, std::function<void(QWidget*)> act)
{
    return [after, act](QWidget* modal) {
        // Parented to the modal, so the timer goes away with the dialog even if the count is never
        // reached.
        auto* timer = new QTimer(modal);
        QObject::connect(timer, &QTimer::timeout, modal, [=] {
            // Uses >= and stops first, so act runs once even when the bar jumps past `after`
            // between polls.
            if (progressOf(modal)->value() >= after) {
                timer->stop();
                act(modal);
            }
        });
        // A 1 ms interval polls on every pass of the event loop the modal runs.
        timer->start(1);
    };
}

} // namespace dialog_driving
