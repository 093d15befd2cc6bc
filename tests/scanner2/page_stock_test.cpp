/*
 * Tests PageStock, which returns copies of device pages and keeps up to a given number of spare
 * images, made in the background, for later copies to reuse. devicePage builds a page whose bytes
 * depend on its number, and expectCopyOf compares size, type, resolution and visible pixels.
 * waitForSpares polls sparesHeld until the stock holds an exact count. The tests cover a first
 * copy made with no spare, pages changing shape, copies given back, clear between runs, and
 * prepare making spares of the last run's shape ahead of its first page.
 */
#include "page_stock.h"

#include "image_ptr.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

namespace {

// Generous: only a stock that never fills waits this long.
constexpr std::chrono::seconds kPatience{20};

using Image = nybase::ImagePtr;

// A page as the device hands it over: its bytes follow its number, so that
// a copy of another page, or of nothing, shows.
Image devicePage(NyUInt width, NyUInt height, NyUInt type, int number, NyUInt dpi)
{
    NyImage image = nullptr;
    // EXPECT rather than ASSERT, because gtest's ASSERT can only be used in a function returning
    // void.
    EXPECT_EQ(NyBase_CreateImage(width, height, type, NYBASE_IMGORIGIN_TOP, &image), NYBASE_ERR_OK);
    NyByte* data = nullptr;
    NyImageInfo info{};
    NyBase_GetImageData(image, &data);
    NyBase_GetImageInfo(image, &info);
    // Every byte of each row's widthStep, padding included, is set to at*7+number wrapped to a
    // byte, so pages of different numbers differ; for number 1 the first bytes are 1, 8, 15.
    for (size_t at = 0; at < size_t{info.widthStep} * info.height; ++at) {
        data[at] = static_cast<NyByte>(at * 7 + number);
    }
    NyBase_SetImageDpi(image, dpi, dpi);
    return Image(image);
}

// The copy has the page's size, type, resolution and pixels, in memory of
// its own.
void expectCopyOf(NyImage copy, NyImage page, const char* context)
{
    SCOPED_TRACE(context);
    ASSERT_NE(copy, nullptr);
    // An equal pointer would mean the stock handed back the page itself, not a copy.
    ASSERT_NE(copy, page);
    NyImageInfo want{};
    NyImageInfo got{};
    NyBase_GetImageInfo(page, &want);
    NyBase_GetImageInfo(copy, &got);
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    ASSERT_EQ(got.type, want.type);
    NyUInt bits = 0;
    NyBase_GetImageTypeBits(want.type, &bits);
    // Bits past a row's last pixel are nobody's.
    const size_t wholeBytes = size_t{want.width} * bits / 8;
    const unsigned lastBits = (size_t{want.width} * bits) % 8;
    const auto lastByteMask = static_cast<NyByte>(0xff << (8 - lastBits));
    NyByte* wantData = nullptr;
    NyByte* gotData = nullptr;
    NyBase_GetImageData(page, &wantData);
    NyBase_GetImageData(copy, &gotData);
    // Distinct data pointers: the copy must own its pixels, not share the page's.
    ASSERT_NE(gotData, wantData);
    // Each image is stepped through by its own widthStep, since a spare's row padding need not
    // match the page's.
    for (NyUInt row = 0; row < want.height; ++row) {
        const NyByte* gotRow = gotData + size_t{row} * got.widthStep;
        const NyByte* wantRow = wantData + size_t{row} * want.widthStep;
        ASSERT_EQ(std::memcmp(gotRow, wantRow, wholeBytes), 0) << "row " << row;
        if (lastBits != 0) {
            ASSERT_EQ(gotRow[wholeBytes] & lastByteMask, wantRow[wholeBytes] & lastByteMask)
                << "row " << row;
        }
    }
    NyUInt wantX = 0;
    NyUInt wantY = 0;
    NyUInt gotX = 0;
    NyUInt gotY = 0;
    NyBase_GetImageDpi(page, &wantX, &wantY);
    NyBase_GetImageDpi(copy, &gotX, &gotY);
    EXPECT_EQ(gotX, wantX);
    EXPECT_EQ(gotY, wantY);
}

// Spares appear in the background, so this polls every 2 ms and gives up only after kPatience
// without the exact count.
bool waitForSpares(PageStock& stock, size_t count)
{
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (stock.sparesHeld() != count) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

TEST(PageStock, CopiesGoIntoSparesMadeAheadAndCarryTheirPage)
{
    PageStock stock(2);
    const Image first = devicePage(301, 7, NYBASE_IMGTYPE_RGB, 1, 300);
    // No shape is known before the first copy, so it cannot come from a spare.
    const Image firstCopy(stock.copyOf(first.get()));
    expectCopyOf(firstCopy.get(), first.get(), "first page, no spare yet");
    ASSERT_TRUE(waitForSpares(stock, 2));

    // Spares hold whatever they held; each copy must carry its own page.
    for (int number = 2; number <= 3; ++number) {
        // Resolution grows with the number (300, then 450), so a spare keeping an earlier page's
        // dpi fails the check.
        const Image page = devicePage(301, 7, NYBASE_IMGTYPE_RGB, number, 150 * number);
        const Image copy(stock.copyOf(page.get()));
        expectCopyOf(copy.get(), page.get(), "page from a spare");
    }
    // The spares used up are made again.
    ASSERT_TRUE(waitForSpares(stock, 2));
}

TEST(PageStock, PagesOfAnotherShapeAreNeverCopiedIntoOldSpares)
{
    const struct
    {
        NyUInt width;
        NyUInt height;
        NyUInt type;
    } shapes[] = {
        {64, 20, NYBASE_IMGTYPE_RGB},
        {64, 21, NYBASE_IMGTYPE_RGB},   // one line longer
        {64, 21, NYBASE_IMGTYPE_GRAY},  // same size, other type
        {65, 21, NYBASE_IMGTYPE_BINARY} // rows that end within a byte
    };
    // Depth 1, each shape copied twice: the second copy may use the spare made after the first,
    // but the first copy of a new shape must not go into the old shape's spare.
    PageStock stock(1);
    int number = 0;
    for (const auto& shape : shapes) {
        for (int repeat = 0; repeat < 2; ++repeat) {
            const Image page = devicePage(shape.width, shape.height, shape.type, ++number, 200);
            const Image copy(stock.copyOf(page.get()));
            expectCopyOf(copy.get(), page.get(),
                         (std::to_string(shape.width) + "x" + std::to_string(shape.height) +
                          " type " + std::to_string(shape.type))
                             .c_str());
            // Waiting here makes sure a spare of the previous shape is on hand when the next shape
            // arrives.
            ASSERT_TRUE(waitForSpares(stock, 1));
        }
    }
}

TEST(PageStock, KeepsCopiesGivenBackOnlyWhileTheyFitAndTheRunLasts)
{
    PageStock stock(2);
    const Image page = devicePage(40, 10, NYBASE_IMGTYPE_GRAY, 1, 300);
    NyImage copy = stock.copyOf(page.get());
    ASSERT_TRUE(waitForSpares(stock, 2));
    // The stock is full: the copy is freed, not held beyond the depth.
    stock.giveBack(copy);
    // Still two: a copy given back to a full stock is not added.
    EXPECT_EQ(stock.sparesHeld(), 2u);

    const Image other = devicePage(41, 10, NYBASE_IMGTYPE_GRAY, 2, 300);
    NyImage otherCopy = nullptr;
    // 41 pixels wide, so it does not match the 40-pixel spares being made.
    NyBase_CloneImage(other.get(), 0, 0, &otherCopy);
    NyImage taken = stock.copyOf(page.get());
    stock.giveBack(otherCopy);
    // Given back while a spare is being remade, the copy may or may not be kept, but the count
    // stays within the depth.
    EXPECT_LE(stock.sparesHeld(), 2u);
    ASSERT_TRUE(waitForSpares(stock, 2));

    // After the run the spares go, and none is made or kept until the next
    // copy.
    stock.clear();
    // Given back after clear, the copy is not kept.
    stock.giveBack(taken);
    // Leaves time for any background making to show up as a wrong count.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(stock.sparesHeld(), 0u);
    const Image next(stock.copyOf(page.get()));
    expectCopyOf(next.get(), page.get(), "first page of the next run");
    EXPECT_TRUE(waitForSpares(stock, 2));
}

TEST(PageStock, ARunStartedMakesSparesOfTheLastRunsSizeAhead)
{
    PageStock stock(2);
    // With no copy ever made there is no shape, so prepare makes nothing.
    stock.prepare();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(stock.sparesHeld(), 0u) << "no page copied yet: no size to make spares of";

    const Image last = devicePage(48, 12, NYBASE_IMGTYPE_RGB, 1, 300);
    const Image lastCopy(stock.copyOf(last.get()));
    stock.clear();
    // clear ends the run and prepare starts the next; spares of the last copied shape, 48x12 RGB,
    // are made before its first page.
    stock.prepare();
    ASSERT_TRUE(waitForSpares(stock, 2));
    // 600 dpi against the last run's 300, so a spare still carrying the old dpi fails.
    const Image first = devicePage(48, 12, NYBASE_IMGTYPE_RGB, 2, 600);
    const Image firstCopy(stock.copyOf(first.get()));
    expectCopyOf(firstCopy.get(), first.get(), "first page of the run, from a spare");
}

} // namespace
