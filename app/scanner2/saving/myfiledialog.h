// A file chooser made to sit inside another dialog: its accept only reports,
// so the surrounding dialog decides what an accepted name means. The
// save-as dialog and the export chooser embed it the same way.
#ifndef NY_MYFILEDIALOG_H
#define NY_MYFILEDIALOG_H

#include <QFileDialog>

class QLineEdit;

class MyFileDialog : public QFileDialog
{
public:
    explicit MyFileDialog(QWidget* parent);

    // Emits accepted() and nothing else: no check, no overwrite question,
    // the chooser stays open.
    void accept() override;

    // Turns the chooser into a plain child widget of owner with these
    // filters. owner has the slots on_dialog_accepted(),
    // on_filterSelected(QString), on_currentChanged(QString) and
    // on_editingFinished() (ChooserDialog has the last three); Cancel
    // closes owner.
    void embedInto(QWidget* owner, const QStringList& filters);

    // A directory under the cursor turns the accept button into "Open"
    // (and empties the name), anything else back into "Save".
    void followCurrent(const QString& path);

    // The question before an existing file is replaced: true only for Yes.
    static bool confirmOverwrite(QWidget* parent);

    // Whether files can be written into folder; otherwise a warning names
    // the folder and the reason.
    static bool checkFolder(QWidget* parent, const QString& folder);

    // The chooser's file-name field.
    QLineEdit* fileNameEdit() const;
    // The first selected file, or empty.
    QString firstSelected() const;
};

#endif
