// Files and tool runs shared by the image-file library's tests, beside the
// images that every area's tests share.
#ifndef IMGFMT_TEST_IMAGE_FIXTURES_H
#define IMGFMT_TEST_IMAGE_FIXTURES_H

#include "NyImgFmt.h"
#include "test_images.h"

#include <cstdint>
#include <string>
#include <vector>

namespace imgfmt_test {

using nytest::Image;
using nytest::infoOf;
using nytest::makePicture;
using nytest::maxPixelDifference;
using nytest::meanPixelDifference;

Image loadFirstPage(const std::string& path, NyUInt type = 0, NyUInt origin = 0,
                    NyResult* result = nullptr);

// How reading every page of a file ended: the first failing result, or 0;
// and any page that loaded at another size than its facts give.
struct ReadOutcome
{
    NyResult result = 0;
    std::string misfit;
};

// Opens (by content, or as the format given), counts, measures and decodes
// every page, in imageType (0 for the page's own).
ReadOutcome readEverything(const std::string& path, NyUInt format = 0, NyUInt imageType = 0);

// A result that NyImgFmt.h lists for a read that fails.
bool isDocumentedReadError(NyResult result);

std::vector<uint8_t> readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// Runs a program with arguments (no shell); its standard output, and its exit
// status in *status.
std::string runProgram(const std::vector<std::string>& argv, int* status);
bool hasProgram(const std::string& name);

} // namespace imgfmt_test

#endif // IMGFMT_TEST_IMAGE_FIXTURES_H
