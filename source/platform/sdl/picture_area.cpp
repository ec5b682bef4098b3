#include "platform/sdl/picture_area.h"

#include <cstdint>

namespace sdl_backend {

PictureArea PlacePicture(int windowWidth, int windowHeight, int frameWidth, int frameHeight) {
    if (windowWidth <= 0 || windowHeight <= 0 || frameWidth <= 0 || frameHeight <= 0) {
        return {};
    }
    // 64 bits: a desktop's size times a frame's cannot overflow them.
    const std::int64_t wideSide = std::int64_t{windowWidth} * frameHeight;
    const std::int64_t highSide = std::int64_t{windowHeight} * frameWidth;
    PictureArea area;
    if (wideSide >= highSide) {
        // The window is wider than the frame's shape: bars left and right.
        area.height = windowHeight;
        area.width = static_cast<int>(highSide / frameHeight);
    } else {
        area.width = windowWidth;
        area.height = static_cast<int>(wideSide / frameWidth);
    }
    area.left = (windowWidth - area.width) / 2;
    area.top = (windowHeight - area.height) / 2;
    return area;
}

int FrameIndexShownAt(int shown, int shownSize, int frameSize) {
    return static_cast<int>((2 * std::int64_t{shown} + 1) * frameSize /
                            (2 * std::int64_t{shownSize}));
}

}  // namespace sdl_backend
