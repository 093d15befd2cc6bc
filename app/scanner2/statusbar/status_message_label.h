// The status bar's message field: a message longer than the room it gets is
// cut short with an ellipsis, and shown whole as its tooltip, so that it
// never widens the window or pushes the other fields and the zoom tools out.
#ifndef NY_STATUS_MESSAGE_LABEL_H
#define NY_STATUS_MESSAGE_LABEL_H

#include <QLabel>

class StatusMessageLabel : public QLabel
{
    Q_OBJECT

public:
    explicit StatusMessageLabel(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool isCut() const;
};

#endif
