// The page-number field keeps only the page when it gets the focus.
#include "nylineedit.h"

#include <QtTest>

class PageFieldTest : public QObject
{
    Q_OBJECT

private slots:
    void focusKeepsThePage_data();
    void focusKeepsThePage();
    void typingReplacesThePage();
};

void PageFieldTest::focusKeepsThePage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    // On focus the text is cut before the first slash and what is left is selected: "3/12" keeps
    // "3", and "/5" keeps nothing.
    QTest::newRow("page of count") << "3/12"
                                   << "3";
    QTest::newRow("no count") << "7"
                              << "7";
    QTest::newRow("count only") << "/5"
                                << "";
    QTest::newRow("several slashes") << "1/2/3"
                                     << "1";
    QTest::newRow("empty") << ""
                           << "";
}

void PageFieldTest::focusKeepsThePage()
{
    QFETCH(QString, text);
    QFETCH(QString, kept);
    NyLineEdit field;
    field.setText(text);
    // The event is sent straight to the field, so no shown window or real focus is needed.
    QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(&field, &focus);
    QCOMPARE(field.text(), kept);
    QCOMPARE(field.selectedText(), kept);
}

void PageFieldTest::typingReplacesThePage()
{
    // A second field takes focus first so that setFocus on the page field is a real focus change.
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* field = new NyLineEdit(&window);
    field->setText("3/12");
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    field->setFocus(Qt::TabFocusReason);
    // Focus in a shown window arrives through the event loop, so the check is retried until it
    // holds.
    QTRY_VERIFY(field->hasFocus());
    // The focus left "3" selected, so the typed digit replaces it instead of being added to it.
    QTest::keyClicks(field, "9");
    QCOMPARE(field->text(), QString("9"));
}

QTEST_MAIN(PageFieldTest)
#include "page_field_test.moc"
