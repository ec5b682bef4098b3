/*
 * Works out plans once in Prepare, and uses them for every row WriteRow writes. Prepare fills
 * firstRow so that frame row r is shown by picture rows firstRow[r] to firstRow[r + 1] - 1, the
 * frame column each picture column shows, and the eight-column groups the vector stretch reads,
 * and it sizes the padded row buffers. RowsShowing and WriteRow only read these, so they rely on a
 * Prepare for the current frame size and area.
 */
#include "platform/sdl/frame_scaler.h"

#include <cstddef>
#include <cstring>

namespace sdl_backend {

FrameScaler::FrameScaler(VectorPath path) : kernels(KernelsFor(path)) {}

void FrameScaler::Prepare(int width, int height, PictureArea placed) {
    frameWidth = width > 0 ? width : 0;
    frameHeight = height > 0 ? height : 0;
    area = placed;
    // With no frame the area is cleared too, so every frame row shows no picture rows and WriteRow
    // returns at once.
    if (frameWidth == 0 || frameHeight == 0) {
        area = PictureArea{};
    }

    // The frame row each picture row shows never falls as the picture goes
    // down, so each frame row is shown by one run of picture rows.
    firstRow.assign(static_cast<std::size_t>(frameHeight) + 1, area.height);
    int pictureRow = 0;
    // row runs to frameHeight inclusive, which leaves the picture's height as the last entry.
    // Example: a frame 2 rows high in a picture 4 high gives picture rows showing 0, 0, 1, 1, so
    // firstRow is {0, 2, 4}.
    for (int row = 0; row <= frameHeight; ++row) {
        while (pictureRow < area.height &&
               FrameIndexShownAt(pictureRow, area.height, frameHeight) < row) {
            ++pictureRow;
        }
        firstRow[row] = pictureRow;
    }

    sourceColumn.resize(static_cast<std::size_t>(area.width));
    for (int x = 0; x < area.width; ++x) {
        sourceColumn[x] = FrameIndexShownAt(x, area.width, frameWidth);
    }
    // Columns past the last whole group are left to the per-column table.
    const int groups = area.width / 8;
    groupStart.resize(static_cast<std::size_t>(groups));
    groupSteps.resize(static_cast<std::size_t>(groups));
    // One step past seven in any group stops the AVX2 stretch from using groups for the whole row.
    bool fit = true;
    for (int group = 0; group < groups; ++group) {
        const std::int32_t start = sourceColumn[8 * group];
        std::uint8_t steps[8];
        for (int k = 0; k < 8; ++k) {
            const std::int32_t step = sourceColumn[8 * group + k] - start;
            fit = fit && step <= 7;
            steps[k] = static_cast<std::uint8_t>(step);
        }
        groupStart[group] = start;
        // Laid out through memory, as the vector kernel loads them.
        std::memcpy(&groupSteps[group], steps, sizeof steps);
    }
    columns =
        ColumnPlan{area.width, sourceColumn.data(), groupStart.data(), groupSteps.data(), fit};

    expanded.assign(static_cast<std::size_t>(frameWidth) + kRowPadding, 0);
    stretched.assign(static_cast<std::size_t>(area.width) + kRowPadding, 0);
}

PictureRows FrameScaler::RowsShowing(int frameRow) const {
    if (frameRow < 0 || frameRow >= frameHeight) {
        return {};
    }
    return {firstRow[frameRow], firstRow[frameRow + 1]};
}

void FrameScaler::WriteRow(const std::uint8_t* indices, const std::uint32_t* colours, int frameRow,
                           std::uint8_t* window, int pitch) {
    const PictureRows rows = RowsShowing(frameRow);
    if (rows.Empty() || area.width == 0) {
        return;
    }
    kernels.expand(indices, colours, expanded.data(), frameWidth);
    // A picture as wide as the frame shows every column once, in order.
    const std::uint32_t* row = expanded.data();
    if (area.width != frameWidth) {
        kernels.stretch(expanded.data(), columns, stretched.data());
        row = stretched.data();
    }
    // Every picture row of the run gets the same stretched row, placed at area.top and area.left,
    // 4 bytes a pixel.
    for (int y = rows.first; y < rows.end; ++y) {
        std::uint8_t* first = window + static_cast<std::ptrdiff_t>(area.top + y) * pitch +
                              static_cast<std::ptrdiff_t>(area.left) * 4;
        kernels.store(row, reinterpret_cast<std::uint32_t*>(first), area.width);
    }
}

}  // namespace sdl_backend
