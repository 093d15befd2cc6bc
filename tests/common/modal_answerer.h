// Answers the modal boxes that a GUI test makes appear: a timer looks at
// QApplication::activeModalWidget() and clicks the chosen button of every
// message box, noting its title and text. Widgets that are no message box
// go to an optional handler (fill a dialog in, accept or reject it).
#ifndef NY_TEST_MODAL_ANSWERER_H
#define NY_TEST_MODAL_ANSWERER_H

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class ModalAnswerer : public QObject
{
    Q_OBJECT

public:
    struct SeenBox
    {
        QString title;
        QString text;
        QMessageBox::Icon icon;
    };
    using Handler = std::function<void(QWidget* modal)>;
    // Picks the button to click in a message box; null falls back to the
    // standard answer.
    using Chooser = std::function<QAbstractButton*(QMessageBox* box)>;

    // Starts watching at once; stops when destroyed.
    explicit ModalAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok,
                           QObject* parent = nullptr);

    void setAnswer(QMessageBox::StandardButton answer) { m_answer = answer; }
    // Called once for each other modal widget that becomes active.
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    void setChooser(Chooser chooser) { m_chooser = std::move(chooser); }

    const QList<SeenBox>& seenBoxes() const { return m_seen; }
    void clear() { m_seen.clear(); }

private:
    void poll();
    void answer(QMessageBox* box);

    QTimer m_timer;
    QMessageBox::StandardButton m_answer;
    Handler m_handler;
    Chooser m_chooser;
    QPointer<QWidget> m_handled;
    QList<SeenBox> m_seen;
};

#endif
