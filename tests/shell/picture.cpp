/*
 * Provides 8-bit indexed pictures with a 256-entry palette for the shell tests: building,
 * colour-keyed blitting, loading uncompressed 8-bit BMPs, wrapping a headless frame, and comparing
 * palettes by colour alone.
 */
#include "picture.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace shell_testing {

Picture::Picture(int w, int h, std::uint8_t fill)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}

void Picture::Blit(const Picture& source, int sx, int sy, int w, int h, int x, int y, int key) {
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            const int tx = x + column;
            const int ty = y + row;
            // Only the target is clipped, so the source rectangle must lie inside the source
            // picture.
            if (tx < 0 || ty < 0 || tx >= width || ty >= height) {
                continue;
            }
            const std::uint8_t index = source.At(sx + column, sy + row);
            if (index != key) {
                Set(tx, ty, index);
            }
        }
    }
}

bool ReadBmp(const std::string& path, Picture& picture) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    if (bytes.size() < sizeof file + sizeof info) {
        return false;
    }
    std::memcpy(&file, bytes.data(), sizeof file);
    std::memcpy(&info, bytes.data() + sizeof file, sizeof info);
    // The file is accepted only if it is 8-bit BI_RGB with dimensions from 1 to 4096; anything
    // else reads as failure.
    if (file.bfType != 0x4D42 || info.biBitCount != 8 || info.biCompression != BI_RGB ||
        info.biWidth <= 0 || info.biHeight <= 0 || info.biWidth > 4096 || info.biHeight > 4096) {
        return false;
    }
    // The palette starts straight after the info header, and all 256 entries are read whatever
    // count the header gives.
    const std::size_t colours = sizeof file + info.biSize;
    // Rows are padded to a multiple of 4 bytes: width 94 gives a stride of 96, and width 800 stays
    // 800.
    const std::size_t stride = (static_cast<std::size_t>(info.biWidth) + 3) & ~std::size_t{3};
    if (colours + 256 * 4 > bytes.size() ||
        file.bfOffBits + stride * static_cast<std::size_t>(info.biHeight) > bytes.size()) {
        return false;
    }
    picture = Picture(info.biWidth, info.biHeight, 0);
    for (int i = 0; i < 256; ++i) {
        const unsigned char* quad =
            reinterpret_cast<const unsigned char*>(bytes.data()) + colours + 4 * i;
        // The file stores each entry as blue, green, red.
        picture.palette[i] = {quad[2], quad[1], quad[0], 0};
    }
    for (int y = 0; y < picture.height; ++y) {
        // BMP rows run bottom-up, so picture row 0 comes from the last row in the file.
        const char* row = bytes.data() + file.bfOffBits + stride * (picture.height - 1 - y);
        std::memcpy(&picture.pixels[static_cast<std::size_t>(y) * picture.width], row,
                    static_cast<std::size_t>(picture.width));
    }
    return true;
}

Picture FromFrame(const headless::Frame& frame) {
    Picture picture;
    picture.width = frame.width;
    picture.height = frame.height;
    picture.pixels = frame.pixels;
    picture.palette = frame.palette;
    return picture;
}

bool SameColours(const std::array<PALETTEENTRY, 256>& a, const std::array<PALETTEENTRY, 256>& b) {
    for (int i = 0; i < 256; ++i) {
        // The peFlags byte is not compared.
        if (a[i].peRed != b[i].peRed || a[i].peGreen != b[i].peGreen ||
            a[i].peBlue != b[i].peBlue) {
            return false;
        }
    }
    return true;
}

}  // namespace shell_testing
