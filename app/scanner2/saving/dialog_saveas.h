// The modal "Save" and "Save As" dialog: the operator picks the file and
// the format of the shown page, optionally in a new sub-folder named by the
// date and time. The caller reads the chosen path and the output settings.
#ifndef NY_DIALOG_SAVEAS_H
#define NY_DIALOG_SAVEAS_H

#include "chooser_dialog.h"
#include "stored_quality_getters.h"

namespace Ui {
class Dialog_SaveAs;
}

class Dialog_SaveAs : public ChooserDialog, public StoredQualityGetters
{
    Q_OBJECT

public:
    // isSaveAs false gives the title "Save".
    Dialog_SaveAs(bool isSaveAs, QWidget* parent);
    ~Dialog_SaveAs() override;

    void set_current_directory(const QString& dir);

    // Valid after acceptance.
    QString getSavePath() const { return m_savePath; }
    // Text-recognised output; none of the offered formats is.
    bool isOcr() const;

private slots:
    void on_dialog_accepted();
    void on_btn_option_clicked();

private:
    void selectFormat(int index) override;
    int chosenFormat() const override { return m_suffix; }

    Ui::Dialog_SaveAs* ui;
    bool m_isSaveAs;
    QString m_savePath;
    int m_suffix = 0;
};

#endif
