#include "readable_files.h"

#include "NyBase.h"
#include "NyImgFmt.h"
#include "std_string.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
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
    std::atomic<int> checked{0};
    std::atomic<bool> stop{false};
    QObject::connect(&dialog, &QProgressDialog::canceled, [&stop] { stop = true; });
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&dialog, &checked] { dialog.setValue(checked); });
    QEventLoop loop;
    Split result;
    std::thread worker([&] {
        result = split(fileNames, [&](int done) {
            checked = done;
            return !stop;
        });
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    tick.start(kProgressTickMs);
    loop.exec();
    worker.join();
    if (stop) {
        return std::nullopt;
    }
    return result;
}

} // namespace readable_files
