// The row steps with SSE2, which every x86-64 processor has: the window's
// memory is written with streaming stores, which go past the caches, so
// that a picture of several megabytes neither reads the window's memory
// in first nor pushes the game's own data out of the caches. Looking the
// colours up and stretching the row stay the plain versions: SSE2 has no
// gather and no shuffle chosen at run time.

#include <emmintrin.h>

#include <cstdint>

#include "platform/sdl/row_kernels.h"

namespace sdl_backend {

namespace {

void Store(const std::uint32_t* row, std::uint32_t* destination, int count) {
    int i = 0;
    // Plain stores up to the first 16-byte boundary of the destination,
    // streaming ones from there, plain ones for the rest.
    for (; i < count && (reinterpret_cast<std::uintptr_t>(destination + i) & 15) != 0; ++i) {
        destination[i] = row[i];
    }
    for (; i + 4 <= count; i += 4) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(destination + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)));
    }
    for (; i < count; ++i) {
        destination[i] = row[i];
    }
}

// Streaming stores are not ordered with the others: the fence makes them
// all visible before the display is told to read the window.
void Finish() { _mm_sfence(); }

}  // namespace

const RowKernels& Sse2Kernels() {
    static const RowKernels kernels{PlainKernels().expand, PlainKernels().stretch, Store, Finish};
    return kernels;
}

}  // namespace sdl_backend
