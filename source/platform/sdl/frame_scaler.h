#pragma once

// The one pass that puts the game's frame of palette indices into the
// window's own 32-bit pixels: each frame row's colours are looked up,
// stretched to the picture's width and stored into every window row that
// shows that frame row, each window pixel written once. Where the picture
// lies and which frame pixel each of its pixels shows is picture_area.h's
// rule; the work of a row is done by the kernels of one vector path.

#include <cstdint>
#include <vector>

#include "platform/sdl/picture_area.h"
#include "platform/sdl/row_kernels.h"
#include "platform/sdl/vector_path.h"

namespace sdl_backend {

// Window rows first to end - 1, counted from the picture's top.
struct PictureRows {
    int first = 0;
    int end = 0;

    bool Empty() const { return end <= first; }
};

class FrameScaler {
public:
    explicit FrameScaler(VectorPath path = FastestPath());

    // Called when the frame's size or the window's surface changes: the
    // plans of rows and columns for this frame size and picture area. The
    // one place that allocates.
    void Prepare(int frameWidth, int frameHeight, PictureArea area);

    // The picture rows that show this frame row; none when a picture
    // smaller than the frame passes over it.
    PictureRows RowsShowing(int frameRow) const;

    // Writes frame row `frameRow` (frameWidth indices) in these 256 colours
    // into every window row that shows it. `window` is the window's first
    // pixel, `pitch` bytes from row to row, large enough for the area given
    // to Prepare.
    void WriteRow(const std::uint8_t* indices, const std::uint32_t* colours, int frameRow,
                  std::uint8_t* window, int pitch);

    // After the last WriteRow of a showing, before the window is sent.
    void Finish() const { kernels.finish(); }

private:
    const RowKernels& kernels;
    int frameWidth = 0;
    int frameHeight = 0;
    PictureArea area;
    // firstRow[r] is the first picture row that shows frame row r or one
    // below it; frameHeight + 1 entries, the last the picture's height.
    std::vector<int> firstRow;
    std::vector<std::int32_t> sourceColumn;
    std::vector<std::int32_t> groupStart;
    std::vector<std::uint64_t> groupSteps;
    ColumnPlan columns;
    // One frame row in colours, then stretched; kRowPadding longer than
    // they hold, for the vector kernels.
    std::vector<std::uint32_t> expanded;
    std::vector<std::uint32_t> stretched;
};

}  // namespace sdl_backend
