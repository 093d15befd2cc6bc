// "Fullscreen display": the main window hides behind the full-screen viewer
// and comes back, on the page it had, when the viewer is left.
#include "mainwindow.h"

#include "dialog_fullscreen.h"

void MainWindow::on_act_fullscreen_triggered()
{
    if (m_dlgFullScreen != nullptr || m_currIndex == -1 || m_multiIndex == -1) {
        return;
    }
    const QStringList names = listedFiles();
    if (names.isEmpty()) {
        return;
    }
    m_dlgFullScreen = new Dialog_FullScreen(names, m_currIndex, m_multiIndex);
    connect(m_dlgFullScreen, &Dialog_FullScreen::exitRequested, this, &MainWindow::exitFullScreen);
    m_dlgFullScreen->show();
    hide();
}

// The viewer asks from one of its own handlers, so it goes only once that
// handler has returned; a second request meanwhile finds it gone.
void MainWindow::exitFullScreen()
{
    if (m_dlgFullScreen == nullptr) {
        return;
    }
    show();
    m_dlgFullScreen->deleteLater();
    m_dlgFullScreen = nullptr;
}
