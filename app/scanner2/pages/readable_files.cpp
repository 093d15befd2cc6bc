#include "readable_files.h"

#include "NyBase.h"
#include "NyImgFmt.h"
#include "std_string.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <functional>
#include <thread>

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

bool firstPageLoads(const std::string& name)
{
    NyImage page = nullptr;
    const bool loaded = NyImgFmt_LoadReducedImage(name.c_str(), 0, kProbeSide, nullptr, 0,
                                                  NYBASE_IMGORIGIN_TOP, &page) == NYBASE_ERR_OK &&
                        page != nullptr;
    NyBase_DestroyImage(page);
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

// The check on a thread of its own. Its end is told on the GUI thread. A
// waiter that stops waiting (a cancel during a large file) abandons it: the
// thread ends on its own and takes the object along; whatever is left when
// the application ends is joined then.
class CheckThread : public QObject
{
public:
    CheckThread(const QStringList& fileNames, std::function<void()> onEnd)
        : QObject(qApp), m_fileNames(fileNames), m_onEnd(std::move(onEnd))
    {
        m_worker = std::thread([this] { run(); });
    }
    ~CheckThread() override
    {
        if (m_worker.joinable()) {
            m_worker.join();
        }
    }
    CheckThread(const CheckThread&) = delete;
    CheckThread& operator=(const CheckThread&) = delete;

    int checked() const { return m_checked; }
    // Once the end was told: the thread has as good as ended, and joining it
    // lets the result change threads where the thread checker sees it.
    Split takeResult()
    {
        m_worker.join();
        return std::move(m_result);
    }
    void abandon()
    {
        m_stop = true;
        m_onEnd = [this] { deleteLater(); };
    }

private:
    void run()
    {
        m_result = split(m_fileNames, [this](int done) {
            m_checked = done;
            return !m_stop;
        });
        QMetaObject::invokeMethod(
            this, [this] { m_onEnd(); }, Qt::QueuedConnection);
    }

    const QStringList m_fileNames;
    std::function<void()> m_onEnd; // GUI thread only
    std::atomic<int> m_checked{0};
    std::atomic<bool> m_stop{false};
    Split m_result;
    std::thread m_worker;
};

} // namespace

Split split(const QStringList& fileNames, const Progress& progress)
{
    Split result;
    for (const QString& fileName : fileNames) {
        const std::string name = getStdString(fileName);
        const bool unreadable =
            QFileInfo(fileName).isFile() && listedFormat(name) && !firstPageLoads(name);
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
    auto* check = new CheckThread(fileNames, [&loop] { loop.quit(); });
    bool cancelled = false;
    QObject::connect(&dialog, &QProgressDialog::canceled, &loop, [&] {
        cancelled = true;
        check->abandon();
        loop.quit();
    });
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &dialog,
                     [&dialog, check] { dialog.setValue(check->checked()); });
    tick.start(kProgressTickMs);
    loop.exec();
    if (cancelled) {
        return std::nullopt;
    }
    Split result = check->takeResult();
    delete check;
    return result;
}

} // namespace readable_files
