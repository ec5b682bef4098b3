#pragma once

// The inner loop of a blit: rows of palette indices copied from one
// surface's memory into another's, optionally leaving out every source
// pixel whose index lies in the colour key's range, so that the
// destination shows through there. Clipping is done before: every row
// given is copied whole.

#include <cstdint>

namespace platform {

struct RowsToCopy {
    const std::uint8_t* from;
    std::intptr_t fromPitch;  // bytes from one source row to the next
    std::uint8_t* to;
    std::intptr_t toPitch;
    int columns;
    int rows;
};

// Every pixel copied.
void CopyRows(const RowsToCopy& copy);

// Source pixels with low <= index <= high are skipped. The key's ends are
// those that SetColorKey was given; a range that holds no index (high below
// low, or low above 255) skips nothing.
void CopyRowsKeyed(const RowsToCopy& copy, std::uint32_t low, std::uint32_t high);

}  // namespace platform
