#include "readable_files.h"

#include "NyBase.h"
#include "NyImgFmt.h"
#include "detached_work.h"
#include "std_string.h"
#include "stoppable_read.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace readable_files {

namespace {

// A reduced first page: cheap for large JPEG and PDF pages, and enough to
// find a cut-off or foreign file behind a known suffix.
constexpr NyUInt kProbeSide = 64;
// A check shorter than this shows no dialog.
constexpr int kQuietCheckMs = 500;
constexpr int kProgressTickMs = 50;

bool listedFormat(const std::string& name)
{
    NyUInt type = NYIMGFMT_TYPE_UNSUPPORTED;
    NyImgFmt_GetImgFmtTypeFromFileName(name.c_str(), &type);
    return type != NYIMGFMT_TYPE_UNSUPPORTED;
}

bool firstPageLoads(const std::string& name, StoppableRead& stoppable)
{
    NyImgFmtReader reader = stoppable.open(name);
    if (reader == nullptr) {
        return false;
    }
    NyImage page = nullptr;
    const bool loaded =
        NyImgFmt_LoadReducedImageFromReader(reader, 0, kProbeSide, nullptr, 0, NYBASE_IMGORIGIN_TOP,
                                            &page) == NYBASE_ERR_OK &&
        page != nullptr;
    NyBase_DestroyImage(page);
    stoppable.close(reader);
    return loaded;
}

// Holds the operator's input away from everything but one widget (and its
// children): the window under a check takes no command even before the
// check's dialog shows and makes itself modal.
class InputOnlyFor : public QObject
{
public:
    explicit InputOnlyFor(QWidget* receiver) : m_receiver(receiver)
    {
        qApp->installEventFilter(this);
    }
    ~InputOnlyFor() override { qApp->removeEventFilter(this); }
    InputOnlyFor(const InputOnlyFor&) = delete;
    InputOnlyFor& operator=(const InputOnlyFor&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!isOperatorInput(event->type())) {
            return false;
        }
        if (auto* widget = qobject_cast<QWidget*>(watched)) {
            return widget != m_receiver && !m_receiver->isAncestorOf(widget);
        }
        if (auto* window = qobject_cast<QWindow*>(watched)) {
            return window != m_receiver->windowHandle();
        }
        // A key shortcut goes to its action.
        return event->type() == QEvent::Shortcut;
    }

private:
    static bool isOperatorInput(QEvent::Type type)
    {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            return true;
        default:
            return false;
        }
    }

    QWidget* m_receiver;
};

// What the check and its waiter share. A cancel stops the check; it may
// outlive the wait (inside a large file): it then ends on its own and drops
// its result.
struct CheckState
{
    std::atomic<int> checked{0};
    std::atomic<bool> stop{false};
    StoppableRead stoppable;
    std::mutex mutex;
    // Quit on its own thread when the check ends; null once nobody waits.
    QEventLoop* waiter = nullptr;
    // Handed over here rather than inside the queued call, so that the
    // thread checker sees the result change threads.
    std::optional<Split> result;
};

void startCheck(const QStringList& fileNames, const std::shared_ptr<CheckState>& state)
{
    startDetachedWork([fileNames, state] {
        Split result = split(
            fileNames,
            [&state](int done) {
                state->checked = done;
                return !state->stop;
            },
            &state->stoppable);
        const std::lock_guard<std::mutex> lock(state->mutex);
        if (state->waiter != nullptr) {
            state->result = std::move(result);
            QMetaObject::invokeMethod(state->waiter, &QEventLoop::quit, Qt::QueuedConnection);
        }
    });
}

} // namespace

Split split(const QStringList& fileNames, const Progress& progress, StoppableRead* stoppable)
{
    StoppableRead ownRead;
    StoppableRead& read = stoppable != nullptr ? *stoppable : ownRead;
    Split result;
    for (const QString& fileName : fileNames) {
        const std::string name = getStdString(fileName);
        const bool unreadable =
            QFileInfo(fileName).isFile() && listedFormat(name) && !firstPageLoads(name, read);
        (unreadable ? result.unreadable : result.kept).append(fileName);
        if (progress && !progress(result.kept.size() + result.unreadable.size())) {
            break;
        }
    }
    return result;
}

std::optional<Split> splitShowingProgress(const QStringList& fileNames, QWidget* parent,
                                          const QString& labelText, const QString& cancelText)
{
    QProgressDialog dialog(labelText, cancelText, 0, static_cast<int>(fileNames.size()), parent);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumDuration(kQuietCheckMs);
    const InputOnlyFor onlyTheDialog(&dialog);

    QEventLoop loop;
    auto state = std::make_shared<CheckState>();
    state->waiter = &loop;
    startCheck(fileNames, state);
    bool cancelled = false;
    QObject::connect(&dialog, &QProgressDialog::canceled, &loop, [&] {
        cancelled = true;
        loop.quit();
    });
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &dialog,
                     [&dialog, &state] { dialog.setValue(state->checked); });
    tick.start(kProgressTickMs);
    loop.exec();
    const std::lock_guard<std::mutex> lock(state->mutex);
    state->waiter = nullptr;
    if (cancelled) {
        state->stop = true;
        state->stoppable.stop();
        return std::nullopt;
    }
    return std::move(state->result);
}

} // namespace readable_files
