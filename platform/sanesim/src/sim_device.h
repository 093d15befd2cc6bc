// One open simulated scanner: its options, its automatic feeder and the
// frame being read.
#ifndef TAVSANESIM_SIM_DEVICE_H
#define TAVSANESIM_SIM_DEVICE_H

#include "call_log.h"
#include "frame_plan.h"
#include "option_set.h"
#include "page_renderer.h"
#include "private_options.h"
#include "scenario.h"

#include <sane/sane.h>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace tavsanesim {

class SimDevice
{
public:
    SimDevice(const DeviceSpec& setup, const Scenario& scenario);

    const DeviceSpec& setup() const { return m_spec; }

    const SANE_Option_Descriptor* descriptor(int number) const;
    // The value size of an option, for the call log.
    int valueSize(int number) const;
    SANE_Status control(int number, int action, void* value, SANE_Int* info);
    // Statuses travel as SANE_Int: the device's own lie outside SANE_Status.
    SANE_Int parameters(SANE_Parameters* params);
    SANE_Int start();
    SANE_Int read(SANE_Byte* data, SANE_Int maxLength, SANE_Int* length);
    // Safe from any thread, also while read runs.
    void cancel();

private:
    struct Frame
    {
        explicit Frame(const FrameSpec& frameSpec)
            : setup(frameSpec), params(frameSpec.parameters()), renderer(frameSpec),
              row(static_cast<size_t>(params.bytes_per_line))
        {}

        FrameSpec setup;
        SANE_Parameters params;
        PageRenderer renderer;
        std::vector<uint8_t> row;
        int nextRow = 0;
        size_t rowOffset = row.size(); // bytes of the rendered row already handed out
        long delivered = 0;
        bool done = false;
    };

    SANE_Status getOption(const Option& option, int action, void* value) const;
    SANE_Status setOption(Option& option, void* value, SANE_Int* info);
    const SetOutcome* outcomeFor(int number, const char* name) const;
    bool getFails(int number, const char* name) const;
    SANE_Status feedSheet();
    void endBatch();
    bool takeCancel();
    bool waitUnlessCancelled(int milliseconds);
    SANE_Int copyRows(SANE_Byte* data, SANE_Int maxLength, SANE_Int* length);

    const DeviceSpec m_spec;
    const Scenario& m_scenario;
    mutable std::mutex m_mutex;
    OptionSet m_options;
    DeviceRecords m_records;
    std::atomic<bool> m_cancelRequested{false};
    std::atomic<bool> m_vanished{false};

    int m_startCalls = 0;
    int m_framesSinceOpen = 0;
    std::set<size_t> m_firedReadStatuses;
    bool m_batchActive = false;
    bool m_batchEnded = false;
    bool m_endAfterSheet = false;
    bool m_doubleFed = false;
    int m_sheetsFed = 0;
    int m_batchFrames = 0;
    std::deque<FrameSpec> m_sheetFrames;
    std::unique_ptr<Frame> m_frame;
};

} // namespace tavsanesim

#endif
