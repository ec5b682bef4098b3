#pragma once

// The three steps that put one row of the game's frame into the window's
// 32-bit pixels, in one version per vector path: the row's palette indices
// turned into colours, those colours stretched to the picture's width, and
// the stretched row stored into a row of the window. The frame scaler
// (frame_scaler.h) runs them; every version gives the same pixels.

#include <cstdint>

#include "platform/sdl/vector_path.h"

namespace sdl_backend {

// How many pixels past its last the vector versions may read of a row of
// colours they are given, and write of a row they fill: the frame scaler's
// own rows are this much longer than the pixels they hold.
inline constexpr int kRowPadding = 8;

// Which frame column each picture column shows (picture_area.h), worked out
// once for a picture width, in the forms the versions read.
struct ColumnPlan {
    int width = 0;                         // the picture's columns
    const std::int32_t* source = nullptr;  // width entries: the frame column each shows
    // For eight columns at a time: group g (columns 8g to 8g + 7) shows
    // frame columns groupStart[g] + the eight bytes of groupSteps[g], first
    // byte first. Only when groupsFit, that is when no group reaches more
    // than seven columns past its start, as when the picture is at least
    // as wide as the frame; groups = width / 8.
    const std::int32_t* groupStart = nullptr;
    const std::uint64_t* groupSteps = nullptr;
    bool groupsFit = false;
};

struct RowKernels {
    // out[i] = colours[indices[i]] for i < count; colours has 256 entries.
    void (*expand)(const std::uint8_t* indices, const std::uint32_t* colours, std::uint32_t* out,
                   int count);
    // out[x] = expanded[plan.source[x]] for x < plan.width. `expanded` may
    // be read kRowPadding pixels past the last frame column, and `out`
    // written as far past plan.width.
    void (*stretch)(const std::uint32_t* expanded, const ColumnPlan& plan, std::uint32_t* out);
    // destination[i] = row[i] for i < count, the destination being the
    // window's memory (4-byte aligned), which the program does not read
    // back: the vector versions store it past the caches.
    void (*store)(const std::uint32_t* row, std::uint32_t* destination, int count);
    // After the last store of a showing, before the window's memory is
    // handed to the display: every store has reached memory.
    void (*finish)();
};

const RowKernels& KernelsFor(VectorPath path);

// Each path's own versions; those of the vector paths exist only on x86-64,
// and only KernelsFor chooses among them.
const RowKernels& PlainKernels();
const RowKernels& Sse2Kernels();
const RowKernels& Avx2Kernels();

}  // namespace sdl_backend
