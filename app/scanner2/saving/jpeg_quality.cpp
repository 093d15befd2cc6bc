/*
 * Estimates a JPEG's quality by reading only its header with libjpeg. It then tries every quality
 * from 1 to 100 and picks the one whose scaled standard luminance table is nearest to the file's
 * first quantization table. A libjpeg error jumps back into estimate instead of ending the
 * process, and libjpeg messages are discarded.
 */
#include "jpeg_quality.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <limits>

namespace jpeg_quality {

namespace {

// The luminance table of the JPEG standard (Annex K), in natural order,
// which libjpeg scales by quality.
const unsigned kStandardLuminance[DCTSIZE2] = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};

struct ErrorJump
{
    // The manager comes first so that the err pointer libjpeg holds can be cast back to the whole
    // struct in jumpOut.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void jumpOut(j_common_ptr info)
{
    // Replaces libjpeg's error_exit, which must not return, by jumping back to the setjmp in
    // estimate.
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

void noMessage(j_common_ptr) {}

// What libjpeg's jpeg_set_quality makes of one entry (baseline tables).
unsigned scaled(unsigned standard, int quality)
{
    // Example: quality 75 gives scale 50, so 16 becomes (16 × 50 + 50) / 100 = 8. Quality 25 gives
    // scale 200, so 16 becomes 32. Quality 100 gives scale 0, which the clamp raises to 1.
    const long scale = quality < 50 ? 5000 / quality : 200 - quality * 2;
    const long value = (standard * scale + 50) / 100;
    return static_cast<unsigned>(value < 1 ? 1 : (value > 255 ? 255 : value));
}

int closestQuality(const UINT16* table)
{
    int best = 0;
    unsigned long bestDistance = std::numeric_limits<unsigned long>::max();
    // The distance is the sum of absolute differences over all 64 entries. A tie keeps the lower
    // quality because the comparison is strict.
    for (int quality = 1; quality <= 100; ++quality) {
        unsigned long distance = 0;
        for (int i = 0; i < DCTSIZE2; ++i) {
            const long difference = static_cast<long>(table[i]) -
                                    static_cast<long>(scaled(kStandardLuminance[i], quality));
            distance += static_cast<unsigned long>(std::labs(difference));
        }
        if (distance < bestDistance) {
            bestDistance = distance;
            best = quality;
        }
    }
    return best;
}

} // namespace

int estimate(const std::string& fileName)
{
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (file == nullptr) {
        return 0;
    }
    jpeg_decompress_struct info{};
    ErrorJump error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpOut;
    error.manager.output_message = noMessage;
    // Read after a jump out of libjpeg.
    volatile int quality = 0;
    if (setjmp(error.jump) == 0) {
        jpeg_create_decompress(&info);
        jpeg_stdio_src(&info, file);
        // Only the header is read; the quantization tables are available after that.
        jpeg_read_header(&info, TRUE);
        // libjpeg keeps the tables in natural order.
        if (info.quant_tbl_ptrs[0] != nullptr) {
            quality = closestQuality(info.quant_tbl_ptrs[0]->quantval);
        }
    }
    // Cleanup runs both on the normal path and after a jump.
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return quality;
}

} // namespace jpeg_quality
