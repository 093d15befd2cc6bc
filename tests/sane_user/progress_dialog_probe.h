// Finds the settings library's progress dialog among the top-level widgets
// and works it as the operator would.
#ifndef SANEUSER_PROGRESS_DIALOG_PROBE_H
#define SANEUSER_PROGRESS_DIALOG_PROBE_H

#include <QString>

class QWidget;

QWidget* visibleProgressDialog();
// The dialog's status line; empty when no dialog is shown.
QString progressStatusText();
// Whether the named button of the shown dialog is visible.
bool progressButtonVisible(const char* objectName);
// Clicks the named button of the shown dialog; false when it is not there.
bool clickProgressButton(const char* objectName);

#endif
