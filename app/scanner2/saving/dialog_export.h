// The modal "Export" dialog: the operator picks the target name, folder and
// format, which entries of the page list to export (the chosen ones, all,
// or a typed list of numbers and ranges), whether to write one multi-page
// file, and the compression options. The caller reads the result through
// the getters after acceptance.
#ifndef NY_DIALOG_EXPORT_H
#define NY_DIALOG_EXPORT_H

#include "chooser_dialog.h"
#include "stored_quality_getters.h"

#include <vector>

class QButtonGroup;

namespace Ui {
class Dialog_Export;
}

class Dialog_Export : public ChooserDialog, public StoredQualityGetters
{
    Q_OBJECT

public:
    // chosenIndexs: 0-based indexes of the selected list entries.
    Dialog_Export(int pageCount, const std::vector<int>& chosenIndexs, QWidget* parent);
    ~Dialog_Export() override;

    // Valid after acceptance.
    QString getSavePath() const { return m_savePath; } // ends in '/'
    QString getSaveName() const { return m_saveName; }
    QString getSaveExt() const { return m_saveExt; }
    void getSaveIndexs(std::vector<int>& out) const { out = m_saveIndexs; }
    bool isSaveAsMultiPage() const;
    // Text-recognised output; none of the offered formats is.
    bool isOcr() const;

    bool isNominatedPagesLegal(const QString& text) const;

private slots:
    void on_dialog_accepted();
    void on_radio_nominatedPages_toggled(bool checked);
    void on_lineEdit_nominatePages_textChanged(const QString& text);
    void on_btn_option_clicked();

private:
    void selectFormat(int index) override;
    int chosenFormat() const override { return m_suffix; }
    void makeSaveIndexs();
    // The warning of a page list that names no page of the list.
    QString validRangeText() const;

    Ui::Dialog_Export* ui;
    QButtonGroup* m_rangeGroup = nullptr;
    int m_pageCount;
    std::vector<int> m_chosenIndexs;
    QString m_savePath;
    QString m_saveName;
    QString m_saveExt;
    std::vector<int> m_saveIndexs;
    int m_suffix = 0;
};

#endif
