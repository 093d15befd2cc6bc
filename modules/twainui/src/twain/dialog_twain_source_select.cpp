/*
 * Fills a list with one row per TWAIN identity and preselects a row. On OK or a double-click it
 * copies that record into chosen, which GetIdentify hands out. The dialog keeps its own copy of
 * the identities, so list row numbers index that copy directly.
 */
#include "dialog_twain_source_select.h"
#include "ui_dialog_twain_source_select.h"

#include <QKeyEvent>

#include <cstring>

namespace {

// The product name up to its NUL, never past the end of its array.
std::string productName(const TW_IDENTITY& identity)
{
    const char* name = identity.ProductName;
    return std::string(name, strnlen(name, sizeof(identity.ProductName)));
}

} // namespace

namespace nytwainui {

QString twainSourceRowText(const TW_IDENTITY& identity)
{
    return QString::fromStdString(productName(identity)) +
           QStringLiteral(" %1.%2").arg(identity.Version.MajorNum).arg(identity.Version.MinorNum);
}

} // namespace nytwainui

using nytwainui::twainSourceRowText;

Dialog_Twain_Source_Select::Dialog_Twain_Source_Select(const std::vector<TW_IDENTITY>& identities,
                                                       const std::string& defaultName,
                                                       QWidget* parent)
    : QDialog(parent), ui(new Ui::Dialog_Twain_Source_Select), identities(identities)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);

    int current = -1;
    for (size_t row = 0; row < this->identities.size(); ++row) {
        ui->listWidget->addItem(twainSourceRowText(this->identities[row]));
        // A later match overwrites an earlier one, so among equal names the last row wins.
        if (productName(this->identities[row]) == defaultName) {
            current = static_cast<int>(row);
        }
    }
    // When no name matches, row 0 is used; an empty list leaves no current row.
    if (current < 0 && ui->listWidget->count() > 0) {
        current = 0;
    }
    if (current >= 0) {
        ui->listWidget->setCurrentRow(current);
    }
}

Dialog_Twain_Source_Select::~Dialog_Twain_Source_Select() = default;

void Dialog_Twain_Source_Select::GetIdentify(TW_IDENTITY* out) const
{
    // All bytes, padding included: callers compare records whole.
    if (out != nullptr) {
        std::memcpy(out, &chosen, sizeof(TW_IDENTITY));
    }
}

void Dialog_Twain_Source_Select::on_pushButton_OK_clicked()
{
    const int row = ui->listWidget->currentRow();
    // currentRow is -1 when no row is current; the click then does nothing and the dialog stays
    // open.
    if (row < 0 || static_cast<size_t>(row) >= identities.size()) {
        return;
    }
    std::memcpy(&chosen, &identities[row], sizeof(TW_IDENTITY));
    accept();
}

void Dialog_Twain_Source_Select::on_listWidget_itemDoubleClicked(QListWidgetItem*)
{
    on_pushButton_OK_clicked();
}

void Dialog_Twain_Source_Select::on_pushButton_Cancel_clicked()
{
    reject();
}

void Dialog_Twain_Source_Select::keyPressEvent(QKeyEvent* event)
{
    // No key reaches QDialog's own handler, so Escape does not reject the dialog.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
    }
}
