// The quality a JPEG file was written with, read back from its luminance
// quantization table, so that a page saved over its own file keeps it.
#ifndef NY_JPEG_QUALITY_H
#define NY_JPEG_QUALITY_H

#include <string>

namespace jpeg_quality {

// 1..100: the libjpeg quality whose scaled standard table comes closest to
// the file's; 0 when the file is no readable JPEG.
int estimate(const std::string& fileName);

} // namespace jpeg_quality

#endif
