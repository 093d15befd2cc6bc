/*
 * Finds the visible progress dialog by its Qt class name among the top-level widgets, then reads
 * or clicks its children by object name. Each helper searches anew on every call and answers with
 * empty text, false or null when no such dialog is shown.
 */
#include "progress_dialog_probe.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

QWidget* visibleProgressDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() &&
            qstrcmp(widget->metaObject()->className(), "Dialog_progress_ui") == 0) {
            return widget;
        }
    }
    return nullptr;
}

QString progressStatusText()
{
    QWidget* dialog = visibleProgressDialog();
    auto* label = dialog != nullptr ? dialog->findChild<QLabel*>("label") : nullptr;
    return label != nullptr ? label->text() : QString();
}

bool progressButtonVisible(const char* objectName)
{
    QWidget* dialog = visibleProgressDialog();
    auto* button = dialog != nullptr ? dialog->findChild<QPushButton*>(objectName) : nullptr;
    return button != nullptr && button->isVisible();
}

bool clickProgressButton(const char* objectName)
{
    if (!progressButtonVisible(objectName)) {
        return false;
    }
    // The click is a synthetic left press and release at the button's centre, delivered at once
    // through QTest.
    QTest::mouseClick(visibleProgressDialog()->findChild<QPushButton*>(objectName), Qt::LeftButton);
    return true;
}
