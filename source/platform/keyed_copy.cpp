#include "platform/keyed_copy.h"

#include <cstring>

namespace platform {

namespace {

// Sixteen and eight pixels at a time: a sprite row of 24 is one of each.
// The compiler turns these into the machine's vector compares and selects.
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Bytes8 = std::uint8_t __attribute__((vector_size(8)));

// A pixel is drawn when its index lies outside [low, high]. The compares
// give all ones where true, so the result selects per byte between the
// source and what the destination already holds.
template <typename Vector>
inline void BlendKeyed(const std::uint8_t* in, std::uint8_t* out, Vector low, Vector high) {
    Vector source;
    Vector target;
    std::memcpy(&source, in, sizeof source);
    std::memcpy(&target, out, sizeof target);
    const Vector drawn = reinterpret_cast<Vector>((source < low) | (source > high));
    target = (source & drawn) | (target & ~drawn);
    std::memcpy(out, &target, sizeof target);
}

}  // namespace

void CopyRows(const RowsToCopy& copy) {
    for (int r = 0; r < copy.rows; ++r) {
        std::memcpy(copy.to + r * copy.toPitch, copy.from + r * copy.fromPitch,
                    static_cast<std::size_t>(copy.columns));
    }
}

void CopyRowsKeyed(const RowsToCopy& copy, std::uint32_t lowKey, std::uint32_t highKey) {
    if (highKey < lowKey || lowKey > 255) {
        CopyRows(copy);
        return;
    }
    const std::uint8_t low = static_cast<std::uint8_t>(lowKey);
    const std::uint8_t high = static_cast<std::uint8_t>(highKey > 255 ? 255 : highKey);
    const Bytes16 low16 = low - Bytes16{};
    const Bytes16 high16 = high - Bytes16{};
    const Bytes8 low8 = low - Bytes8{};
    const Bytes8 high8 = high - Bytes8{};
    const int columns = copy.columns;
    for (int r = 0; r < copy.rows; ++r) {
        const std::uint8_t* in = copy.from + r * copy.fromPitch;
        std::uint8_t* out = copy.to + r * copy.toPitch;
        int c = 0;
        for (; c + 16 <= columns; c += 16) {
            BlendKeyed(in + c, out + c, low16, high16);
        }
        if (c + 8 <= columns) {
            BlendKeyed(in + c, out + c, low8, high8);
            c += 8;
        }
        for (; c < columns; ++c) {
            if (in[c] < low || in[c] > high) {
                out[c] = in[c];
            }
        }
    }
}

}  // namespace platform
