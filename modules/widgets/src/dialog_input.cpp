/*
 * A dialog that asks for one name without whitespace. The validator refuses whitespace while
 * typing. The OK button refuses empty text and asks an optional check for a refusal message. Only
 * an accepted name is stored for get_inputting_value. setEditText and init_value both fill and
 * select the field, but only init_value also sets the stored value, which stays as it was when the
 * dialog is cancelled.
 */
#include "dialog_input.h"

#include "ui_dialog_input.h"

#include <QMessageBox>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <utility>

namespace {

const QRegularExpression& whitespace()
{
    // Static, so the expression is built once and shared by every dialog.
    static const QRegularExpression expression(QStringLiteral("\\s"));
    return expression;
}

} // namespace

Dialog_Input::Dialog_Input(QWidget* parent, Title title) : QDialog(parent), m_ui(new Ui::Dialog_Input)
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    // The validator matches the whole text, so whitespace is refused while typing, though the
    // field may still be left empty.
    m_ui->lineEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^\\s]+$")), m_ui->lineEdit));
    if (title == Title::SchemeNameChange) {
        setWindowTitle(tr("configuration scheme name change"));
    }
}

Dialog_Input::~Dialog_Input() = default;

void Dialog_Input::setEditText(const QString& text)
{
    m_ui->lineEdit->setText(text);
    m_ui->lineEdit->selectAll();
}

QString Dialog_Input::getText() const
{
    return QString::fromUtf8(m_ui->lineEdit->text().toUtf8());
}

void Dialog_Input::setNameCheck(NameCheck check)
{
    m_check = std::move(check);
}

void Dialog_Input::init_value(const QString& text)
{
    m_value = text;
    m_ui->lineEdit->setText(text);
    m_ui->lineEdit->setSelection(0, text.length());
}

QString Dialog_Input::get_inputting_value() const
{
    return m_value;
}

void Dialog_Input::on_pushButton_clicked()
{
    const QString shown = m_ui->lineEdit->text();
    if (shown.isEmpty()) {
        QMessageBox::information(this, tr("tips"), tr("The content can not be empty"),
                                 QMessageBox::Ok);
        return;
    }
    // Without a check any name passes; a check passes a name by answering empty text.
    const QString refusal = m_check ? m_check(shown) : QString();
    if (!refusal.isEmpty()) {
        QMessageBox::information(this, tr("tips"), refusal, QMessageBox::Ok);
        // Selecting the refused name lets typing replace it at once.
        m_ui->lineEdit->selectAll();
        m_ui->lineEdit->setFocus();
        return;
    }
    // Whitespace is stripped again for text that setText or init_value placed in the field, since
    // neither passes through the validator.
    m_value = QString(shown).remove(whitespace());
    accept();
}

void Dialog_Input::on_pushButton_2_clicked()
{
    reject();
}
