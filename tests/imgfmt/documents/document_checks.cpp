/*
 * Helpers for the document tests that drive the image library's writer and reader and run the
 * poppler command-line tools through runProgram. Files are written page by page and read back page
 * by page, and the caller gets the result code of the first failing call. documentReference
 * predicts how a page should look after a lossy round trip. The pdf functions parse the text those
 * tools print.
 */
#include "document_checks.h"
#include "temp_folder.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace imgfmt_test {

// When adding a page fails, the writer is closed and the add's code is returned rather than the
// close's. Otherwise the close result is returned, so errors raised at close are reported too.
NyResult writePages(const std::string& path, NyUInt fmtType, const std::vector<NyImage>& pages,
                    const NyImgFmtSaveInfo* info)
{
    NyImgFmtWriter writer = nullptr;
    if (const NyResult opened = NyImgFmt_OpenImageWriter(path.c_str(), fmtType, &writer)) {
        return opened;
    }
    for (NyImage page : pages) {
        if (const NyResult added = NyImgFmt_SaveImageToWriter(writer, page, info)) {
            NyImgFmt_CloseImageWriter(writer);
            return added;
        }
    }
    return NyImgFmt_CloseImageWriter(writer);
}

// Reading stops at the first failing page: pages loaded before it are kept and returned, and
// *result holds that failure.
std::vector<Image> readAllPages(const std::string& path, NyResult* result)
{
    std::vector<Image> pages;
    NyResult outcome = 0;
    NyImgFmtReader reader = nullptr;
    outcome = NyImgFmt_OpenImageReader(path.c_str(), 0, &reader);
    NyUInt count = 0;
    if (outcome == 0) {
        outcome = NyImgFmt_GetImagePageCount(reader, &count);
    }
    for (NyUInt page = 0; outcome == 0 && page < count; ++page) {
        NyImage image = nullptr;
        outcome =
            NyImgFmt_LoadImageFromReader(reader, page, nullptr, 0, NYBASE_IMGORIGIN_TOP, &image);
        if (outcome == 0) {
            pages.emplace_back(image);
        }
    }
    // The reader is closed whether or not every page loaded.
    if (reader != nullptr) {
        NyImgFmt_CloseImageReader(reader);
    }
    if (result != nullptr) {
        *result = outcome;
    }
    return pages;
}

// count stays 0 when the file does not open or the count fails.
NyUInt pageCountOf(const std::string& path, NyResult* result)
{
    NyImgFmtReader reader = nullptr;
    NyUInt count = 0;
    NyResult outcome = NyImgFmt_OpenImageReader(path.c_str(), 0, &reader);
    if (outcome == 0) {
        outcome = NyImgFmt_GetImagePageCount(reader, &count);
        NyImgFmt_CloseImageReader(reader);
    }
    if (result != nullptr) {
        *result = outcome;
    }
    return count;
}

Image documentReference(NyImage picture, NyUInt readType, NyUInt jpegQuality,
                        const std::string& scratchFolder)
{
    // Bilevel pages are only converted to the read type, with no JPEG step.
    if (readType == NYBASE_IMGTYPE_BINARY) {
        NyImage converted = nullptr;
        NyBase_CloneImage(picture, readType, NYBASE_IMGORIGIN_TOP, &converted);
        return Image(converted);
    }
    // The name is fixed, so each call replaces the previous reference file in the folder.
    const std::string path = scratchFolder + "/reference.jpg";
    const NyImgFmtSaveInfo info{jpegQuality, NYIMGFMT_TIFF_LZW, jpegQuality};
    if (NyImgFmt_SaveImage(picture, 0, &info, path.c_str()) != 0) {
        return Image();
    }
    return loadFirstPage(path, readType, NYBASE_IMGORIGIN_TOP);
}

Image renderWithPdftoppm(const std::string& pdf, int page, int dpi, bool gray)
{
    const std::string prefix = pdf + ".render";
    // A hair below the resolution: at exactly it poppler stretches an image
    // that ends on a pixel edge by one pixel.
    const std::string resolution = std::to_string(dpi * (1.0 - 1e-7));
    // std::to_string prints six decimals: dpi 300 becomes 299.99997 and is passed as "299.999970".
    // Giving -f and -l the same page together with -singlefile makes pdftoppm write only
    // prefix.png.
    std::vector<std::string> command = {
        "pdftoppm",           "-r",          resolution, "-f", std::to_string(page), "-l",
        std::to_string(page), "-singlefile", "-png"};
    if (gray) {
        command.push_back("-gray");
    }
    command.push_back(pdf);
    command.push_back(prefix);
    int status = -1;
    runProgram(command, &status);
    // A nonzero status from the tool gives an empty image.
    if (status != 0) {
        return Image();
    }
    return loadFirstPage(prefix + ".png", 0, NYBASE_IMGORIGIN_TOP);
}

std::vector<std::vector<std::string>> pdfImagesList(const std::string& pdf)
{
    int status = -1;
    std::istringstream lines(runProgram({"pdfimages", "-list", pdf}, &status));
    std::vector<std::vector<std::string>> rows;
    std::string line;
    int skipped = 0;
    // The first two lines are skipped, and a blank line yields no row.
    while (std::getline(lines, line)) {
        if (skipped < 2) {
            ++skipped; // the heading and its rule
            continue;
        }
        std::istringstream words(line);
        std::vector<std::string> row;
        std::string word;
        while (words >> word) {
            row.push_back(word);
        }
        if (!row.empty()) {
            rows.push_back(row);
        }
    }
    return rows;
}

bool pdfPageSize(const std::string& pdf, int page, double* width, double* height)
{
    int status = -1;
    std::istringstream lines(runProgram(
        {"pdfinfo", "-f", std::to_string(page), "-l", std::to_string(page), pdf}, &status));
    // The key right-aligns the page number in five columns: page 1 gives "Page    1 size:" and
    // page 12 gives "Page   12 size:".
    const std::string key = "Page" + std::string(5 - std::to_string(page).size(), ' ') +
                            std::to_string(page) + " size:";
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(key, 0) == 0) {
            std::istringstream values(line.substr(key.size()));
            std::string times;
            // The rest reads as width, one separator word, then height, as in "612 x 792 pts"; the
            // result is false if either number fails to parse.
            return static_cast<bool>(values >> *width >> times >> *height);
        }
    }
    return false;
}

std::vector<std::string> strayFiles(const nytest::TempFolder& dir,
                                    const std::vector<std::string>& names)
{
    std::vector<std::string> stray;
    for (const std::string& entry : dir.entries()) {
        // Entries come out in the order dir.entries() lists them, each one kept only if no name
        // matches it exactly.
        if (std::find(names.begin(), names.end(), entry) == names.end()) {
            stray.push_back(entry);
        }
    }
    return stray;
}

} // namespace imgfmt_test
