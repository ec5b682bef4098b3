/*
 * Writes an 8-bit bottom-up BMP with a full 256-colour table from a top-down buffer of palette
 * indices.
 */
#include "platform/headless/bmp_writer.h"

#include <cstdio>
#include <cstring>

namespace headless {

namespace {

// A 14-byte file header, a 40-byte info header and 256 four-byte colours make 1078 bytes before
// the pixels.
constexpr DWORD kHeadersAndColours = 14 + 40 + 256 * 4;

}  // namespace

bool WriteIndexedBmp(const std::string& path, int width, int height,
                     const std::vector<std::uint8_t>& pixels, const PALETTEENTRY* palette) {
    if (width <= 0 || height <= 0 ||
        pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return false;
    }
    // Rows are padded to a multiple of 4 bytes: a width of 801 gives a stride of 804.
    const int stride = (width + 3) & ~3;

    BITMAPFILEHEADER fileHeader{};
    fileHeader.bfType = 0x4D42;  // "BM"
    fileHeader.bfOffBits = kHeadersAndColours;
    fileHeader.bfSize = kHeadersAndColours + static_cast<DWORD>(stride) * static_cast<DWORD>(height);

    BITMAPINFOHEADER infoHeader{};
    infoHeader.biSize = sizeof(BITMAPINFOHEADER);
    infoHeader.biWidth = width;
    // A positive height marks the rows as stored bottom first, which the loop below follows.
    infoHeader.biHeight = height;
    infoHeader.biPlanes = 1;
    infoHeader.biBitCount = 8;
    infoHeader.biCompression = BI_RGB;
    infoHeader.biSizeImage = static_cast<DWORD>(stride) * static_cast<DWORD>(height);
    infoHeader.biClrUsed = 256;

    RGBQUAD colours[256];
    for (int i = 0; i < 256; ++i) {
        // RGBQUAD stores blue, green and red, then a reserved zero.
        colours[i] = {palette[i].peBlue, palette[i].peGreen, palette[i].peRed, 0};
    }

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    bool ok = std::fwrite(&fileHeader, sizeof fileHeader, 1, file) == 1 &&
              std::fwrite(&infoHeader, sizeof infoHeader, 1, file) == 1 &&
              std::fwrite(colours, sizeof colours, 1, file) == 1;
    // Zeroed once; only the first width bytes are overwritten, so the padding stays zero.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(stride), 0);
    for (int y = height - 1; ok && y >= 0; --y) {
        std::memcpy(row.data(), pixels.data() + static_cast<std::size_t>(y) * width,
                    static_cast<std::size_t>(width));
        ok = std::fwrite(row.data(), row.size(), 1, file) == 1;
    }
    // The file is closed even after a failed write, and either failure gives false.
    return std::fclose(file) == 0 && ok;
}

}  // namespace headless
