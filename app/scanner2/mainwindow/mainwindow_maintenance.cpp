// The clean-up that runs once at every start; failed deletions are ignored.
#include "mainwindow.h"

#include "overdue_files.h"
#include "std_string.h"

#include "NyBase.h"

namespace {

void deleteAll(const QStringList& files)
{
    for (const QString& file : files) {
        NyBase_DeleteFile(getStdString(file).c_str());
    }
}

} // namespace

void MainWindow::deleteOverdueLogFile(const QString& folder)
{
    deleteAll(filesToClean(folder, QStringLiteral("log"), true));
}

void MainWindow::deleteUpgradePkg(const QString& folder)
{
    deleteAll(filesToClean(folder, QStringLiteral("exe"), false));
}
