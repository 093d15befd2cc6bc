// Collects the ui_result reports of a dialog together with the thread that
// made each, for tests that wait for reports from reporting threads.
#ifndef TWAINUI_TEST_RESULT_RECORDER_H
#define TWAINUI_TEST_RESULT_RECORDER_H

#include "sane_ui_types.h"

#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

class ResultRecorder
{
public:
    struct Report
    {
        ui_result result;
        std::thread::id thread;
        qint64 elapsedMs;
    };

    ResultRecorder() { m_state->clock.start(); }

    // A callable for show_progress_ui; onReport runs after the report was
    // noted, on the reporting thread.
    ui_result_func callable(std::function<void(ui_result)> onReport = nullptr)
    {
        auto state = m_state;
        return [state, onReport = std::move(onReport)](ui_result result) {
            {
                std::lock_guard<std::mutex> guard(state->lock);
                state->reports.push_back(
                    {result, std::this_thread::get_id(), state->clock.elapsed()});
            }
            if (onReport)
                onReport(result);
        };
    }

    std::vector<Report> reports() const
    {
        std::lock_guard<std::mutex> guard(m_state->lock);
        return m_state->reports;
    }
    size_t count() const { return reports().size(); }
    void restartClock()
    {
        std::lock_guard<std::mutex> guard(m_state->lock);
        m_state->clock.restart();
    }

private:
    struct State
    {
        std::mutex lock;
        std::vector<Report> reports;
        QElapsedTimer clock;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

#endif
