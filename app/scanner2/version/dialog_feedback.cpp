/*
 * Collects a comment and a contact from the operator and sends both to the version service through
 * a borrowed VersionDll. The constructor sets translated placeholders and widens the contact field
 * to fit its placeholder. Submitting checks both fields, posts them in one blocking call and
 * reports the outcome, closing the dialog only on success.
 */
#include "dialog_feedback.h"
#include "ui_dialog_feedback.h"

#include "VersionDll.h"
#include "version_messages.h"

#include <QMessageBox>

namespace {

// QLineEdit's own frame and text margin on both sides.
constexpr int kLineEditFrame = 12;

} // namespace

Dialog_Feedback::Dialog_Feedback(VersionDll* versionDll, QWidget* parent)
    : QDialog(parent), ui(new Ui::Dialog_Feedback), m_versionDll(versionDll)
{
    ui->setupUi(this);
    setWindowTitle(tr("feedback"));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    ui->textEdit->setPlaceholderText(
        tr("Please leave your valuable comments and suggestions (required field)."));
    ui->lineEdit->setPlaceholderText(
        tr("Please leave your phone number, QQ or email address (required field)."));
    // The whole request stays readable in every language.
    const QMargins margins = ui->lineEdit->textMargins() + ui->lineEdit->contentsMargins();
    // Example: a placeholder 400 pixels wide with 2-pixel margins on each side gives 400 + 2 + 2 +
    // 12 = 416 pixels.
    ui->lineEdit->setMinimumWidth(
        ui->lineEdit->fontMetrics().horizontalAdvance(ui->lineEdit->placeholderText()) +
        margins.left() + margins.right() + kLineEditFrame);
}

Dialog_Feedback::~Dialog_Feedback()
{
    delete ui;
}

// Text of spaces only counts as filled in.
void Dialog_Feedback::on_pbtn_submit_clicked()
{
    const QString comment = ui->textEdit->toPlainText();
    const QString contact = ui->lineEdit->text();
    if (comment.isEmpty()) {
        QMessageBox::critical(this, tr("error"), tr("Comments and suggestions cannot be empty."),
                              QMessageBox::Ok);
        return;
    }
    if (contact.isEmpty()) {
        QMessageBox::critical(this, tr("error"),
                              tr("The contact information column cannot be empty."),
                              QMessageBox::Ok);
        return;
    }
    // The UTF-8 temporaries live until the end of the full expression, so both pointers stay valid
    // for the whole call; "Scanner" and "Pelmor" are the same identifiers Dialog_upgrade passes to
    // GetCurrVersion.
    const NyResult result =
        m_versionDll->PostUserFeedback("Scanner", "Pelmor", "feedback",
                                       comment.toUtf8().constData(), contact.toUtf8().constData());
    if (result != NYBASE_ERR_OK) {
        // The dialog stays with the typed text, to be sent again later.
        QMessageBox::critical(this, tr("error"), withServiceProblem(tr("submit failed."), result),
                              QMessageBox::Ok);
        return;
    }
    QMessageBox::information(this, tr("tip"), tr("submit succeed."), QMessageBox::Ok);
    close();
}

void Dialog_Feedback::on_pbtn_cancel_clicked()
{
    close();
}
