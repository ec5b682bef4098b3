#pragma once

// Writes 8-bit BMP files: the presented frames of the headless backend, the
// game's generated pictures and the small pictures that tests build.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/windows_api.h"

namespace headless {

// `pixels` holds width x height palette indices, top row first; the file
// stores them bottom row first with each row padded to 4 bytes, after the
// two headers and a table of 256 colours. False when the file cannot be
// written.
bool WriteIndexedBmp(const std::string& path, int width, int height,
                     const std::vector<std::uint8_t>& pixels, const PALETTEENTRY* palette);

}  // namespace headless
