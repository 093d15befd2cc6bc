// Lets the operator pick one TWAIN data source from a list of identities.
#ifndef NYTWAINUI_TWAIN_DIALOG_TWAIN_SOURCE_SELECT_H
#define NYTWAINUI_TWAIN_DIALOG_TWAIN_SOURCE_SELECT_H

#include "tw_identity.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QListWidgetItem;

namespace Ui {
class Dialog_Twain_Source_Select;
}

class Dialog_Twain_Source_Select : public QDialog
{
    Q_OBJECT

public:
    // Preselects the last record whose product name equals defaultName
    // exactly, else the first row.
    Dialog_Twain_Source_Select(const std::vector<TW_IDENTITY>& identities,
                               const std::string& defaultName, QWidget* parent);
    ~Dialog_Twain_Source_Select() override;

    // The chosen record; all zero unless the dialog was accepted.
    void GetIdentify(TW_IDENTITY* out) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void on_pushButton_OK_clicked();
    void on_listWidget_itemDoubleClicked(QListWidgetItem* item);
    void on_pushButton_Cancel_clicked();

private:
    std::unique_ptr<Ui::Dialog_Twain_Source_Select> ui;
    std::vector<TW_IDENTITY> identities;
    TW_IDENTITY chosen{};
};

namespace nytwainui {

// The row text of a record: its product name and version as "%s %u.%u".
QString twainSourceRowText(const TW_IDENTITY& identity);

} // namespace nytwainui

#endif
