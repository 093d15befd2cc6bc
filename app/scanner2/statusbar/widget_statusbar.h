// The panel inside the main window's status bar: device and command
// messages, page position, image size, mouse position and the zoom tools.
#ifndef NY_WIDGET_STATUSBAR_H
#define NY_WIDGET_STATUSBAR_H

#include <QWidget>

class QAction;
class QLabel;

namespace Ui {
class Widget_StatusBar;
}

class Widget_StatusBar : public QWidget
{
    Q_OBJECT

public:
    Widget_StatusBar(QAction* zoomIn, QAction* zoomOut, QWidget* parent);
    ~Widget_StatusBar() override;

    void setDeviceStatusInfo(const QString& text, bool error);
    QString deviceStatusInfo() const;
    // Whether the message field holds an error.
    bool showsError() const { return m_showsError; }
    void setPageInfo(int count, int index);
    void setPixelInfo(int width, int height, int bits);
    void setMousePosInfo(int x, int y);
    void setScale(double scale);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void statusInfoDblClick();

private:
    Ui::Widget_StatusBar* ui;
    QLabel* m_zoomLabel;
    bool m_showsError = false;
};

#endif
