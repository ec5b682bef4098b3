/*
 * Turns 8-bit palette indices into 32-bit pixels by either of two paths. The constructor splits
 * each colour into the single, red, green and blue tables, fills the 65536-entry pair table, and
 * settles once whether this CPU may take the AVX-512 path. Convert checks that choice on every
 * call: the vector path handles each row's whole 64-pixel blocks with byte permutes and hands the
 * tail to PairsRow, while the plain path gives PairsRow every row whole. The tables are only read
 * after construction.
 */
#include "palette_conversion.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace bench {

// 65536 entries of 8 bytes each come to 512 KB.
PaletteConversion::PaletteConversion(const std::uint32_t* colours)
    : pairs(std::make_unique<std::uint64_t[]>(65536)) {
    for (int i = 0; i < 256; ++i) {
        // Masking off the top byte keeps each pixel's fourth byte zero, as the vector path's woven
        // zeros do, so both paths give equal bytes.
        single[i] = colours[i] & 0xFFFFFFu;
        red[i] = static_cast<std::uint8_t>(colours[i] >> 16);
        green[i] = static_cast<std::uint8_t>(colours[i] >> 8);
        blue[i] = static_cast<std::uint8_t>(colours[i]);
    }
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            const std::uint8_t key[2] = {static_cast<std::uint8_t>(first),
                                         static_cast<std::uint8_t>(second)};
            const std::uint32_t pixels[2] = {single[first], single[second]};
            std::uint16_t i;
            // The key is built through memcpy, as PairsRow reads it. With little-endian bytes,
            // first 3 and second 5 give entry 0x0503, holding pixel 3 then pixel 5 in memory
            // order.
            std::memcpy(&i, key, sizeof i);
            std::memcpy(&pairs[i], pixels, sizeof pairs[i]);
        }
    }
#if defined(__x86_64__)
    // vector is true only when all three features are present. On other targets it keeps its false
    // default.
    vector = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
             __builtin_cpu_supports("avx512vbmi");
#endif
}

// Starts at `from`, so PermuteRow can skip what it has done. With a width of 801 and a from of 0,
// pairs cover pixels 0 to 799, and pixel 800 comes from single. Each pixel takes 4 output bytes.
void PaletteConversion::PairsRow(const std::uint8_t* in, int from, int width,
                                 std::uint8_t* out) const {
    int x = from;
    for (; x + 2 <= width; x += 2) {
        std::uint16_t key;
        std::memcpy(&key, in + x, sizeof key);
        std::memcpy(out + x * 4, &pairs[key], sizeof pairs[key]);
    }
    if (x < width) {
        std::memcpy(out + x * 4, &single[in[x]], sizeof single[0]);
    }
}

#if defined(__x86_64__)
namespace {

// One 256-entry byte lookup of 64 indices: the low 128 entries and the high
// 128 looked up apart, the index's top bit choosing between them.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline __m512i Lookup(
    __m512i indices, __mmask64 high, const __m512i table[4]) {
    // Each permute uses an index's low 7 bits across its two 64-byte tables. Index 200 has low
    // bits 72, so table[2..3] gives entry 128 + 72, and its set top bit picks that side.
    return _mm512_mask_blend_epi8(high, _mm512_permutex2var_epi8(table[0], indices, table[1]),
                                  _mm512_permutex2var_epi8(table[2], indices, table[3]));
}

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void PermuteRowAvx512(
    const std::uint8_t* in, int width, std::uint8_t* out, const std::uint8_t* red,
    const std::uint8_t* green, const std::uint8_t* blue) {
    // Each colour's 256 bytes are held in four registers, 64 entries apiece.
    __m512i r[4];
    __m512i g[4];
    __m512i b[4];
    for (int i = 0; i < 4; ++i) {
        r[i] = _mm512_loadu_si512(red + 64 * i);
        g[i] = _mm512_loadu_si512(green + 64 * i);
        b[i] = _mm512_loadu_si512(blue + 64 * i);
    }
    const __m512i zero = _mm512_setzero_si512();
    // Indices of 64-bit words: 0 to 7 in the first source, 8 to 15 in the
    // second; a lane is two words.
    const __m512i kLowLanes = _mm512_setr_epi64(0, 1, 8, 9, 2, 3, 10, 11);
    const __m512i kHighLanes = _mm512_setr_epi64(4, 5, 12, 13, 6, 7, 14, 15);
    const __m512i kFirstHalves = _mm512_setr_epi64(0, 1, 2, 3, 8, 9, 10, 11);
    const __m512i kSecondHalves = _mm512_setr_epi64(4, 5, 6, 7, 12, 13, 14, 15);
    // Handles only whole 64-pixel blocks, each writing 256 bytes; a row narrower than 64 writes
    // nothing here.
    for (int x = 0; x + 64 <= width; x += 64) {
        const __m512i indices = _mm512_loadu_si512(in + x);
        // The mask holds each index's top bit: set for indices 128 to 255.
        const __mmask64 high = _mm512_movepi8_mask(indices);
        const __m512i reds = Lookup(indices, high, r);
        const __m512i greens = Lookup(indices, high, g);
        const __m512i blues = Lookup(indices, high, b);
        // Bytes blue, green, red, 0 of each pixel, woven within each
        // 128-bit lane: pixels 16k + 0..3 land in lane k of p0, 16k + 4..7
        // in p1, and so on.
        const __m512i blueGreenLow = _mm512_unpacklo_epi8(blues, greens);
        const __m512i blueGreenHigh = _mm512_unpackhi_epi8(blues, greens);
        // Weaving red with zero gives each pixel's fourth byte as zero.
        const __m512i redLow = _mm512_unpacklo_epi8(reds, zero);
        const __m512i redHigh = _mm512_unpackhi_epi8(reds, zero);
        const __m512i p0 = _mm512_unpacklo_epi16(blueGreenLow, redLow);
        const __m512i p1 = _mm512_unpackhi_epi16(blueGreenLow, redLow);
        const __m512i p2 = _mm512_unpacklo_epi16(blueGreenHigh, redHigh);
        const __m512i p3 = _mm512_unpackhi_epi16(blueGreenHigh, redHigh);
        // The lanes put back in pixel order, a 4 x 4 transpose of lanes: first
        // lanes 0 and 1 of two sources woven, and lanes 2 and 3, then the
        // halves of two such joined.
        const __m512i t0 = _mm512_permutex2var_epi64(p0, kLowLanes, p1);
        const __m512i t1 = _mm512_permutex2var_epi64(p2, kLowLanes, p3);
        const __m512i t2 = _mm512_permutex2var_epi64(p0, kHighLanes, p1);
        const __m512i t3 = _mm512_permutex2var_epi64(p2, kHighLanes, p3);
        _mm512_storeu_si512(out + x * 4, _mm512_permutex2var_epi64(t0, kFirstHalves, t1));
        _mm512_storeu_si512(out + x * 4 + 64, _mm512_permutex2var_epi64(t0, kSecondHalves, t1));
        _mm512_storeu_si512(out + x * 4 + 128, _mm512_permutex2var_epi64(t2, kFirstHalves, t3));
        _mm512_storeu_si512(out + x * 4 + 192, _mm512_permutex2var_epi64(t2, kSecondHalves, t3));
    }
}

}  // namespace
#endif

// Convert reaches this only when vector is true, which holds only on x86_64 with the three
// features.
void PaletteConversion::PermuteRow(const std::uint8_t* in, int width, std::uint8_t* out) const {
#if defined(__x86_64__)
    PermuteRowAvx512(in, width, out, red, green, blue);
#endif
    // The pixels past the last whole 64.
    PairsRow(in, width - width % 64, width, out);
}

// The input pitch and the output pitch are separate, so padded rows work on either side. Row
// offsets are computed in ptrdiff_t, not int.
void PaletteConversion::Convert(const std::uint8_t* indices, int width, int height, int pitch,
                                void* out, int outPitch) const {
    if (!vector) {
        ConvertPlainly(indices, width, height, pitch, out, outPitch);
        return;
    }
    for (int y = 0; y < height; ++y) {
        PermuteRow(indices + static_cast<std::ptrdiff_t>(y) * pitch, width,
                   static_cast<std::uint8_t*>(out) + static_cast<std::ptrdiff_t>(y) * outPitch);
    }
}

// Needs no CPU feature. It is the fallback inside Convert and the reference that the vector output
// is compared against.
void PaletteConversion::ConvertPlainly(const std::uint8_t* indices, int width, int height,
                                       int pitch, void* out, int outPitch) const {
    for (int y = 0; y < height; ++y) {
        PairsRow(indices + static_cast<std::ptrdiff_t>(y) * pitch, 0, width,
                 static_cast<std::uint8_t*>(out) + static_cast<std::ptrdiff_t>(y) * outPitch);
    }
}

}  // namespace bench
