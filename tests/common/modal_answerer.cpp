#include "modal_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

ModalAnswerer::ModalAnswerer(QMessageBox::StandardButton answer, QObject* parent)
    : QObject(parent), m_answer(answer)
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::poll);
    m_timer.start();
}

void ModalAnswerer::poll()
{
    if (m_handled != nullptr && !m_handled->isVisible()) {
        m_handled = nullptr; // a dialog shown again is handled again
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible() || modal == m_handled) {
        return;
    }
    m_handled = modal;
    // Acting from a fresh zero timer lets this timer fire again inside any
    // event loop that the action opens (a box shown by a handler's click).
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        QPointer<QMessageBox> target(box);
        QTimer::singleShot(0, this, [this, target] {
            if (target != nullptr) {
                answer(target);
            }
        });
    } else if (m_handler) {
        QPointer<QWidget> target(modal);
        QTimer::singleShot(0, this, [this, target] {
            if (target != nullptr) {
                m_handler(target);
            }
        });
    }
}

void ModalAnswerer::answer(QMessageBox* box)
{
    m_seen.append(SeenBox{box->windowTitle(), box->text(), box->icon()});
    QAbstractButton* button = m_chooser ? m_chooser(box) : nullptr;
    if (button == nullptr) {
        button = box->button(m_answer);
    }
    if (button == nullptr) {
        button = box->escapeButton();
    }
    if (button == nullptr) {
        button = box->defaultButton();
    }
    if (button != nullptr) {
        button->click();
    } else {
        box->reject();
    }
}
