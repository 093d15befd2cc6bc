// Lets the operator pick a SANE backend library; the chosen library is
// loaded and its entry points bound before the dialog is accepted.
#ifndef NYTWAINUI_CHOICE_DIALOG_SOURCE_SELECT_H
#define NYTWAINUI_CHOICE_DIALOG_SOURCE_SELECT_H

#include "NyBase.h"
#include "sane_ui_types.h"

#include <QDialog>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ui {
class Dialog_Source_Select;
}

class Dialog_Source_Select : public QDialog
{
    Q_OBJECT

public:
    // (backend name, library path) pairs
    using Sources = std::vector<std::pair<std::string, std::string>>;

    Dialog_Source_Select(const Sources& sources, QWidget* parent);
    ~Dialog_Source_Select() override;

    // The answer, valid after the dialog was accepted; the caller owns the
    // library from then on.
    std::string GetManuName() const { return m_manuName; }
    NyDll GetDll() const { return m_dll; }
    void GetSaneAPI(SANEAPI* api) const;

private slots:
    void on_pushButton_OK_clicked();
    void on_pushButton_Cancel_clicked();

private:
    static NyDll loadLibrary(const std::string& path);

    std::unique_ptr<Ui::Dialog_Source_Select> ui;
    Sources m_sources;
    std::string m_manuName;
    NyDll m_dll = nullptr;
    SANEAPI m_saneApi{};
};

#endif
