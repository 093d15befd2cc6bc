/*
 * Every report is gated on m_quiet. silence() raises that flag before it empties the callable.
 */
#include "reporting_dialog.h"

#include <utility>

namespace nytwainui {

ReportingDialog::ReportingDialog(ui_result_func result, QWidget* parent)
    : QDialog(parent), m_result(std::move(result))
{}

void ReportingDialog::silence()
{
    // The flag is set first, so any reportResult that checks it from now on skips the report.
    m_quiet = true;
    m_result.clear();
}

void ReportingDialog::reportResult(ui_result result)
{
    if (!m_quiet) {
        m_result.report(result);
    }
}

} // namespace nytwainui
