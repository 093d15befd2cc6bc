// "Fullscreen display": one page of one listed file at a time on a black,
// frameless, full-screen window, with file and page buttons (Left, Right,
// Ctrl+Left, Ctrl+Right) and an exit button that fade out while the mouse
// rests. It reads the files itself; the main window's current page stays,
// and the window that opened it closes it when asked (exitRequested).
#ifndef NY_DIALOG_FULLSCREEN_H
#define NY_DIALOG_FULLSCREEN_H

#include <QDialog>
#include <QStringList>

class PageLoader;
class QGraphicsOpacityEffect;
class QPropertyAnimation;
class QTimer;
struct LoadedPage;

namespace Ui {
class Dialog_FullScreen;
}

class Dialog_FullScreen : public QDialog
{
    Q_OBJECT

public:
    Dialog_FullScreen(const QStringList& fileNames, int currIndex, int multiIndex);
    ~Dialog_FullScreen() override;

    // Every way out of the viewer (Escape, the exit button, a close by the
    // window manager) asks to be left.
    void reject() override;

signals:
    // The viewer is to be left. It is sent from a handler of the viewer, so
    // the viewer must not be deleted at once.
    void exitRequested();

private slots:
    void on_btn_exit_clicked();
    void on_btn_prePage_clicked();
    void on_btn_nextPage_clicked();
    void on_btn_pre_clicked();
    void on_btn_next_clicked();

private:
    // Connected explicitly to the timer and the view; as slots their names
    // would make the form look for objects of those names.
    void on_hide();
    void on_escape();
    void on_mousePos(int x, int y);

    void showImage();
    void showLoadedPage(LoadedPage& page);
    void setBtnOpacity(double opacity);
    void setBtnEnable();
    void showFile(int index);

    Ui::Dialog_FullScreen* ui;
    QStringList m_fileNames;
    QString m_currFilePath;
    int m_currIndex;
    int m_pageCount = 0;
    int m_multiIndex;
    QTimer* m_hideTimer;
    QGraphicsOpacityEffect* m_ctrlEffect;
    QGraphicsOpacityEffect* m_exitEffect;
    QPropertyAnimation* m_ctrlAnimation;
    QPropertyAnimation* m_exitAnimation;
    PageLoader* m_pageLoader;
};

#endif
