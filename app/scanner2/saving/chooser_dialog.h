// What the save-as dialog and the export chooser share around their embedded
// file chooser: the chosen name filter picks the format, a folder under the
// cursor turns Save into Open, and a typed name gets the format's extension.
#ifndef NY_CHOOSER_DIALOG_H
#define NY_CHOOSER_DIALOG_H

#include <QDialog>

class MyFileDialog;

class ChooserDialog : public QDialog
{
    Q_OBJECT

protected:
    explicit ChooserDialog(QWidget* parent) : QDialog(parent) {}

    // Embeds the form's chooser with the filters of the output formats.
    void embedChooser(MyFileDialog* chooser);

    // An index of the output formats' table, chosen through its filter.
    virtual void selectFormat(int index) = 0;
    // The format whose extension a typed name gets.
    virtual int chosenFormat() const = 0;

private slots:
    void on_filterSelected(const QString& filter);
    void on_currentChanged(const QString& path);
    void on_editingFinished();

private:
    MyFileDialog* m_chooser = nullptr;
};

#endif
