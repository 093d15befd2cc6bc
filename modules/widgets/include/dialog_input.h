// Modal box in which the operator types a new name (a naming scheme, a
// settings scheme). The caller pre-fills the current name, runs the box and
// reads the name back after acceptance.
#ifndef NY_DIALOG_INPUT_H
#define NY_DIALOG_INPUT_H

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

namespace Ui {
class Dialog_Input;
}

class Dialog_Input : public QDialog
{
    Q_OBJECT

public:
    // The program names the box after renaming a scheme; the settings
    // library keeps the form's own title.
    enum class Title { SchemeNameChange, Form };

    explicit Dialog_Input(QWidget* parent = nullptr, Title title = Title::SchemeNameChange);
    ~Dialog_Input() override;

    // Bypasses the validator, so a pre-filled name may hold blanks.
    void setEditText(const QString& text);
    // The text as shown, blanks included.
    QString getText() const;

    // Asked on OK with the text as shown: a non-empty answer is the reason
    // to refuse the name, shown in a box while this box stays open with the
    // text selected.
    using NameCheck = std::function<QString(const QString& name)>;
    void setNameCheck(NameCheck check);

    void init_value(const QString& text);
    // The last accepted text without its whitespace.
    QString get_inputting_value() const;

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    std::unique_ptr<Ui::Dialog_Input> m_ui;
    QString m_value;
    NameCheck m_check;
};

#endif
