/*
 * Runs the save-scheme choice. The constructor fills the prompt and preloads the hidden rename
 * edit with a proposal for an empty prefix. The two choice buttons set m_overwrite and show or
 * hide the rename fields. Ok validates the edit's text and only then records a Choice and accepts,
 * so a refused name leaves choice() at NotSaved.
 */
#include "save_scheme_box.h"

#include "ui_save_scheme_box.h"

#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>

namespace nytwainui {

SaveSchemeBox::SaveSchemeBox(const QString& currentName, NameProposal propose,
                             QStringList takenNames, QWidget* parent)
    : QDialog(parent), ui(new Ui::SaveSchemeBox), m_propose(std::move(propose)),
      m_takenNames(std::move(takenNames))
{
    ui->setupUi(this);
    ui->promptLabel->setText(tr("Please select to overwrite the original configuration:") +
                             currentName + tr(",or add a new configuration"));
    ui->overwriteButton->setText(tr("cover original configuration:") + currentName);
    ui->renameLabel->hide();
    ui->renameEdit->hide();
    // The edit is filled even while hidden, so pressing ok on the default overwrite choice still
    // has a name to check.
    ui->renameEdit->setText(m_propose(QString()));
}

SaveSchemeBox::~SaveSchemeBox() = default;

void SaveSchemeBox::on_overwriteButton_clicked()
{
    m_overwrite = true;
    ui->renameLabel->hide();
    ui->renameEdit->hide();
}

void SaveSchemeBox::on_addNewButton_clicked()
{
    m_overwrite = false;
    ui->renameLabel->show();
    ui->renameEdit->show();
    ui->renameEdit->setFocus();
    // Select-all is queued to the next event-loop turn instead of running now, so it runs after
    // the current event is handled.
    QTimer::singleShot(0, ui->renameEdit, &QLineEdit::selectAll);
}

void SaveSchemeBox::on_okButton_clicked()
{
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    // Every whitespace character is removed, not only the ends: " my scan " becomes "myscan".
    m_name = ui->renameEdit->text().remove(blanks);
    if (m_name.isEmpty()) {
        refuse(tr("scheme name cannot be empty"));
        return;
    }
    // Overwrite skips the taken-name check; name() still returns the edited text.
    if (m_overwrite) {
        m_choice = Choice::Overwrite;
        accept();
        return;
    }
    if (m_takenNames.contains(m_name)) {
        refuse(tr("scheme name: ") + m_name + tr(" already exists"));
        return;
    }
    m_choice = Choice::AddNew;
    accept();
}

void SaveSchemeBox::refuse(const QString& text)
{
    QMessageBox::information(this, tr("tips"), text);
    // After a refusal the edit is refilled with a proposal built on the rejected name; an empty
    // m_name gives the same proposal as the constructor.
    ui->renameEdit->setText(m_propose(m_name));
}

} // namespace nytwainui
