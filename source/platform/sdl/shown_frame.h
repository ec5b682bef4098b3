#pragma once

// A frame as the core hands it to the backend to be shown: width x height
// palette indices, `pitch` bytes from row to row, in 256 colours.

#include <cstdint>

#include "platform/windows_api.h"

namespace sdl_backend {

struct ShownFrame {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
    const PALETTEENTRY* palette = nullptr;

    bool Valid() const {
        return pixels != nullptr && palette != nullptr && width > 0 && height > 0 && pitch >= width;
    }
};

}  // namespace sdl_backend
