#include "dialog_driving.h"

#include "myfiledialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QTest>

namespace dialog_driving {

MyFileDialog* chooserOf(QWidget& dialog)
{
    return dialog.findChild<MyFileDialog*>(QStringLiteral("fileDialog"));
}

void pickFormat(QWidget& dialog, int index)
{
    auto* types = chooserOf(dialog)->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    types->setCurrentIndex(index);
    QMetaObject::invokeMethod(types, "activated", Q_ARG(int, index));
    QMetaObject::invokeMethod(types, "activated", Q_ARG(QString, types->itemText(index)));
}

void typeName(QWidget& dialog, const QString& name)
{
    QLineEdit* edit = chooserOf(dialog)->fileNameEdit();
    // The chooser drops a listed file from its selection only while the
    // field has the focus, as it has when the operator types.
    QApplication::setActiveWindow(&dialog);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, name);
    emit edit->editingFinished();
}

void clickAccept(QWidget& dialog)
{
    auto* buttons = chooserOf(dialog)->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    for (QAbstractButton* button : buttons->buttons()) {
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
            button->click();
            return;
        }
    }
    qFatal("the chooser has no accept button");
}

void choose(QWidget& dialog, const QString& folder, int format, const QString& name)
{
    chooserOf(dialog)->setDirectory(folder);
    pickFormat(dialog, format);
    typeName(dialog, name);
    clickAccept(dialog);
}

} // namespace dialog_driving
