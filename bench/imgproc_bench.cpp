// The image-processing library on one A4 page at 300 dpi: blank check beside
// a JPEG encode of the same page, deskew and crop of a skewed page from the
// simulated scanner, and OCR of a printed page into a PDF beside tesseract's
// own command on the same page file (which also starts its engine every run).
#include "NyImgFmt.h"
#include "NyImgProc.h"
#include "page_codecs.h"
#include "sim_pages.h"
#include "source_pixels.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using imgproc_test::Mode;
using imgproc_test::scanSimPage;
using imgproc_test::SimPage;
using ImagePtr = imgproc_test::Image;

// Builds a simulated page with a fixed page number and hands it to scanSimPage; each benchmark
// calls this once before its timed loop, so only the library call is measured.
ImagePtr simPage(Mode mode, bool blank, double skewDegrees)
{
    SimPage page;
    page.mode = mode;
    page.number = 7;
    page.blank = blank;
    page.skewDegrees = skewDegrees;
    return scanSimPage(page);
}

// Arg(0) checks a printed page and Arg(1) a blank one, so both outcomes of the check are timed on
// the same grey A4 page.
void BlankCheckGrayA4(benchmark::State& state)
{
    const ImagePtr page = simPage(Mode::Gray, state.range(0) != 0, 0);
    for (auto _ : state) {
        NyUInt blank = 0;
        // The answer goes to DoNotOptimize so the call cannot be dropped as unused; the returned
        // result is not checked.
        NyImgProc_ImageBlankCheck(page.get(), nullptr, &blank);
        benchmark::DoNotOptimize(blank);
    }
}
BENCHMARK(BlankCheckGrayA4)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BlankCheckColourA4(benchmark::State& state)
{
    // Colour is measured only on a printed page, never a blank one.
    const ImagePtr page = simPage(Mode::Colour, false, 0);
    for (auto _ : state) {
        NyUInt blank = 0;
        NyImgProc_ImageBlankCheck(page.get(), nullptr, &blank);
        benchmark::DoNotOptimize(blank);
    }
}
BENCHMARK(BlankCheckColourA4)->Unit(benchmark::kMillisecond);

void JpegEncodeGrayA4(benchmark::State& state)
{
    // The page is prepared as grey source pixels once, before the loop, so each iteration times
    // only encodeJpeg at quality 85; the byte vector is reused across iterations.
    const ImagePtr page = simPage(Mode::Gray, false, 0);
    nyimgfmt::SourcePixels source;
    nyimgfmt::prepareSource(page.get(), {NYBASE_IMGTYPE_GRAY}, NYBASE_IMGTYPE_GRAY, &source);
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        nyimgfmt::documents::encodeJpeg(source, 85, &bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(JpegEncodeGrayA4)->Unit(benchmark::kMillisecond);

void DeskewCropFillA4(benchmark::State& state)
{
    // Arg(0) crops a grey page and Arg(1) a colour one, both skewed by 3 degrees.
    const Mode kind = state.range(0) != 0 ? Mode::Colour : Mode::Gray;
    const ImagePtr page = simPage(kind, false, 3.0);
    NyImageInfo info{};
    // The page's own width, height and type are read once and passed to every crop call.
    NyBase_GetImageInfo(page.get(), &info);
    const NyImgProcAutoCropParam param{1, 1, 40.0, 8, 5, 0, 1};
    for (auto _ : state) {
        NyImage result = nullptr;
        NyImgProc_ImageAutoCrop(page.get(), 1, 1, 1, &param, info.width, info.height, info.type, 1,
                                &result);
        // Each result is destroyed inside the loop so memory stays flat across iterations.
        NyBase_DestroyImage(result);
    }
}
BENCHMARK(DeskewCropFillA4)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// An A4 page of forty printed lines at 300 dpi, as a PNG file and an image.
struct PrintedPage
{
    // Creates a unique folder under TMPDIR (or /tmp), draws the page with ImageMagick's convert,
    // and loads the PNG; any failure throws, so no benchmark runs on a partial page.
    PrintedPage()
    {
        const char* tmp = std::getenv("TMPDIR");
        folder = std::string(tmp != nullptr ? tmp : "/tmp") + "/imgproc-bench.XXXXXX";
        // mkdtemp replaces the XXXXXX in place, which is why it gets the string's own buffer;
        // folder then holds the real name.
        if (::mkdtemp(folder.data()) == nullptr) {
            throw std::runtime_error("no folder");
        }
        png = folder + "/page.png";
        std::string command = "convert -size 2480x3508 xc:white -fill black -pointsize 36 "
                              "-font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        for (int line = 0; line < 40; ++line) {
            command += " -annotate +200+" + std::to_string(300 + line * 75) + " 'Line " +
                       std::to_string(line) +
                       " of the quarterly report on harbour traffic and cargo'";
        }
        command += " -colorspace Gray -units PixelsPerInch -density 300 " + png;
        if (std::system(command.c_str()) != 0) {
            throw std::runtime_error("convert failed");
        }
        NyImage loaded = nullptr;
        if (NyImgFmt_LoadImage(png.c_str(), 0, nullptr, 0, 0, &loaded) != NYBASE_ERR_OK) {
            throw std::runtime_error("no page");
        }
        // image takes ownership of the loaded page.
        image.reset(loaded);
    }
    ~PrintedPage()
    {
        std::error_code ignored;
        // The error_code overload keeps the destructor from throwing if the folder is already
        // gone.
        std::filesystem::remove_all(folder, ignored);
    }

    std::string folder;
    std::string png;
    ImagePtr image;
};

// The function-local static is built on first use, so convert runs once per process and both OCR
// benchmarks share one PNG and image; if the constructor throws, the next call tries again.
PrintedPage& printedPage()
{
    static PrintedPage page;
    return page;
}

void OcrToPdfA4(benchmark::State& state)
{
    PrintedPage& page = printedPage();
    // Every iteration writes over the same PDF file in the page's folder.
    const std::string target = page.folder + "/ours.pdf";
    for (auto _ : state) {
        NyOCRMgr manager = nullptr;
        // A new manager is created and destroyed in every iteration, so each measured run includes
        // starting the engine, as the tesseract command does; return codes are not checked.
        NyImgProc_CreateOCRMgr(0, &manager);
        NyImgProc_ImageOCRToFile(manager, page.image.get(), 0, target.c_str());
        NyImgProc_DestroyOCRMgr(manager);
    }
}
BENCHMARK(OcrToPdfA4)->Iterations(3)->Unit(benchmark::kSecond);

// The same page through tesseract's command: its default language (English)
// and ours (English and simplified Chinese).
void TesseractCommandA4(benchmark::State& state)
{
    PrintedPage& page = printedPage();
    // Arg(0) runs tesseract with its default language and Arg(1) with English and simplified
    // Chinese.
    const std::string languages = state.range(0) != 0 ? " -l eng+chi_sim" : "";
    const std::string command = "tesseract " + page.png + " " + page.folder + "/theirs" +
                                languages + " pdf >/dev/null 2>&1";
    for (auto _ : state) {
        // A nonzero exit, including tesseract not being installed, marks the benchmark as failed
        // with this message.
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("tesseract failed");
        }
    }
}
BENCHMARK(TesseractCommandA4)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kSecond);

} // namespace
