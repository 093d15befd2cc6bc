// The name-input box's title for each of its two users.
#include "dialog_input.h"

#include <QtTest>

// Needed so the Title enum can be a data column and go through QFETCH.
Q_DECLARE_METATYPE(Dialog_Input::Title)

class DialogInputTitleTest : public QObject
{
    Q_OBJECT

private slots:
    void title_data();
    void title();
    void programsTitleByDefault();
};

// One row for each Title; the Form kind shows the plain title "Dialog".
void DialogInputTitleTest::title_data()
{
    QTest::addColumn<Dialog_Input::Title>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("program") << Dialog_Input::Title::SchemeNameChange
                             << QString("configuration scheme name change");
    QTest::newRow("settings library") << Dialog_Input::Title::Form << QString("Dialog");
}

void DialogInputTitleTest::title()
{
    QFETCH(Dialog_Input::Title, kind);
    QFETCH(QString, expected);
    QCOMPARE(Dialog_Input(nullptr, kind).windowTitle(), expected);
}

void DialogInputTitleTest::programsTitleByDefault()
{
    // A dialog built without arguments must use the SchemeNameChange title.
    QCOMPARE(Dialog_Input().windowTitle(), QString("configuration scheme name change"));
}

QTEST_MAIN(DialogInputTitleTest)
#include "dialog_input_title_test.moc"
