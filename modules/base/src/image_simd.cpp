// SSSE3 kernels for 3-byte pixels, chosen at run time so the library still
// runs on processors without SSSE3.
#include "image_simd.h"

#include <tmmintrin.h>

#include <cstdint>
#include <cstring>

#define NY_SSSE3 __attribute__((target("ssse3")))

namespace nybase::simd {
namespace {

NY_SSSE3 inline __m128i load16(const NyByte* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

NY_SSSE3 inline void store16(NyByte* p, __m128i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// Exactly the 12 bytes of four pixels.
NY_SSSE3 inline __m128i load12(const NyByte* p)
{
    int32_t tail = 0;
    std::memcpy(&tail, p + 8, sizeof tail);
    return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                              _mm_cvtsi32_si128(tail));
}

NY_SSSE3 inline void store12(NyByte* p, __m128i v)
{
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
    const int32_t tail = _mm_cvtsi128_si32(_mm_srli_si128(v, 8));
    std::memcpy(p + 8, &tail, sizeof tail);
}

// The destination rows come by value: through the caller's array the
// compiler would reload them after every store, which may alias it.
struct Targets4
{
    NyByte* row[4];
};

// The four pixels at p spread into four 4-byte lanes, the bytes
// prefetchAhead further on fetched meanwhile.
template <bool WideLoads>
NY_SSSE3 inline __m128i spreadPixels(const NyByte* p, size_t prefetchAhead)
{
    const __m128i widen = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    _mm_prefetch(reinterpret_cast<const char*>(p + prefetchAhead), _MM_HINT_T0);
    return _mm_shuffle_epi8(WideLoads ? load16(p) : load12(p), widen);
}

// Four 3-byte pixels of four source rows into four destination rows.
// WideStores writes 4 bytes past the 12 of each row, which the next block of
// the same rows overwrites. Written out without arrays: at -O2 those loops
// stay loops over the stack and halve the speed.
template <bool WideLoads, bool WideStores>
NY_SSSE3 inline void transposeBlock3(const NyByte* const* sources, size_t offset, Targets4 targets,
                                     size_t at, size_t prefetchAhead)
{
    const __m128i narrow = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    const __m128i r0 = spreadPixels<WideLoads>(sources[0] + offset, prefetchAhead);
    const __m128i r1 = spreadPixels<WideLoads>(sources[1] + offset, prefetchAhead);
    const __m128i r2 = spreadPixels<WideLoads>(sources[2] + offset, prefetchAhead);
    const __m128i r3 = spreadPixels<WideLoads>(sources[3] + offset, prefetchAhead);
    const __m128i t0 = _mm_unpacklo_epi32(r0, r1);
    const __m128i t1 = _mm_unpacklo_epi32(r2, r3);
    const __m128i t2 = _mm_unpackhi_epi32(r0, r1);
    const __m128i t3 = _mm_unpackhi_epi32(r2, r3);
    const auto store = WideStores ? store16 : store12;
    store(targets.row[0] + at, _mm_shuffle_epi8(_mm_unpacklo_epi64(t0, t1), narrow));
    store(targets.row[1] + at, _mm_shuffle_epi8(_mm_unpackhi_epi64(t0, t1), narrow));
    store(targets.row[2] + at, _mm_shuffle_epi8(_mm_unpacklo_epi64(t2, t3), narrow));
    store(targets.row[3] + at, _mm_shuffle_epi8(_mm_unpackhi_epi64(t2, t3), narrow));
}

template <bool WideLoads>
NY_SSSE3 size_t transposeRows3(const NyByte* const* sources, size_t rows, size_t offset,
                               NyByte* const* targetRows, size_t prefetchAhead)
{
    const Targets4 targets{{targetRows[0], targetRows[1], targetRows[2], targetRows[3]}};
    size_t j = 0;
    for (; j + 8 <= rows; j += 4) {
        transposeBlock3<WideLoads, true>(sources + j, offset, targets, j * 3, prefetchAhead);
    }
    for (; j + 4 <= rows; j += 4) {
        transposeBlock3<WideLoads, false>(sources + j, offset, targets, j * 3, prefetchAhead);
    }
    return j;
}

// Shuffle that spreads the four pixels starting at byte `at` into R, G, B, 0
// lanes; r and b are the positions of red and blue within a pixel.
NY_SSSE3 inline __m128i spreadOrder(int at, int r, int b)
{
    const auto lane = [at](int byte) { return static_cast<char>(at + byte); };
    return _mm_setr_epi8(lane(r), lane(1), lane(b), -1, lane(3 + r), lane(4), lane(3 + b), -1,
                         lane(6 + r), lane(7), lane(6 + b), -1, lane(9 + r), lane(10), lane(9 + b),
                         -1);
}

// Per pixel the pair sums R * 38 + G * 75 and B * 15.
NY_SSSE3 inline __m128i weighted(__m128i pixels, __m128i order)
{
    const __m128i weights =
        _mm_setr_epi8(38, 75, 15, 0, 38, 75, 15, 0, 38, 75, 15, 0, 38, 75, 15, 0);
    return _mm_maddubs_epi16(_mm_shuffle_epi8(pixels, order), weights);
}

} // namespace

bool available()
{
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    return ssse3;
}

// Five pixels per step; the 16th byte stored is the next pixel's first byte
// unconverted, which the next step (or the caller's tail) overwrites.
NY_SSSE3 size_t swapOuterBytes3(const NyByte* src, NyByte* dst, size_t count)
{
    const __m128i swap = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15);
    size_t i = 0;
    for (; i + 6 <= count; i += 5) {
        store16(dst + i * 3, _mm_shuffle_epi8(load16(src + i * 3), swap));
    }
    return i;
}

// Sixteen pixels per step. The weights 76, 150 and 30 are halved to fit
// signed bytes; shifting by 7 instead of 8 gives exactly the same level.
NY_SSSE3 size_t grayFrom3(const NyByte* src, NyByte* dst, size_t count, bool redFirst)
{
    const int r = redFirst ? 0 : 2;
    const int b = 2 - r;
    const __m128i first = spreadOrder(0, r, b);
    const __m128i last = spreadOrder(4, r, b);
    size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const NyByte* p = src + i * 3;
        const __m128i low = _mm_srli_epi16(
            _mm_hadd_epi16(weighted(load16(p), first), weighted(load16(p + 12), first)), 7);
        const __m128i high = _mm_srli_epi16(
            _mm_hadd_epi16(weighted(load16(p + 24), first), weighted(load16(p + 32), last)), 7);
        store16(dst + i, _mm_packus_epi16(low, high));
    }
    return i;
}

// Five pixels per step, stored one byte early: that byte is the last byte of
// a pixel that a later step (or the caller's tail) writes.
NY_SSSE3 size_t reverse3(const NyByte* src, NyByte* dst, size_t count)
{
    const __m128i reverse = _mm_setr_epi8(-1, 12, 13, 14, 9, 10, 11, 6, 7, 8, 3, 4, 5, 0, 1, 2);
    size_t i = 0;
    for (; i + 6 <= count; i += 5) {
        store16(dst + (count - 5 - i) * 3 - 1, _mm_shuffle_epi8(load16(src + i * 3), reverse));
    }
    return i;
}

size_t transpose3(const NyByte* const* sources, size_t rows, size_t offset, NyByte* const* targets,
                  bool wideLoads, size_t prefetchAhead)
{
    return wideLoads ? transposeRows3<true>(sources, rows, offset, targets, prefetchAhead)
                     : transposeRows3<false>(sources, rows, offset, targets, prefetchAhead);
}

} // namespace nybase::simd
