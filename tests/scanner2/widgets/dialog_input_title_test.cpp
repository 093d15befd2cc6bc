// The name-input box's title in each of its two builds.
#include "dialog_input.h"

#include <QtTest>

class DialogInputTitleTest : public QObject
{
    Q_OBJECT

private slots:
    void title() { QCOMPARE(Dialog_Input().windowTitle(), QString(NY_EXPECTED_INPUT_TITLE)); }
};

QTEST_MAIN(DialogInputTitleTest)
#include "dialog_input_title_test.moc"
