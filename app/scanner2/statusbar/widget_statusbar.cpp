/*
 * Fills the status bar panel. The constructor builds a fixed-size zoom tool bar from the two
 * actions passed in plus a percentage label, and the setters write formatted text into the form's
 * labels. An event filter on the device message label turns a double click on it into
 * statusInfoDblClick. setDeviceStatusInfo also records whether the message is an error, for
 * showsError.
 */
#include "widget_statusbar.h"
#include "ui_widget_statusbar.h"

#include <QEvent>
#include <QLabel>
#include <QToolBar>

Widget_StatusBar::Widget_StatusBar(QAction* zoomIn, QAction* zoomOut, QWidget* parent)
    : QWidget(parent), ui(new Ui::Widget_StatusBar)
{
    ui->setupUi(this);
    // Lets a double click on the message label reach eventFilter.
    ui->lbl_devSts->installEventFilter(this);

    auto* zoomBar = new QToolBar(this);
    zoomBar->setObjectName(QStringLiteral("zoomBar"));
    zoomBar->setFixedHeight(20);
    zoomBar->setIconSize(QSize(16, 16));
    // The message gives way first: the zoom tools never go into the bar's
    // overflow menu.
    zoomBar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_zoomLabel = new QLabel(QStringLiteral("0%"), zoomBar);
    // The fixed width keeps the zoom buttons in place as the text changes. Its "0%" is replaced by
    // tr("zoom") until setScale is first called.
    m_zoomLabel->setFixedWidth(40);
    m_zoomLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    zoomBar->addAction(zoomIn);
    zoomBar->addWidget(m_zoomLabel);
    zoomBar->addAction(zoomOut);
    ui->horizontalLayout->addWidget(zoomBar, 0, Qt::AlignRight);

    ui->lbl_page->setText(tr("page"));
    ui->lbl_size->setText(tr("size"));
    ui->lbl_mousePos->setText(tr("mousePos"));
    m_zoomLabel->setText(tr("zoom"));
}

Widget_StatusBar::~Widget_StatusBar()
{
    delete ui;
}

void Widget_StatusBar::setDeviceStatusInfo(const QString& text, bool error)
{
    ui->lbl_devSts->setText(text);
    // A default-constructed palette with only the text colour set, so every other role takes
    // default values.
    QPalette palette;
    palette.setColor(QPalette::WindowText, error ? Qt::red : Qt::black);
    ui->lbl_devSts->setPalette(palette);
    m_showsError = error;
}

QString Widget_StatusBar::deviceStatusInfo() const
{
    return ui->lbl_devSts->text();
}

void Widget_StatusBar::setPageInfo(int count, int index)
{
    // index is zero-based: index 2 of 5 pages shows "3/5", and index -1 with count 0 shows "0/0".
    ui->lbl_page->setText(QStringLiteral("%1/%2").arg(index + 1).arg(count));
}

void Widget_StatusBar::setPixelInfo(int width, int height, int bits)
{
    ui->lbl_size->setText(QStringLiteral("%1*%2*%3").arg(width).arg(height).arg(bits));
}

void Widget_StatusBar::setMousePosInfo(int x, int y)
{
    ui->lbl_mousePos->setText(QStringLiteral("X:%1, Y:%2").arg(x).arg(y));
}

void Widget_StatusBar::setScale(double scale)
{
    // Truncated, not rounded: a scale of 0.999 shows 99%.
    m_zoomLabel->setText(QStringLiteral("%1%").arg(static_cast<int>(scale * 100)));
}

bool Widget_StatusBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->lbl_devSts && event->type() == QEvent::MouseButtonDblClick) {
        emit statusInfoDblClick();
        // The double click is consumed so the label does not also process it. Every other event,
        // and every other watched object, passes on unchanged.
        return true;
    }
    return false;
}
