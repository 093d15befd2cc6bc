// The TWAIN data-source dialog and the abnormal-image dialog.
#include "NyTwainUI.h"

#include "abnormal/abnormal_image.h"
#include "abnormal/dialog_abnormal_img_select.h"
#include "twain/dialog_twain_source_select.h"

#include "modal_answerer.h"

#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QWindow>
#include <QtTest>

#include <cstring>

namespace {

// The record is value-initialised and strncpy copies at most size-1 bytes, so the last byte of
// each name stays zero and every name is terminated. The Manufacturer is fixed.
TW_IDENTITY identity(const char* product, TW_UINT16 major, TW_UINT16 minor, TW_UINT32 id)
{
    TW_IDENTITY record{};
    record.Id = id;
    record.Version.MajorNum = major;
    record.Version.MinorNum = minor;
    std::strncpy(record.ProductName, product, sizeof(record.ProductName) - 1);
    std::strncpy(record.Manufacturer, "Maker", sizeof(record.Manufacturer) - 1);
    return record;
}

QListWidget* listOf(QWidget* dialog)
{
    return dialog->findChild<QListWidget*>("listWidget");
}

// findChild returns null when no push button has that object name, so the names passed must match
// the dialogs' own.
void click(QWidget* dialog, const char* button)
{
    QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
}

// Records cross the interface as 168 raw bytes.
bool sameBytes(const void* left, const void* right)
{
    return std::memcmp(left, right, sizeof(TW_IDENTITY)) == 0;
}

// The comparison covers all bytes against a value-initialised record. The tests use this zero
// record as the result of a cancelled or empty choice.
bool isZero(const TW_IDENTITY& record)
{
    const TW_IDENTITY zero{};
    return sameBytes(&record, &zero);
}

} // namespace

class SmallDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    // Records are Alpha, Beta, Alpha. The name match is case-sensitive and falls back to row 0
    // when nothing matches. When two names are equal, it picks the later one, row 2.
    void twainRowsAndPreselection_data()
    {
        QTest::addColumn<QString>("defaultName");
        QTest::addColumn<int>("current");
        QTest::newRow("exact name") << "Beta" << 1;
        QTest::newRow("case differs") << "beta" << 0;
        QTest::newRow("no match") << "Gamma" << 0;
        QTest::newRow("equal names: the last") << "Alpha" << 2;
    }

    void twainRowsAndPreselection()
    {
        QFETCH(QString, defaultName);
        QFETCH(int, current);
        const std::vector<TW_IDENTITY> records = {
            identity("Alpha", 1, 2, 1), identity("Beta", 3, 10, 2), identity("Alpha", 2, 0, 3)};
        Dialog_Twain_Source_Select dialog(records, defaultName.toStdString(), nullptr);
        QCOMPARE(listOf(&dialog)->count(), 3);
        // A row is the product name, a space, and major.minor with the minor number unpadded, so 3
        // and 10 give "3.10".
        QCOMPARE(listOf(&dialog)->item(0)->text(), QString("Alpha 1.2"));
        QCOMPARE(listOf(&dialog)->item(1)->text(), QString("Beta 3.10"));
        QCOMPARE(listOf(&dialog)->currentRow(), current);
    }

    // ProductName is filled with 'N' and has no terminator. The row text must stop at the field's
    // full width of 34 characters before appending the version.
    void twainRowStaysInsideAnUnterminatedName()
    {
        TW_IDENTITY record = identity("", 1, 0, 1);
        std::memset(record.ProductName, 'N', sizeof(record.ProductName));
        Dialog_Twain_Source_Select dialog({record}, "", nullptr);
        QCOMPARE(listOf(&dialog)->item(0)->text(), QString(34, 'N') + " 1.0");
    }

    // show_twain_srclist_ui returns 0 in all three cases, so the choice is told apart only by the
    // record written to chosen. OK copies the preselected Beta, a double-click copies row 0, and
    // Cancel writes a zero record.
    void twainChoiceCopiesTheWholeRecord()
    {
        const std::vector<TW_IDENTITY> records = {identity("Alpha", 1, 2, 1),
                                                  identity("Beta", 3, 10, 2)};
        ModalAnswerer answerer;
        answerer.setHandler([](QWidget* dialog) { click(dialog, "pushButton_OK"); });
        TW_IDENTITY chosen{};
        QCOMPARE(show_twain_srclist_ui(records.data(), 2, "Beta", nullptr, &chosen), 0);
        QVERIFY(sameBytes(&chosen, &records[1]));

        answerer.setHandler([](QWidget* dialog) {
            auto* list = listOf(dialog);
            list->setCurrentRow(0);
            emit list->itemDoubleClicked(list->item(0));
        });
        QCOMPARE(show_twain_srclist_ui(records.data(), 2, "Beta", nullptr, &chosen), 0);
        QVERIFY(sameBytes(&chosen, &records[0]));

        answerer.setHandler([](QWidget* dialog) { click(dialog, "pushButton_Cancel"); });
        QCOMPARE(show_twain_srclist_ui(records.data(), 2, "Beta", nullptr, &chosen), 0);
        QVERIFY(isZero(chosen));
    }

    void twainEmptyListAndEscKeepTheDialogOpen()
    {
        // With no records, OK and Escape both leave the dialog open, and GetIdentify overwrites
        // the given record with zeros. Only closing the window ends the dialog, with the result
        // Rejected.
        Dialog_Twain_Source_Select dialog({}, "Beta", nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        click(&dialog, "pushButton_OK");
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        TW_IDENTITY chosen = identity("x", 1, 1, 1);
        dialog.GetIdentify(&chosen);
        QVERIFY(isZero(chosen));
        dialog.windowHandle()->close();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // Reserve answers 1, discard answers 0, and closing the window counts the same as discard.
    void abnormalPageAnswers_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("answer");
        QTest::newRow("reserve") << "pushButton_reserve" << 1;
        QTest::newRow("discard") << "pushButton_discard" << 0;
        QTest::newRow("window closed") << "" << 0;
    }

    void abnormalPageAnswers()
    {
        QFETCH(QString, action);
        QFETCH(int, answer);
        ModalAnswerer answerer;
        answerer.setHandler([action](QWidget* dialog) {
            if (action.isEmpty())
                dialog->windowHandle()->close();
            else
                click(dialog, action.toLatin1().constData());
        });
        // The buffer holds 48 bytes per line times 8 lines, 384 bytes of 0x40, which matches a
        // 16-pixel-wide RGB frame of 8 lines at 8 bits per sample.
        std::vector<SANE_Byte> pixels(size_t(3 * 16) * 8, 0x40);
        SANE_Image frame{{SANE_FRAME_RGB, SANE_TRUE, 3 * 16, 16, 8, 8}, pixels.data()};
        QCOMPARE(abnormal_image(&frame, nullptr), answer);
    }

    // The caller's image is destroyed before the dialog is shown, yet the view must still show the
    // 0x30 fill. The stack has two pages, and the current one is not "page". No answer has been
    // given, so getUserSelect is 0.
    void abnormalPageOutlivesTheCallersImage()
    {
        NyImage image = nullptr;
        QCOMPARE(NyBase_CreateImage(40, 30, NYBASE_IMGTYPE_GRAY, NYBASE_IMGORIGIN_TOP, &image), 0u);
        NyByte* data = nullptr;
        NyBase_GetImageData(image, &data);
        NyImageInfo info{};
        NyBase_GetImageInfo(image, &info);
        // widthStep is the length of one row in memory, so widthStep * height covers every row,
        // including any padding.
        std::memset(data, 0x30, size_t(info.widthStep) * info.height);

        Dialog_abnormal_img_select dialog(image, nullptr);
        NyBase_DestroyImage(image);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* stack = dialog.findChild<QStackedWidget*>("stackedWidget");
        QCOMPARE(stack->count(), 2);
        QWidget* view = stack->currentWidget();
        QVERIFY(view != dialog.findChild<QWidget*>("page"));
        const QImage shown = view->grab().toImage();
        QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(0x30, 0x30, 0x30));
        QCOMPARE(dialog.getUserSelect(), 0);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SmallDialogsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_small_dialogs.moc"
