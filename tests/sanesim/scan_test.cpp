/*
 * Drives whole scan runs through start, get_parameters, read and cancel, and checks the statuses
 * and the frame shapes against scenarios and option settings. runBatch repeats start and a full
 * read until start answers neither GOOD nor the double-feed status, so a run's sequence of start
 * statuses can be compared as one vector. Tests that loop over rows call TearDown and startBackend
 * again for each row, so every row begins with a fresh backend and a full feeder.
 */
#include "sanesim_fixture.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using ScanRun = SaneSimTest;

// Starts and reads frames until start answers something else than GOOD or
// the double-feed status; returns the statuses of every start in order.
std::vector<int> runBatch(SaneSimTest& test, SANE_Handle handle,
                          std::vector<SANE_Parameters>* frames = nullptr, int limit = 40)
{
    std::vector<int> statuses;
    // The limit of 40 starts ends the run if the feeder never empties.
    for (int i = 0; i < limit; ++i) {
        const SANE_Int status = sane_tavsanesim_start(handle);
        statuses.push_back(status);
        // A double-fed frame is still read whole like a good one; any other status ends the run
        // and is kept as the last entry.
        if (status != SANE_STATUS_GOOD && status != DOUBLE_FEED_STATUS) {
            break;
        }
        SANE_Parameters params{};
        EXPECT_EQ(sane_tavsanesim_get_parameters(handle, &params), SANE_STATUS_GOOD);
        if (frames != nullptr) {
            frames->push_back(params);
        }
        std::vector<uint8_t> data;
        std::vector<uint8_t> buffer(1 << 16);
        SANE_Int length = 0;
        SANE_Int read = SANE_STATUS_GOOD;
        size_t total = 0;
        while ((read = sane_tavsanesim_read(handle, buffer.data(), 1 << 16, &length)) ==
               SANE_STATUS_GOOD) {
            total += static_cast<size_t>(length);
        }
        EXPECT_EQ(read, SANE_STATUS_EOF);
        // Every frame must deliver exactly bytes_per_line × lines bytes before EOF.
        EXPECT_EQ(total, static_cast<size_t>(params.bytes_per_line) * params.lines);
    }
    (void)test;
    return statuses;
}

TEST_F(ScanRun, FeederEmptiesAfterFiveDuplexSheetsAndRefillsOnCancel)
{
    startBackend();
    const std::vector<int> statuses = runBatch(*this, handle());
    // The default feeder holds five sheets; in duplex mode that is ten GOOD starts, and the
    // eleventh answers NO_DOCS.
    ASSERT_EQ(statuses.size(), 11u);
    EXPECT_EQ(statuses.back(), SANE_STATUS_NO_DOCS);
    EXPECT_EQ(sane_tavsanesim_start(handle()), SANE_STATUS_NO_DOCS)
        << "an empty feeder stays empty until the run is cancelled";
    // Cancel ends the run and refills the feeder, so the next start succeeds again.
    sane_tavsanesim_cancel(handle());
    EXPECT_EQ(sane_tavsanesim_start(handle()), SANE_STATUS_GOOD);
}

TEST_F(ScanRun, FramesPerSheetFollowSidesSplitAndMultiOutput)
{
    struct Row
    {
        const char* label;
        std::vector<std::pair<const char*, const char*>> texts;
        std::vector<std::pair<const char*, SANE_Word>> words;
        std::vector<std::pair<SANE_Frame, int>> frames; // format and depth, in order
    };
    const std::pair<SANE_Frame, int> rgb{SANE_FRAME_RGB, 8};
    const std::pair<SANE_Frame, int> gray{SANE_FRAME_GRAY, 8};
    const std::pair<SANE_Frame, int> lineArt{SANE_FRAME_GRAY, 1};
    // Frames per sheet multiply: duplex gives two sides, split doubles each side, and multi-output
    // gives one frame per listed type. For example, three-way multi-output in duplex gives 3 × 2 =
    // 6 frames, and removing red adds a grey frame after each colour frame.
    const Row rows[] = {
        {"duplex colour", {}, {}, {rgb, rgb}},
        {"simplex", {{"page", "单面"}}, {}, {rgb}},
        {"folded", {{"page", "对折"}}, {}, {rgb}},
        {"duplex split", {}, {{"is-split", SANE_TRUE}}, {rgb, rgb, rgb, rgb}},
        {"simplex grey split",
         {{"page", "单面"}, {"mode", "256级灰度"}},
         {{"is-split", SANE_TRUE}},
         {gray, gray}},
        {"line art", {{"page", "单面"}, {"mode", "黑白"}}, {}, {lineArt}},
        {"grey and line art mode", {{"page", "单面"}, {"mode", "灰度+黑白"}}, {}, {gray}},
        {"multi-output of three",
         {{"multiout-type", "彩色+灰度+黑白"}},
         {{"is-multiout", SANE_TRUE}},
         {rgb, gray, lineArt, rgb, gray, lineArt}},
        {"multi-output of two, folded",
         {{"page", "对折"}, {"multiout-type", "灰度+黑白"}},
         {{"is-multiout", SANE_TRUE}},
         {gray, lineArt}},
        {"red removed", {}, {{"is-rid-multiout-red", SANE_TRUE}}, {rgb, gray, rgb, gray}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Each row scans a one-sheet feeder, so the frame list is exactly the frames of that
        // sheet.
        startBackend(R"({"sheets": 1})");
        for (const auto& word : row.words) {
            ASSERT_EQ(setWord(word.first, word.second), SANE_STATUS_GOOD) << word.first;
        }
        for (const auto& text : row.texts) {
            ASSERT_EQ(setText(text.first, text.second), SANE_STATUS_GOOD) << text.first;
        }
        std::vector<SANE_Parameters> frames;
        const std::vector<int> statuses = runBatch(*this, handle(), &frames);
        EXPECT_EQ(statuses.back(), SANE_STATUS_NO_DOCS);
        ASSERT_EQ(frames.size(), row.frames.size());
        for (size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i].format, row.frames[i].first) << i;
            EXPECT_EQ(frames[i].depth, row.frames[i].second) << i;
            // Every frame is a single-pass frame, not part of a separate-channel sequence.
            EXPECT_EQ(frames[i].last_frame, SANE_TRUE);
        }
        TearDown();
    }
}

TEST_F(ScanRun, FrameSizeFollowsResolutionPaperAndArea)
{
    startBackend();
    SANE_Parameters before{};
    ASSERT_EQ(sane_tavsanesim_get_parameters(handle(), &before), SANE_STATUS_GOOD);
    // Parameters are already available before any start, and colour uses 3 bytes per pixel.
    EXPECT_EQ(before.pixels_per_line, 1654);
    EXPECT_EQ(before.lines, 2339);
    EXPECT_EQ(before.bytes_per_line, 1654 * 3);

    ASSERT_EQ(setText("mode", "黑白"), SANE_STATUS_GOOD);
    ASSERT_EQ(setWord("resolution", 300), SANE_STATUS_GOOD);
    ASSERT_EQ(setText("paper", "A5"), SANE_STATUS_GOOD);
    ASSERT_EQ(sane_tavsanesim_start(handle()), SANE_STATUS_GOOD);
    SANE_Parameters params{};
    ASSERT_EQ(sane_tavsanesim_get_parameters(handle(), &params), SANE_STATUS_GOOD);
    // A5 at 300 dpi is 148 × 210 mm: 148 × 300 / 25.4 ≈ 1748 pixels and 210 × 300 / 25.4 ≈ 2480
    // lines. Line art uses one bit per pixel, so (1748 + 7) / 8 = 219 bytes per line.
    EXPECT_EQ(params.pixels_per_line, 1748);
    EXPECT_EQ(params.lines, 2480);
    EXPECT_EQ(params.bytes_per_line, (1748 + 7) / 8);
    sane_tavsanesim_cancel(handle());

    ASSERT_EQ(setWord("is-custom-area", SANE_TRUE), SANE_STATUS_GOOD);
    ASSERT_EQ(setWord("tl-x", SANE_FIX(10.0)), SANE_STATUS_GOOD);
    ASSERT_EQ(setWord("br-x", SANE_FIX(110.0)), SANE_STATUS_GOOD);
    ASSERT_EQ(setWord("tl-y", SANE_FIX(20.0)), SANE_STATUS_GOOD);
    ASSERT_EQ(setWord("br-y", SANE_FIX(70.0)), SANE_STATUS_GOOD);
    ASSERT_EQ(sane_tavsanesim_get_parameters(handle(), &params), SANE_STATUS_GOOD);
    // Each corner is converted on its own at 300 dpi and rounded: 110 mm → 1299.2 → 1299 and 10 mm
    // → 118.1 → 118, giving 1181 pixels; 70 mm → 826.8 → 827 and 20 mm → 236.2 → 236, giving 591
    // lines.
    EXPECT_EQ(params.pixels_per_line, 1299 - 118);
    EXPECT_EQ(params.lines, 827 - 236);

    // Setting br-x equal to tl-x leaves a zero-width area, which both get_parameters and start
    // refuse.
    ASSERT_EQ(setWord("br-x", SANE_FIX(10.0)), SANE_STATUS_GOOD);
    EXPECT_EQ(sane_tavsanesim_get_parameters(handle(), &params), SANE_STATUS_INVAL);
    EXPECT_EQ(sane_tavsanesim_start(handle()), SANE_STATUS_INVAL) << "an empty scan area";
}

TEST_F(ScanRun, DoubleFedSheetsAnswerTheDoubleFeedStatusForEachOfTheirFrames)
{
    struct Row
    {
        const char* label;
        const char* scenario;
        const char* doubleFeed;
        SANE_Word detect;
        std::vector<int> statuses;
    };
    const int df = DOUBLE_FEED_STATUS;
    // With duplex, sheet 2's two frames both answer the double-feed status. The continue setting
    // goes on to sheet 3, the stop setting ends with NO_DOCS after sheet 2, and with detection off
    // every frame answers 0 even on double-fed sheets.
    const Row rows[] = {
        {"verify goes on",
         R"({"sheets": 3, "double_feed_sheets": [2]})",
         "上传图像并校验",
         SANE_TRUE,
         {0, 0, df, df, 0, 0, SANE_STATUS_NO_DOCS}},
        {"stop ends after the sheet",
         R"({"sheets": 3, "double_feed_sheets": [2]})",
         "上传图像并停止扫描",
         SANE_TRUE,
         {0, 0, df, df, SANE_STATUS_NO_DOCS}},
        {"last sheet",
         R"({"sheets": 2, "double_feed_sheets": [2]})",
         "上传图像并校验",
         SANE_TRUE,
         {0, 0, df, df, SANE_STATUS_NO_DOCS}},
        {"detection off",
         R"({"sheets": 2, "double_feed_sheets": [1, 2]})",
         "上传图像并校验",
         SANE_FALSE,
         {0, 0, 0, 0, SANE_STATUS_NO_DOCS}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        startBackend(row.scenario);
        ASSERT_EQ(setText("double-feed", row.doubleFeed), SANE_STATUS_GOOD);
        ASSERT_EQ(setWord("is-ultrosonic", row.detect), SANE_STATUS_GOOD);
        ASSERT_EQ(setWord("resolution", 100), SANE_STATUS_GOOD);
        EXPECT_EQ(runBatch(*this, handle()), row.statuses);
        // After the run ends, another start without a cancel still answers NO_DOCS.
        EXPECT_EQ(sane_tavsanesim_start(handle()), SANE_STATUS_NO_DOCS)
            << "a start after the end still finds the feeder empty";
        TearDown();
    }
}

TEST_F(ScanRun, CustomToneCurveShapesThePixelsWhileItIsOn)
{
    startBackend();
    ASSERT_EQ(setWord("resolution", 100), SANE_STATUS_GOOD);
    std::vector<uint8_t> block(GAMMA_TABLE_SIZE);
    // The first two tables invert every value and the last three stay identity, so an inverted
    // pixel can only come from the table for the current mode.
    for (size_t v = 0; v < 256; ++v) {
        block[32 + v] = static_cast<uint8_t>(255 - v);  // grey: negative
        block[288 + v] = static_cast<uint8_t>(255 - v); // RGB: negative
        for (size_t channel : {544, 800, 1056}) {
            block[channel + v] = static_cast<uint8_t>(v);
        }
    }
    ASSERT_EQ(sane_tavsanesim_control_option(handle(), OPT_ID_GAMMA_TABLE, SANE_ACTION_SET_VALUE,
                                             block.data(), nullptr),
              SANE_STATUS_GOOD);
    struct Row
    {
        const char* mode;
        SANE_Word curveOn;
        std::vector<uint8_t> firstPixel; // the backing's colour
    };
    // 255 - 52 = 203 and 255 - 56 = 199: with the curve on, each backing sample comes back
    // inverted through the table for its mode.
    const Row rows[] = {
        {"24位彩色", SANE_FALSE, {52, 52, 56}},
        {"24位彩色", SANE_TRUE, {203, 203, 199}},
        {"256级灰度", SANE_FALSE, {52}},
        {"256级灰度", SANE_TRUE, {203}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.mode) + (row.curveOn ? " with curve" : ""));
        ASSERT_EQ(setText("mode", row.mode), SANE_STATUS_GOOD);
        ASSERT_EQ(setWord("is-custom-gamma", row.curveOn), SANE_STATUS_GOOD);
        // The cancel before each start begins a new run with the new mode and curve setting and a
        // full feeder.
        sane_tavsanesim_cancel(handle());
        ASSERT_EQ(sane_tavsanesim_start(handle()), SANE_STATUS_GOOD);
        std::vector<uint8_t> data;
        ASSERT_EQ(readFrame(data), SANE_STATUS_EOF);
        EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.begin() + row.firstPixel.size()),
                  row.firstPixel);
    }
}

TEST_F(ScanRun, CountModeScansTheGivenNumberOfSheets)
{
    startBackend();
    ASSERT_EQ(setText("scan-mode", "扫描指定张数"), SANE_STATUS_GOOD);
    ASSERT_EQ(setWord("scan-count", 1), SANE_STATUS_GOOD);
    ASSERT_EQ(setWord("resolution", 100), SANE_STATUS_GOOD);
    // One counted sheet in duplex gives two frames, and the third start answers NO_DOCS.
    EXPECT_EQ(runBatch(*this, handle()), (std::vector<int>{0, 0, SANE_STATUS_NO_DOCS}));
}

TEST_F(ScanRun, ScenarioStatusesAtStartAndRead)
{
    // Start calls are counted from 1 and include the failed ones. Read statuses name a frame by
    // its number among the frames actually started, so frame 2 is the one started by call 3.
    startBackend(R"({"sheets": 2,
        "start_statuses": [{"call": 1, "status": "NO_DOCS"}, {"call": 4, "status": 257}],
        "read_statuses": [{"frame": 2, "after_bytes": 1000, "status": "JAMMED"}]})");
    ASSERT_EQ(setWord("resolution", 100), SANE_STATUS_GOOD);
    EXPECT_EQ(sane_tavsanesim_start(handle()), SANE_STATUS_NO_DOCS);
    std::vector<uint8_t> data;
    ASSERT_EQ(sane_tavsanesim_start(handle()), SANE_STATUS_GOOD);
    EXPECT_EQ(readFrame(data), SANE_STATUS_EOF);
    ASSERT_EQ(sane_tavsanesim_start(handle()), SANE_STATUS_GOOD);
    // The status comes at the first read after at least 1000 bytes have been delivered: with
    // 512-byte chunks that is after 512 + 512 = 1024 bytes.
    EXPECT_EQ(readFrame(data, 512), SANE_STATUS_JAMMED);
    EXPECT_EQ(data.size(), 1024u);
    // Call 4 answers the scenario's numeric status 257, which the test expects to equal
    // DEVICE_STOPPED_STATUS; call 5 starts normally again.
    EXPECT_EQ(sane_tavsanesim_start(handle()), DEVICE_STOPPED_STATUS);
    EXPECT_EQ(sane_tavsanesim_start(handle()), SANE_STATUS_GOOD);
}

TEST_F(ScanRun, DeviceThatVanishesMidPageAnswersIoErrors)
{
    startBackend(R"({"vanish": {"frame": 1, "after_rows": 10}})");
    ASSERT_EQ(sane_tavsanesim_start(handle()), SANE_STATUS_GOOD);
    std::vector<uint8_t> data;
    EXPECT_EQ(readFrame(data), SANE_STATUS_IO_ERROR);
    // Ten whole rows of the default colour frame are delivered (10 × 1654 × 3 bytes) before the
    // error.
    EXPECT_EQ(data.size(), 10u * 1654 * 3);
    // Once the device has vanished, later starts and option reads also answer I/O errors.
    EXPECT_EQ(sane_tavsanesim_start(handle()), SANE_STATUS_IO_ERROR);
    SANE_Int product = 0;
    EXPECT_EQ(sane_tavsanesim_control_option(handle(), OPT_ID_PRODUCT_ID, SANE_ACTION_GET_VALUE,
                                             &product, nullptr),
              SANE_STATUS_IO_ERROR);
}

TEST_F(ScanRun, CancelFromAnotherThreadEndsARunningRead)
{
    // The 5 ms delay per read keeps the frame from finishing before the main thread's cancel
    // arrives.
    startBackend(R"({"read_delay_ms": 5})");
    ASSERT_EQ(sane_tavsanesim_start(handle()), SANE_STATUS_GOOD);
    std::atomic<int> reads{0};
    std::atomic<int> ended{-1};
    std::thread reader([&] {
        std::vector<uint8_t> buffer(4096);
        SANE_Int length = 0;
        SANE_Int status = SANE_STATUS_GOOD;
        while ((status = sane_tavsanesim_read(handle(), buffer.data(), 4096, &length)) ==
               SANE_STATUS_GOOD) {
            ++reads;
        }
        ended = status;
    });
    // Waits until at least three reads have succeeded, so the cancel lands in the middle of a
    // running read loop.
    while (reads < 3) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    sane_tavsanesim_cancel(handle());
    reader.join();
    EXPECT_EQ(ended, SANE_STATUS_CANCELLED);
    // A full default frame would take 1654 × 3 × 2339 / 4096 = 2833 whole chunks, so fewer reads
    // shows that the cancel cut the frame short.
    EXPECT_LT(reads, 1654 * 3 * 2339 / 4096);
    EXPECT_EQ(sane_tavsanesim_start(handle()), SANE_STATUS_GOOD) << "a new run after the cancel";
}

TEST_F(ScanRun, ParametersAfterACancelLeaveReadAnsweringCancelled)
{
    startBackend();
    ASSERT_EQ(sane_tavsanesim_start(handle()), SANE_STATUS_GOOD);
    sane_tavsanesim_cancel(handle());
    SANE_Parameters params{};
    // get_parameters still succeeds after the cancel and does not clear the cancelled state, so
    // the next read answers CANCELLED.
    EXPECT_EQ(sane_tavsanesim_get_parameters(handle(), &params), SANE_STATUS_GOOD);
    std::vector<uint8_t> buffer(4096);
    SANE_Int length = 0;
    EXPECT_EQ(sane_tavsanesim_read(handle(), buffer.data(), 4096, &length), SANE_STATUS_CANCELLED);
}

} // namespace
