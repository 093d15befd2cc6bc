// The insert-position dialog: the remembered choice is offered again, OK
// stores what the operator picked, and cancelling stores nothing.
#include "dialog_insertindex.h"
#include "profile_fixture.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// Returns the first child, searched recursively, whose object name matches, so tests can reach a
// radio button by its name.
QRadioButton* radio(QDialog& dialog, const char* name)
{
    return dialog.findChild<QRadioButton*>(QString::fromLatin1(name));
}

QPushButton* button(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    // Takes the dialog's first button box and returns its standard button of the given kind.
    return dialog.findChild<QDialogButtonBox*>()->button(which);
}

} // namespace

class TestDialogInsertIndex : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init before every test function and every data row, so each case starts from a
    // reset profile.
    void init() { profile_fixture::reset(); }

    void firstUseOffersTheEnd();
    void choiceIsStoredAndOfferedAgain_data();
    void choiceIsStoredAndOfferedAgain();
    void unknownStoredValueIsKept();
    void cancelStoresNothing();
};

void TestDialogInsertIndex::firstUseOffersTheEnd()
{
    Dialog_InsertIndex dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QString("Insert index selection"));
    QVERIFY(radio(dialog, "rbtn_last")->isChecked());
    QCOMPARE(dialog.m_insertType, int(InsertType_AfterLast));
    QCOMPARE(button(dialog, QDialogButtonBox::Ok)->text(), QString("ok"));
    QCOMPARE(button(dialog, QDialogButtonBox::Cancel)->text(), QString("cancel"));
    dialog.show();
    QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // OK stores the default choice even though the operator changed nothing, which gives 3 for the
    // last position.
    QCOMPARE(profile_fixture::text(), QString("[insertScan]\ninsertType=3\n"));
}

void TestDialogInsertIndex::choiceIsStoredAndOfferedAgain_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("type");
    QTest::newRow("before first") << "rbtn_first" << 0;
    QTest::newRow("before current") << "rbtn_beforeCurr" << 1;
    QTest::newRow("after current") << "rbtn_afterCurr" << 2;
    QTest::newRow("after last") << "rbtn_last" << 3;
}

void TestDialogInsertIndex::choiceIsStoredAndOfferedAgain()
{
    QFETCH(QString, button);
    QFETCH(int, type);
    // Seeds the profile with a different type, (type + 1) % 4: for example, type 3 seeds 0. The
    // click therefore has to change the choice rather than leave the seeded one in place.
    profile_fixture::write(QStringLiteral("[insertScan]\ninsertType=%1\n").arg((type + 1) % 4));
    {
        // The first dialog lives in its own scope, so it is gone before the stored text is read
        // and a fresh dialog is built from it.
        Dialog_InsertIndex dialog(nullptr);
        dialog.show();
        QTest::mouseClick(radio(dialog, qPrintable(button)), Qt::LeftButton);
        QCOMPARE(dialog.m_insertType, type);
        // The global qualifier is needed because the fetched QString named button hides the helper
        // function.
        QTest::mouseClick(::button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    }
    QCOMPARE(profile_fixture::text(), QStringLiteral("[insertScan]\ninsertType=%1\n").arg(type));
    Dialog_InsertIndex reopened(nullptr);
    QVERIFY(radio(reopened, qPrintable(button))->isChecked());
    QCOMPARE(reopened.m_insertType, type);
}

void TestDialogInsertIndex::unknownStoredValueIsKept()
{
    // An out-of-range value, 7, is shown with the last radio button checked, but the dialog keeps
    // the raw 7 and writes it back on OK.
    profile_fixture::write("[insertScan]\ninsertType=7\n");
    Dialog_InsertIndex dialog(nullptr);
    QVERIFY(radio(dialog, "rbtn_last")->isChecked());
    QCOMPARE(dialog.m_insertType, 7);
    dialog.show();
    QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(profile_fixture::text(), QString("[insertScan]\ninsertType=7\n"));
    // With the unknown type 7, insertPosition gives -1 for these arguments.
    QCOMPARE(insertPosition(dialog.m_insertType, 5, 2), -1);
}

void TestDialogInsertIndex::cancelStoresNothing()
{
    Dialog_InsertIndex dialog(nullptr);
    dialog.show();
    QTest::mouseClick(radio(dialog, "rbtn_first"), Qt::LeftButton);
    QTest::mouseClick(button(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // A second dialog checks that Escape rejects just as Cancel does.
    Dialog_InsertIndex escaped(nullptr);
    escaped.show();
    QTest::keyClick(&escaped, Qt::Key_Escape);
    QCOMPARE(escaped.result(), int(QDialog::Rejected));
    // Neither way of dismissing the dialog writes anything, so the configuration file is never
    // created.
    QVERIFY(!QFile::exists(profile_fixture::configFile()));
}

QTEST_MAIN(TestDialogInsertIndex)
#include "tst_dialog_insertindex.moc"
