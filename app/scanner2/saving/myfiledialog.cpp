/*
 * MyFileDialog is a non-native Qt file dialog embedded as a plain child widget. Its accept only
 * emits accepted(), and the owner's slots, wired up in embedInto, decide what a name means.
 * followCurrent switches between open and save mode as the cursor moves. The static helpers put
 * the overwrite question and the folder check to the user.
 */
#include "myfiledialog.h"

#include "export_plan.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegExpValidator>

MyFileDialog::MyFileDialog(QWidget* parent) : QFileDialog(parent, QString(), QString(), QString())
{}

void MyFileDialog::accept()
{
    // QFileDialog::accept is not called, so nothing is checked and the chooser does not close.
    emit accepted();
}

void MyFileDialog::embedInto(QWidget* owner, const QStringList& filters)
{
    setAcceptMode(QFileDialog::AcceptSave);
    // Clearing the Window and Dialog flags makes it a plain child widget laid out inside owner.
    setWindowFlags(windowFlags() & ~(Qt::Window | Qt::Dialog));
    // The non-native dialog is needed because fileNameEdit looks up a child of Qt's own widget
    // dialog by object name.
    setOption(QFileDialog::DontUseNativeDialog, true);
    // ReadOnly stops the chooser from renaming or deleting files and from creating folders.
    setOption(QFileDialog::ReadOnly, true);
    setSizeGripEnabled(false);
    setNameFilters(filters);

    if (QLineEdit* edit = fileNameEdit()) {
        // One file-name component: none of \ / : * ? " < > |
        edit->setValidator(new QRegExpValidator(
            QRegExp(QStringLiteral("[^\\\\/:*?\"<>|]+$"), Qt::CaseSensitive), edit));
        // SIGNAL/SLOT connections resolve by name at run time, so a slot missing from owner only
        // produces a runtime warning.
        connect(edit, SIGNAL(editingFinished()), owner, SLOT(on_editingFinished()));
    }
    connect(this, SIGNAL(accepted()), owner, SLOT(on_dialog_accepted()));
    connect(this, SIGNAL(rejected()), owner, SLOT(close()));
    connect(this, SIGNAL(filterSelected(QString)), owner, SLOT(on_filterSelected(QString)));
    connect(this, SIGNAL(currentChanged(QString)), owner, SLOT(on_currentChanged(QString)));
}

namespace {

// A text of Qt's own file dialog, translated by Qt's catalogue.
QString qtFileDialogText(const char* text)
{
    // The "QFileDialog" context makes Qt's own translations of "&Open" and "&Save" apply.
    return QCoreApplication::translate("QFileDialog", text);
}

} // namespace

void MyFileDialog::followCurrent(const QString& path)
{
    if (QFileInfo(path).isDir()) {
        setAcceptMode(QFileDialog::AcceptOpen);
        setLabelText(QFileDialog::Accept, qtFileDialogText("&Open"));
        if (QLineEdit* edit = fileNameEdit()) {
            edit->clear();
        }
    } else {
        setAcceptMode(QFileDialog::AcceptSave);
        setLabelText(QFileDialog::Accept, qtFileDialogText("&Save"));
    }
}

QLineEdit* MyFileDialog::fileNameEdit() const
{
    // Returns null when no child has this name, so callers check the result.
    return findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

QString MyFileDialog::firstSelected() const
{
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.front();
}

bool MyFileDialog::confirmOverwrite(QWidget* parent)
{
    QMessageBox box(QMessageBox::Question, QCoreApplication::translate("MyFileDialog", "Question"),
                    QCoreApplication::translate(
                        "MyFileDialog", "The file already exists. Do you want to overwrite it?"),
                    QMessageBox::Yes | QMessageBox::No, parent);
    // Closing the box without choosing counts as No.
    return box.exec() == QMessageBox::Yes;
}

bool MyFileDialog::checkFolder(QWidget* parent, const QString& folder)
{
    const NyResult problem = export_plan::checkFolder(folder);
    if (problem == NYBASE_ERR_OK) {
        return true;
    }
    const QString text =
        problem == NYBASE_ERR_ACCESSDENIED
            ? QCoreApplication::translate("MyFileDialog", "The folder cannot be written to:\n%1")
            : QCoreApplication::translate("MyFileDialog", "The folder does not exist:\n%1");
    QMessageBox::warning(parent, parent->windowTitle(), text.arg(folder));
    return false;
}
