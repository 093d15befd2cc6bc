// The thumbnail queue's hand-over of a read to the list's thread, as the
// thread checker of its build sees it: the list takes a result long after the
// worker posted it, when the checker no longer holds the worker's history of
// posting it (a worker decoding the next large page on a loaded machine).
// Whatever crosses threads must then cross where the checker sees it.
#include "thumb_load_queue.h"

#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// More calls than the checker's longest history of a thread holds.
constexpr long kLongReadCalls = 8000000;

__attribute__((noinline)) void keepBusy(std::vector<long>& cells, long step)
{
    cells[static_cast<size_t>(step) % cells.size()] += step;
}

} // namespace

class ThumbLoadQueueTest : public QObject
{
    Q_OBJECT

private slots:
    void aResultTakenLongAfterItsReadReachesTheList();
};

void ThumbLoadQueueTest::aResultTakenLongAfterItsReadReachesTheList()
{
    // Relaxed, so that the checker sees no order through it, as it sees none
    // through Qt's event queue.
    std::atomic<bool> longReadDone{false};
    auto read = [&longReadDone](const QString& name, int, StoppableRead&) {
        ThumbLoaded loaded;
        loaded.name = name;
        if (name == QLatin1String("long")) {
            std::vector<long> cells(256);
            for (long step = 0; step < kLongReadCalls; ++step) {
                keepBusy(cells, step);
            }
            longReadDone.store(true, std::memory_order_relaxed);
        }
        return loaded;
    };
    QStringList delivered;
    ThumbLoadQueue queue(1, 64, read,
                         [&delivered](ThumbLoaded& loaded) { delivered << loaded.name; });
    queue.replaceAll({QStringLiteral("first"), QStringLiteral("long")});
    // The first result waits, posted, while the worker reads on.
    while (!longReadDone.load(std::memory_order_relaxed)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    QTRY_COMPARE(delivered, (QStringList{QStringLiteral("first"), QStringLiteral("long")}));
}

QTEST_MAIN(ThumbLoadQueueTest)
#include "thumb_load_queue_test.moc"
