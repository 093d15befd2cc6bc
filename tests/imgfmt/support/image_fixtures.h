// Images, files and tool runs shared by the image-file library's tests.
#ifndef IMGFMT_TEST_IMAGE_FIXTURES_H
#define IMGFMT_TEST_IMAGE_FIXTURES_H

#include "NyImgFmt.h"
#include "image_ptr.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace imgfmt_test {

using Image = nybase::ImagePtr;

// A picture with gradients, edges and a few saturated spots; the same for
// every call with the same arguments. Bilevel pictures are a checker of
// 3-pixel squares with a diagonal line.
Image makePicture(NyUInt type, NyUInt width, NyUInt height, NyUInt origin = NYBASE_IMGORIGIN_TOP,
                  NyUInt dpi = 300);

// The picture of a as read through NyBase_GetImagePixel against b's; the
// largest difference of any channel (alpha only when both carry it), or -1
// when the sizes differ.
int maxPixelDifference(NyImage a, NyImage b);

// The mean absolute difference over the colour channels of every pixel, for
// lossy formats; -1 when the sizes differ.
double meanPixelDifference(NyImage a, NyImage b);

NyImageInfo infoOf(NyImage image);

Image loadFirstPage(const std::string& path, NyUInt type = 0, NyUInt origin = 0,
                    NyResult* result = nullptr);

std::vector<uint8_t> readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// Runs a program with arguments (no shell); its standard output, and its exit
// status in *status.
std::string runProgram(const std::vector<std::string>& argv, int* status);
bool hasProgram(const std::string& name);

} // namespace imgfmt_test

#endif // IMGFMT_TEST_IMAGE_FIXTURES_H
