// Base of the dialogs that report a ui_result to the caller from threads of
// their own. Manager silences a dialog before it deletes or disarms it: a
// silenced dialog starts no reporting thread and its callable is empty.
#ifndef NYTWAINUI_REPORTING_REPORTING_DIALOG_H
#define NYTWAINUI_REPORTING_REPORTING_DIALOG_H

#include "guarded_result.h"

#include <QDialog>

#include <atomic>

namespace nytwainui {

class ReportingDialog : public QDialog
{
    Q_OBJECT

public:
    ReportingDialog(ui_result_func result, QWidget* parent);

    void silence();
    bool isQuiet() const { return m_quiet; }

protected:
    // Safe on any thread; does nothing once silenced.
    void reportResult(ui_result result);

private:
    std::atomic<bool> m_quiet{false};
    GuardedResult m_result;
};

} // namespace nytwainui

#endif
