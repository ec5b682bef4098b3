// The row steps with AVX2, used only where the processor says it has it:
// each function carries the target itself, so that nothing else in the
// program is built for AVX2. Eight colours are looked up with one gather;
// eight picture columns are stretched from eight neighbouring frame
// columns with one shuffle across the vector, planned once per picture
// width; the window is written with 32-byte streaming stores.

#include <immintrin.h>

#include <cstdint>

#include "platform/sdl/row_kernels.h"

namespace sdl_backend {

namespace {

__attribute__((target("avx2"))) void Expand(const std::uint8_t* indices,
                                            const std::uint32_t* colours, std::uint32_t* out,
                                            int count) {
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i eight =
            _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(indices + i)));
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(out + i),
            _mm256_i32gather_epi32(reinterpret_cast<const int*>(colours), eight, 4));
    }
    for (; i < count; ++i) {
        out[i] = colours[indices[i]];
    }
}

__attribute__((target("avx2"))) void Stretch(const std::uint32_t* expanded, const ColumnPlan& plan,
                                             std::uint32_t* out) {
    int x = 0;
    if (plan.groupsFit) {
        // Each group reads the eight colours from its start, at most seven
        // past the last frame column: within the row's padding.
        const int groups = plan.width / 8;
        for (int group = 0; group < groups; ++group, x += 8) {
            const __m256i from = _mm256_loadu_si256(
                reinterpret_cast<const __m256i*>(expanded + plan.groupStart[group]));
            const __m256i steps = _mm256_cvtepu8_epi32(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(plan.groupSteps + group)));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                                _mm256_permutevar8x32_epi32(from, steps));
        }
    }
    for (; x < plan.width; ++x) {
        out[x] = expanded[plan.source[x]];
    }
}

__attribute__((target("avx2"))) void Store(const std::uint32_t* row, std::uint32_t* destination,
                                           int count) {
    int i = 0;
    for (; i < count && (reinterpret_cast<std::uintptr_t>(destination + i) & 31) != 0; ++i) {
        destination[i] = row[i];
    }
    for (; i + 8 <= count; i += 8) {
        _mm256_stream_si256(reinterpret_cast<__m256i*>(destination + i),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + i)));
    }
    for (; i < count; ++i) {
        destination[i] = row[i];
    }
}

__attribute__((target("avx2"))) void Finish() { _mm_sfence(); }

}  // namespace

const RowKernels& Avx2Kernels() {
    static const RowKernels kernels{Expand, Stretch, Store, Finish};
    return kernels;
}

}  // namespace sdl_backend
