// The scan's own small dialogs: the double-feed question and the window
// that waits for the OCR thread, in the three languages.
#include "NySane.h"
#include "dialog_abnormalimage.h"
#include "dialog_waitingocr.h"
#include "main_window_fixture.h"
#include "nyimgview.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <thread>

// Uses neither a main window nor a fixture; each test builds its dialogs on its own.
class TestScanDialogs : public QObject
{
    Q_OBJECT

private slots:
    void abnormalImageAnswers_data();
    void abnormalImageAnswers();
    void textsInEveryLanguage_data();
    void textsInEveryLanguage();
    void waitingOcrClosesOnTheThreadsSignal();
};

void TestScanDialogs::abnormalImageAnswers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    // The result column is an int, so the enum values are cast. The empty button name stands for
    // pressing Escape.
    QTest::newRow("reserve") << "pushButton_reserve" << int(NYSANE_IMAGE_KEEP);
    QTest::newRow("discard") << "pushButton_discard" << int(NYSANE_IMAGE_DISCARD);
    QTest::newRow("escape") << QString() << int(NYSANE_IMAGE_DISCARD);
}

// The page is shown in the dialog's own view; closing it any other way
// than with Reserve discards the page.
void TestScanDialogs::abnormalImageAnswers()
{
    QFETCH(QString, button);
    QFETCH(int, result);
    NyImage page = nullptr;
    QCOMPARE(NyBase_CreateImage(40, 30, NYBASE_IMGTYPE_GRAY, NYBASE_IMGORIGIN_TOP, &page),
             NYBASE_ERR_OK);
    // The page is destroyed right after the dialog is built, yet the view must still hold an
    // image. The dialog therefore must not depend on the caller's page staying alive.
    Dialog_AbnormalImage dialog(page, nullptr);
    NyBase_DestroyImage(page);
    QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    auto* view = dialog.findChild<NyImgView*>();
    QVERIFY(view != nullptr);
    NyImage shown = nullptr;
    view->getImage(&shown);
    QVERIFY(shown != nullptr);
    // A zero timer fires only inside exec()'s event loop. Clicking before exec() would not reach
    // the modal loop.
    QTimer::singleShot(0, &dialog, [&] {
        if (button.isEmpty()) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
        } else {
            dialog.findChild<QPushButton*>(button)->click();
        }
    });
    dialog.exec();
    QCOMPARE(dialog.getResult(), result);
}

void TestScanDialogs::textsInEveryLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("texts");
    // The order matches the list compared below: the abnormal dialog's title, Reserve, Discard,
    // the waiting dialog's title, then its label.
    QTest::newRow("english") << "english"
                             << QStringList{"Abnormal image", "Reserve image", "Discard image",
                                            "Processing OCR...", "OCR in progress, please wait..."};
    QTest::newRow("chinese") << "chinese"
                             << QStringList{"异常图像", "保留图像", "丢弃图像",
                                            "正在进行OCR处理...", "正在进行OCR识别，请稍候..."};
    QTest::newRow("chinese-trad") << "chinese-trad"
                                  << QStringList{"異常影像", "保留影像", "捨棄影像",
                                                 "正在進行OCR處理...",
                                                 "正在進行OCR辨識，請稍候..."};
}

// Every text is translated and fits its widget. With NY_SCREENSHOTS set the
// dialogs are saved there as pictures.
void TestScanDialogs::textsInEveryLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, texts);
    Translations translations;
    // Scoped to this row, so each language is installed and later dropped on its own.
    QVERIFY(translations.install(language));
    NyImage page = nullptr;
    NyBase_CreateImage(400, 300, NYBASE_IMGTYPE_RGB, NYBASE_IMGORIGIN_TOP, &page);
    Dialog_AbnormalImage abnormal(page, nullptr);
    NyBase_DestroyImage(page);
    Dialog_WaitingOcr waiting(nullptr);
    abnormal.show();
    waiting.show();
    auto* reserve = abnormal.findChild<QPushButton*>("pushButton_reserve");
    auto* discard = abnormal.findChild<QPushButton*>("pushButton_discard");
    auto* text = waiting.findChild<QLabel*>("label_text");
    QCOMPARE((QStringList{abnormal.windowTitle(), reserve->text(), discard->text(),
                          waiting.windowTitle(), text->text()}),
             texts);
    for (QWidget* widget : {static_cast<QWidget*>(reserve), static_cast<QWidget*>(discard),
                            static_cast<QWidget*>(text)}) {
        // After show(), each widget must be at least as wide as its size hint, so its translated
        // text is not clipped.
        QVERIFY(widget->width() >= widget->sizeHint().width());
    }
    const QString folder = qEnvironmentVariable("NY_SCREENSHOTS");
    if (!folder.isEmpty()) {
        abnormal.grab().save(QDir(folder).filePath("abnormal_" + language + ".png"));
        waiting.grab().save(QDir(folder).filePath("waiting_" + language + ".png"));
    }
}

// The OCR thread's signal reaches the dialog through the event queue, also
// when it comes before the dialog runs.
void TestScanDialogs::waitingOcrClosesOnTheThreadsSignal()
{
    Dialog_WaitingOcr dialog(nullptr);
    // The emission and the join both finish before exec() starts. exec() must still return
    // Accepted, so the signal cannot have been lost.
    std::thread worker([&dialog] { emit dialog.ocrFinish(); });
    worker.join();
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));

    // This time the signal comes about 100 ms after the same dialog has entered exec() again. The
    // join follows exec(), so the thread is not left running.
    std::thread late([&dialog] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        emit dialog.ocrFinish();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    late.join();
}

// QTEST_MAIN runs the three private slots, and the _data slots feed their rows.
QTEST_MAIN(TestScanDialogs)
#include "tst_scan_dialogs.moc"
