// Own-thread mode: the process has no Qt application, so the library runs
// its dialogs on a UI thread of its own and every request crosses to it.
#include "NyTwainUI.h"

#include "abnormal/abnormal_image.h"
#include "entry/manager_thread.h"
#include "manager/manager.h"
#include "progress/dialog_progress_ui.h"

#include "modal_answerer.h"
#include "result_recorder.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

using namespace nytwainui;

namespace {

// Runs work on the library's UI thread and waits for it.
void onUiThread(const std::function<void()>& work)
{
    // BlockingQueuedConnection makes the test thread wait until the work has run on the manager's
    // thread. This helper must never be called from that thread itself.
    QMetaObject::invokeMethod(currentManager(), work, Qt::BlockingQueuedConnection);
}

bool progressDialogOpen()
{
    bool open = false;
    // progressUi() is read on the UI thread that owns the manager, not on the test thread.
    onUiThread([&] { open = currentManager()->progressUi() != nullptr; });
    return open;
}

// The condition is polled every 20 ms. A timeout of 5000 ms allows about 250 polls before false is
// returned.
bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// A modal-box answerer living on the UI thread for the life of the object.
class UiAnswerer
{
public:
    explicit UiAnswerer(ModalAnswerer::Handler handler)
    {
        // The reference captures are safe because the call blocks. The answerer is created on the
        // UI thread with the manager as parent, so it lives on that thread.
        onUiThread([&] {
            m_answerer = new ModalAnswerer(QMessageBox::Ok, currentManager());
            m_answerer->setHandler(std::move(handler));
        });
    }
    ~UiAnswerer()
    {
        // The answerer is deleted on the thread it lives on.
        onUiThread([this] { delete m_answerer; });
    }

private:
    ModalAnswerer* m_answerer = nullptr;
};

template <typename Widget> Widget* child(QWidget* dialog, const char* name)
{
    return dialog->findChild<Widget*>(name);
}

} // namespace

// Runs first: nothing exists yet.
TEST(OwnThread, CloseBeforeInitDoesNothing)
{
    // Every flag value, including -1, returns 0 before anything exists, and no manager or Qt
    // application is created as a side effect.
    for (int flags : {0, 1, 2, 4, -1})
        EXPECT_EQ(close_ui(flags), 0) << flags;
    EXPECT_EQ(currentManager(), nullptr);
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

TEST(OwnThread, ProgressRunReportsFromItsOwnThreads)
{
    ResultRecorder recorder;
    ui_notify_func notify;
    ASSERT_EQ(show_progress_ui(nullptr, recorder.callable(), &notify), 0);
    // The notify slot is filled before the call returns.
    ASSERT_TRUE(static_cast<bool>(notify));
    ASSERT_NE(currentManager(), nullptr);
    // In own-thread mode the manager's thread must differ from the test thread.
    QThread* uiThread = currentManager()->thread();
    EXPECT_NE(uiThread, QThread::currentThread());
    EXPECT_TRUE(progressDialogOpen());

    // The notifications come from a separate thread, as they would from a scan. Finishing the scan
    // must bring exactly one CLOSE_NORMAL report.
    std::thread scan([&] {
        notify(NOTIFY_SCAN_WORKING, nullptr, 0);
        notify(NOTIFY_IMAGE_RECEIVED, nullptr, 0);
        notify(NOTIFY_SCAN_FINISHED, nullptr, 0);
    });
    scan.join();
    // The report arrives asynchronously from the library's threads, so the test waits up to 5 s.
    ASSERT_TRUE(waitFor([&] { return recorder.count() == 1; }, 5000));
    const auto report = recorder.reports().front();
    EXPECT_EQ(report.result, UI_RESULT_CLOSE_NORMAL);
    EXPECT_NE(report.thread, std::this_thread::get_id());
    EXPECT_TRUE(waitFor([] { return !progressDialogOpen(); }, 2000));
}

TEST(OwnThread, CloseFlagsAfterInit)
{
    ResultRecorder recorder;
    ui_notify_func notify;
    ASSERT_EQ(show_progress_ui(nullptr, recorder.callable(), &notify), 0);
    // Flags 0, 2 and 4 leave the progress dialog open, and only flag 1 closes it. No report may
    // reach the recorder within 700 ms of that close.
    for (int flags : {0, 2, 4}) {
        EXPECT_EQ(close_ui(flags), 0);
        EXPECT_TRUE(progressDialogOpen()) << flags;
    }
    EXPECT_EQ(close_ui(1), 0);
    EXPECT_FALSE(progressDialogOpen());
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_EQ(recorder.count(), 0u);
}

TEST(OwnThread, CloseAllKeepsManagerAndDropsCallables)
{
    Manager* manager = currentManager();
    ResultRecorder recorder;
    ui_notify_func notify;
    ASSERT_EQ(show_progress_ui(nullptr, recorder.callable(), &notify), 0);
    // Closing with -1 closes the dialog and keeps the same manager. A later notify through the old
    // slot must reach no one.
    EXPECT_EQ(close_ui(-1), 0);
    EXPECT_FALSE(progressDialogOpen());
    EXPECT_EQ(currentManager(), manager);
    notify(NOTIFY_IMAGE_RECEIVED, nullptr, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_EQ(recorder.count(), 0u);
}

TEST(OwnThread, ChoiceFromAnotherThreadAnswersWhatWasChosen)
{
    // Row 1 is the second device, whose first field is 9, the value expected back from
    // choose_scanner.
    UiAnswerer answerer([](QWidget* dialog) {
        child<QListWidget>(dialog, "listWidget")->setCurrentRow(1);
        QTest::mouseClick(child<QPushButton>(dialog, "pbtn_ok"), Qt::LeftButton);
    });
    const std::vector<_dev_que_ui> devices = {{4, "A - 1 - x", "S1"}, {9, "A - 1 - y", "S2"}};
    EXPECT_EQ(choose_scanner(devices), 9);
}

TEST(OwnThread, AbnormalPageIsShownBeforeTheCallerFreesIt)
{
    UiAnswerer answerer([](QWidget* dialog) {
        QTest::mouseClick(child<QPushButton>(dialog, "pushButton_reserve"), Qt::LeftButton);
    });
    // The 8 × 4 = 32 bytes are filled with 0x80 and owned by the test, which frees them right
    // after the call returns.
    constexpr size_t kBytes = size_t{8} * 4;
    auto* pixels = new SANE_Byte[kBytes];
    std::fill(pixels, pixels + kBytes, 0x80);
    SANE_Image frame{{SANE_FRAME_GRAY, SANE_TRUE, 8, 8, 4, 8}, pixels};
    // The reserve button makes abnormal_image return 1. The pixels are deleted only afterwards, so
    // the dialog must have read them before returning.
    EXPECT_EQ(abnormal_image(&frame, nullptr), 1);
    delete[] pixels;
}
