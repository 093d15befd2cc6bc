// Writing 50 A4 pages at 300 dpi into one PDF and one TIFF (CCITT G4 for
// bilevel pages, JPEG for colour ones), beside img2pdf and tiffcp on the
// same pages. img2pdf embeds the encoded pages of JPEG and G4 files as they
// are; from uncompressed pages it encodes too (G4 for bilevel ones, Flate for
// colour, as it never makes JPEG). tiffcp encodes uncompressed TIFF pages as
// the library does.
#include "NyImgFmt.h"
#include "image_ptr.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Handed to posix_spawnp in run so each tool starts with this process's environment.
extern char** environ;

namespace {

constexpr NyUInt kPageWidth = 2480;
constexpr NyUInt kPageHeight = 3508;
constexpr NyUInt kDpi = 300;
// Every document, whether the library or a tool writes it, holds this many copies of the same
// page.
constexpr int kPages = 50;
// Fills the first and third fields of each NyImgFmtSaveInfo here and tiffcp's jpeg: quality, so
// both sides encode colour at the same setting.
constexpr NyUInt kJpegQuality = 85;

using ImagePtr = nybase::ImagePtr;

// Something like a printed page: paper that is not quite white, lines of
// dark "words" with gaps, a coloured band as a letterhead.
bool inkAt(NyUInt x, NyUInt y)
{
    const NyUInt line = y % 60;
    const NyUInt word = (x / 7 + y / 60 * 13) % 19;
    return y > 300 && x > 200 && x < kPageWidth - 200 && line > 20 && line < 46 && word < 14 &&
           (x + y) % 5 != 0;
}

ImagePtr makePage(NyUInt type)
{
    NyImage image = nullptr;
    NyBase_CreateImage(kPageWidth, kPageHeight, type, NYBASE_IMGORIGIN_TOP, &image);
    NyBase_SetImageDpi(image, kDpi, kDpi);
    NyImageInfo info{};
    NyByte* data = nullptr;
    NyBase_GetImageInfo(image, &info);
    NyBase_GetImageData(image, &data);
    for (NyUInt y = 0; y < kPageHeight; ++y) {
        NyByte* row = data + static_cast<size_t>(y) * info.widthStep;
        for (NyUInt x = 0; x < kPageWidth; ++x) {
            const bool ink = inkAt(x, y);
            // Bilevel pages pack 8 pixels into a byte, most significant bit first, and a set bit
            // marks paper. For example, x 13 lands in byte 1 under mask 0x80 >> 5 = 0x04. Ink
            // pixels leave their bit as it is.
            if (type == NYBASE_IMGTYPE_BINARY) {
                if (!ink) {
                    row[x / 8] = static_cast<NyByte>(row[x / 8] | (0x80u >> (x % 8)));
                }
                continue;
            }
            // The band covers rows 0 to 199 and text starts below row 300, so ink and band never
            // meet. Paper varies by a few levels with x and y.
            const bool band = y < 200;
            NyByte* pixel = row + 3 * static_cast<size_t>(x);
            pixel[0] = ink ? 30 : band ? 40 : static_cast<NyByte>(245 - (x + y) % 7);
            pixel[1] = ink ? 30 : band ? 90 : static_cast<NyByte>(243 - y % 5);
            pixel[2] = ink ? 40 : band ? 160 : static_cast<NyByte>(238 - x % 3);
        }
    }
    return ImagePtr(image);
}

int run(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    // The p variant looks the program up in PATH, so the tools are found by bare name. A spawn
    // failure returns -1 without waiting.
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Returns the exit status only when the child ended normally. A child ended by a signal gives
    // -1, which runTool treats as a failure like any other non-zero value.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The pages, in memory and as files for the outside tools, made once.
struct Pages
{
    std::string folder;
    // Built by default member initialisers before the constructor body runs, so both pages exist
    // when the files are saved.
    ImagePtr colour = makePage(NYBASE_IMGTYPE_RGB);
    ImagePtr bilevel = makePage(NYBASE_IMGTYPE_BINARY);
    // Inputs for the outside tools: an encoded file of each kind for img2pdf to embed, and an
    // uncompressed TIFF of each kind for img2pdf and tiffcp to encode.
    std::string colourJpeg;
    std::string bilevelG4;
    std::string colourTiff;
    std::string bilevelTiff;

    Pages()
    {
        const char* base = std::getenv("TMPDIR");
        // mkdtemp replaces the trailing XXXXXX in place, so the pattern is built in folder and
        // passed as its writable data. Without TMPDIR the folder goes under /tmp.
        folder = std::string(base != nullptr ? base : "/tmp") + "/document_bench.XXXXXX";
        if (mkdtemp(folder.data()) == nullptr) {
            throw std::runtime_error("no folder for the pages");
        }
        colourJpeg = folder + "/colour.jpg";
        bilevelG4 = folder + "/bilevel_g4.tif";
        colourTiff = folder + "/colour.tif";
        bilevelTiff = folder + "/bilevel.tif";
        const NyImgFmtSaveInfo jpeg{kJpegQuality, NYIMGFMT_TIFF_JPEG, kJpegQuality};
        const NyImgFmtSaveInfo g4{kJpegQuality, NYIMGFMT_TIFF_CCITT_G4, kJpegQuality};
        const NyImgFmtSaveInfo none{kJpegQuality, NYIMGFMT_TIFF_NONE, kJpegQuality};
        save(colour.get(), jpeg, colourJpeg);
        save(bilevel.get(), g4, bilevelG4);
        save(colour.get(), none, colourTiff);
        save(bilevel.get(), none, bilevelTiff);
    }

    ~Pages()
    {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(folder, ignored);
    }

    static void save(NyImage page, const NyImgFmtSaveInfo& info, const std::string& path)
    {
        if (NyImgFmt_SaveImage(page, 0, &info, path.c_str()) != 0) {
            throw std::runtime_error("the page is not saved: " + path);
        }
    }
};

Pages& pages()
{
    // Made on the first call, inside the first benchmark that runs but before its timed loop, and
    // removed with its folder at program exit. C++ runs the initialisation of a function-local
    // static only once.
    static Pages shared;
    return shared;
}

void writeDocument(benchmark::State& state, const char* name, NyImage page,
                   const NyImgFmtSaveInfo& info)
{
    // Every iteration targets this same path. Opening, writing the 50 pages and closing all fall
    // inside the timed iteration.
    const std::string target = pages().folder + "/" + name;
    for (auto _ : state) {
        NyImgFmtWriter writer = nullptr;
        if (NyImgFmt_OpenImageWriter(target.c_str(), 0, &writer) != 0) {
            state.SkipWithError("the writer does not open");
            return;
        }
        for (int index = 0; index < kPages; ++index) {
            if (NyImgFmt_SaveImageToWriter(writer, page, &info) != 0) {
                // The writer is closed before skipping, so it is not left open after a failed
                // page.
                NyImgFmt_CloseImageWriter(writer);
                state.SkipWithError("a page is not written");
                return;
            }
        }
        if (NyImgFmt_CloseImageWriter(writer) != 0) {
            state.SkipWithError("the document is not written");
            return;
        }
    }
}

// The tool's options, the page file 50 times, then what follows the inputs.
void runTool(benchmark::State& state, std::vector<std::string> command, const std::string& input,
             const std::vector<std::string>& after)
{
    // Fifty copies of the input follow the options, then the trailing arguments. For tiffcp g4
    // that makes 3 + 50 + 1 = 54 arguments, with the output path last.
    command.insert(command.end(), kPages, input);
    command.insert(command.end(), after.begin(), after.end());
    for (auto _ : state) {
        if (run(command) != 0) {
            state.SkipWithError("the tool failed");
            return;
        }
    }
}

// Shared by the PDF and TIFF library runs, which differ only in the ending of the target name.
const NyImgFmtSaveInfo kJpegInfo{kJpegQuality, NYIMGFMT_TIFF_JPEG, kJpegQuality};
const NyImgFmtSaveInfo kG4Info{kJpegQuality, NYIMGFMT_TIFF_CCITT_G4, kJpegQuality};

void BM_PdfJpeg_Library(benchmark::State& state)
{
    writeDocument(state, "library_colour.pdf", pages().colour.get(), kJpegInfo);
}

void BM_PdfG4_Library(benchmark::State& state)
{
    writeDocument(state, "library_bilevel.pdf", pages().bilevel.get(), kG4Info);
}

void BM_TiffJpeg_Library(benchmark::State& state)
{
    writeDocument(state, "library_colour.tif", pages().colour.get(), kJpegInfo);
}

void BM_TiffG4_Library(benchmark::State& state)
{
    writeDocument(state, "library_bilevel.tif", pages().bilevel.get(), kG4Info);
}

void BM_PdfJpeg_Img2pdf(benchmark::State& state)
{
    runTool(state, {"img2pdf", "-o", pages().folder + "/img2pdf_colour.pdf"}, pages().colourJpeg,
            {});
}

void BM_PdfG4_Img2pdf(benchmark::State& state)
{
    runTool(state, {"img2pdf", "-o", pages().folder + "/img2pdf_bilevel.pdf"}, pages().bilevelG4,
            {});
}

void BM_PdfColour_Img2pdfFromUncompressed(benchmark::State& state)
{
    runTool(state, {"img2pdf", "-o", pages().folder + "/img2pdf_raw_colour.pdf"},
            pages().colourTiff, {});
}

void BM_PdfG4_Img2pdfFromUncompressed(benchmark::State& state)
{
    runTool(state, {"img2pdf", "-o", pages().folder + "/img2pdf_raw_bilevel.pdf"},
            pages().bilevelTiff, {});
}

void BM_TiffJpeg_Tiffcp(benchmark::State& state)
{
    // -r 64 asks tiffcp for 64 rows per strip. The output path is passed as the trailing argument,
    // so it follows all 50 inputs.
    runTool(state, {"tiffcp", "-c", "jpeg:" + std::to_string(kJpegQuality), "-r", "64"},
            pages().colourTiff, {pages().folder + "/tiffcp_colour.tif"});
}

void BM_TiffG4_Tiffcp(benchmark::State& state)
{
    runTool(state, {"tiffcp", "-c", "g4"}, pages().bilevelTiff,
            {pages().folder + "/tiffcp_bilevel.tif"});
}

} // namespace

// Each case runs exactly three timed iterations. Real time is measured because the tools work in
// child processes, outside this process's CPU time. The order places each library case beside the
// tool cases doing the same job.
BENCHMARK(BM_PdfJpeg_Library)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PdfJpeg_Img2pdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PdfColour_Img2pdfFromUncompressed)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_PdfG4_Library)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PdfG4_Img2pdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PdfG4_Img2pdfFromUncompressed)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_TiffJpeg_Library)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_TiffJpeg_Tiffcp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_TiffG4_Library)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_TiffG4_Tiffcp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
