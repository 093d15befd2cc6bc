// The feedback command.
#include "mainwindow.h"

#include "dialog_feedback.h"

// Shows the feedback dialog modally and ignores its result, so nothing follows its closing.
void MainWindow::on_act_feedback_triggered()
{
    Dialog_Feedback dialog(m_versionDll, this);
    dialog.exec();
}
