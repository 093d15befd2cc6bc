// The sliding side bar, the window's resize handling and the thumbnail
// context menu.
#include "mainwindow.h"

#include "widget_imgproc_sidebar.h"

#include <QCursor>
#include <QEasingCurve>
#include <QMenu>
#include <QPropertyAnimation>
#include <QPushButton>

namespace {

// The side bar and the push button slide for the same time, so they move as one.
constexpr int kSlideMilliseconds = 600;

int centredTop(int windowHeight, const QWidget* widget)
{
    // This gives the top that centres the widget vertically: a window height of 800 and a widget
    // height of 300 give 400 - 150 = 250.
    return windowHeight / 2 - widget->height() / 2;
}

QPropertyAnimation* slideAnimation(QWidget* target, QObject* parent)
{
    auto* animation = new QPropertyAnimation(target, "geometry", parent);
    animation->setEasingCurve(QEasingCurve::InOutSine);
    animation->setDuration(kSlideMilliseconds);
    return animation;
}

void slide(QPropertyAnimation* animation, const QRect& from, const QRect& to)
{
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->start();
}

} // namespace

void MainWindow::updateSideBar()
{
    const int w = width();
    // When hidden, the bar sits just past the right edge at x = width, and only the button shows,
    // flush with that edge.
    m_sideBar->move(w, centredTop(height(), m_sideBar));
    m_pbtn_push->move(w - m_pbtn_push->width(), centredTop(height(), m_pbtn_push));

    delete m_sideBarAnimation;
    delete m_pushAnimation;
    m_sideBarAnimation = slideAnimation(m_sideBar, this);
    m_pushAnimation = slideAnimation(m_pbtn_push, this);
}

void MainWindow::resizeEvent(QResizeEvent*)
{
    // While the bar is out, both widgets are only moved to stay flush with the new right edge, and
    // the animations are kept.
    if (!m_sideBarShown) {
        updateSideBar();
        return;
    }
    const int sideWidth = m_sideBar->width();
    m_sideBar->move(width() - sideWidth, centredTop(height(), m_sideBar));
    // A width of 1000, a bar of 250 and a button of 30 put the bar at 750 and the button at 720.
    m_pbtn_push->move(width() - sideWidth - m_pbtn_push->width(),
                      centredTop(height(), m_pbtn_push));
}

void MainWindow::on_m_pbtn_push_clicked()
{
    const int w = width();
    const int sw = m_sideBar->width();
    const int sh = m_sideBar->height();
    const int bw = m_pbtn_push->width();
    const int bh = m_pbtn_push->height();
    const int sideTop = centredTop(height(), m_sideBar);
    const int pushTop = centredTop(height(), m_pbtn_push);

    // The parked and shown places differ only in x: the bar moves by its own width, and the button
    // moves by the bar's width, which keeps it just left of the bar.
    const QRect sideParked(w, sideTop, sw, sh);
    const QRect sideShown(w - sw, sideTop, sw, sh);
    const QRect pushParked(w - bw, pushTop, bw, bh);
    const QRect pushShown(w - sw - bw, pushTop, bw, bh);
    if (!m_sideBarShown) {
        // A page already given to the bar is kept; only an empty bar takes the shown page.
        if (!m_sideBar->hasImage()) {
            m_sideBar->setImage(shownPage());
        }
        slide(m_sideBarAnimation, sideParked, sideShown);
        slide(m_pushAnimation, pushParked, pushShown);
        m_pbtn_push->setText(QStringLiteral(">>"));
    } else {
        slide(m_sideBarAnimation, sideShown, sideParked);
        slide(m_pushAnimation, pushShown, pushParked);
        m_pbtn_push->setText(QStringLiteral("<<"));
    }
    // The flag flips when the slide starts, so updateActionStatus and resizeEvent see the new
    // state during the animation.
    m_sideBarShown = !m_sideBarShown;
    updateActionStatus();
}

// The menu's items work on the list's selection, not on the clicked item.
void MainWindow::on_thumbContextMenu(int /*index*/)
{
    m_thumbMenu->popup(QCursor::pos());
}
