// Calls from many threads at once, as the GUI thread, the thumbnail loader
// and the scan, export, rotation and OCR workers make them.
#include "support/image_fixtures.h"
#include "temp_folder.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace imgfmt_test;

namespace {

// Each thread writes and rereads its own file in its own format, so the encoders and decoders of
// all formats run side by side. The width 90 + t differs per thread, so a read that returned
// another thread's file would show up.
TEST(Concurrency, ThreadsWriteAndReadEveryFormatAtOnce)
{
    nytest::TempFolder dir;
    const std::vector<std::string> suffixes = {"jpg", "png", "bmp", "tif", "ppm",
                                               "pbm", "gif", "pgm", "pdf", "ofd"};
    // Atomic because every thread adds to it.
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    threads.reserve(suffixes.size());
    for (size_t t = 0; t < suffixes.size(); ++t) {
        // t is captured by value so each thread keeps its own index. dir, suffixes and failures
        // are shared by reference and stay alive through the joins below.
        threads.emplace_back([&, t] {
            Image picture = makePicture(NYBASE_IMGTYPE_RGB, 90 + t, 70);
            const std::string path = dir.file("thread" + std::to_string(t) + "." + suffixes[t]);
            for (int round = 0; round < 15; ++round) {
                if (NyImgFmt_SaveImage(picture.get(), 0, nullptr, path.c_str()) != 0)
                    ++failures;
                NyResult result = 1;
                Image loaded = loadFirstPage(path, NYBASE_IMGTYPE_RGB, 1, &result);
                if (result != 0 || infoOf(loaded.get()).width != 90u + t)
                    ++failures;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
}

// One open reader is loaded from six threads at once, 40 times each; every load must give exactly
// the saved picture.
TEST(Concurrency, OneReaderSharedByThreads)
{
    nytest::TempFolder dir;
    const std::string path = dir.file("shared.tif");
    Image picture = makePicture(NYBASE_IMGTYPE_GRAY, 64, 64);
    ASSERT_EQ(NyImgFmt_SaveImage(picture.get(), 0, nullptr, path.c_str()), 0u);
    NyImgFmtReader reader = nullptr;
    ASSERT_EQ(NyImgFmt_OpenImageReader(path.c_str(), 0, &reader), 0u);
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    threads.reserve(6);
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&] {
            for (int round = 0; round < 40; ++round) {
                NyImage image = nullptr;
                if (NyImgFmt_LoadImageFromReader(reader, 0, nullptr, 0, 1, &image) != 0 ||
                    maxPixelDifference(image, picture.get()) != 0)
                    ++failures;
                NyBase_DestroyImage(image);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // The reader is closed only after all threads have joined, since each of them uses it until
    // then.
    NyImgFmt_CloseImageReader(reader);
    EXPECT_EQ(failures.load(), 0);
}

} // namespace
