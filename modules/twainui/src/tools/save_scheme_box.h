// The save-scheme box: overwrite the current scheme, or add a new one under
// a name that is not blank and not taken. Closing it by its window button
// saves nothing.
#ifndef NYTWAINUI_TOOLS_SAVE_SCHEME_BOX_H
#define NYTWAINUI_TOOLS_SAVE_SCHEME_BOX_H

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Ui {
class SaveSchemeBox;
}

namespace nytwainui {

class SaveSchemeBox : public QDialog
{
    Q_OBJECT

public:
    enum class Choice
    {
        NotSaved,
        Overwrite,
        AddNew
    };
    // A name proposal built on a prefix.
    using NameProposal = std::function<QString(const QString& prefix)>;

    SaveSchemeBox(const QString& currentName, NameProposal propose, QStringList takenNames,
                  QWidget* parent = nullptr);
    ~SaveSchemeBox() override;

    Choice choice() const { return m_choice; }
    // The rename edit's text without blanks as of the last "ok".
    QString name() const { return m_name; }

private slots:
    void on_overwriteButton_clicked();
    void on_addNewButton_clicked();
    void on_okButton_clicked();

private:
    void refuse(const QString& text);

    std::unique_ptr<Ui::SaveSchemeBox> ui;
    NameProposal m_propose;
    QStringList m_takenNames;
    QString m_name;
    bool m_overwrite = true;
    Choice m_choice = Choice::NotSaved;
};

} // namespace nytwainui

#endif
