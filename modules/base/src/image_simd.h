// SSSE3 kernels for 3-byte pixels. Each handles a leading part of its input
// and returns how many pixels (or rows) it did; the portable code does the
// rest, and all of it when the processor lacks SSSE3.
#ifndef NYBASE_IMAGE_SIMD_H
#define NYBASE_IMAGE_SIMD_H

#include "NyBase.h"

#include <cstddef>

namespace nybase::simd {

bool available();

// dst pixel i = src pixel i with its first and third byte exchanged.
size_t swapOuterBytes3(const NyByte* src, NyByte* dst, size_t count);

// dst byte i = gray level of src pixel i; redFirst tells RGB from BGR order.
size_t grayFrom3(const NyByte* src, NyByte* dst, size_t count, bool redFirst);

// dst pixel count - 1 - i = src pixel i, for i below the returned number;
// src and dst must not overlap.
size_t reverse3(const NyByte* src, NyByte* dst, size_t count);

// Writes pixels x .. x + 3 of each source row j into destination row k = 0..3
// at pixel j: sources[j] + offset is pixel x of row j, targets[k] the
// destination row of pixel x + k. wideLoads allows reading 4 bytes past the
// four pixels. The source bytes prefetchAhead past each pixel read are
// fetched into the cache meanwhile (prefetching never faults). Returns the
// number of source rows done, a multiple of 4.
size_t transpose3(const NyByte* const* sources, size_t rows, size_t offset, NyByte* const* targets,
                  bool wideLoads, size_t prefetchAhead);

} // namespace nybase::simd

#endif // NYBASE_IMAGE_SIMD_H
