#include "display/bitmap.h"

#include <cstring>
#include <new>
#include <string>

#include "common/data_file.h"
#include "common/failure_reason.h"

namespace {

// The colour table always holds 256 entries, whatever the header's count of
// used colours says; the pixel rows follow it directly, whatever the file
// header's offset field claims.
constexpr int kColourCount = 256;

// Larger pictures than this are refused before anything is allocated, so
// that width x height can never overflow and a forged header cannot make
// the game ask for gigabytes.
constexpr LONG kMaxImageSide = 4096;

// The first two bytes of every BMP file.
constexpr char kBmpMark[] = "BM";

// One BMP file being read. A read that delivers fewer bytes than asked
// means the file ended early; that is a failure like any other. Each
// failure notes why the file is refused (common/failure_reason.h).
//
// Nothing in the file header is tested, so a picture whose first two
// bytes are not "BM" still loads when the rest of it is right. But a file
// that is refused for what it holds and does not begin with "BM" is most
// likely no picture at all (a text, or another kind of picture under a BMP
// file's name): its refusal says so rather than what its bytes would mean
// as a BMP file's headers.
class BmpFile {
public:
    explicit BmpFile(const char* path)
        : path(path),
          handle(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr)) {}

    ~BmpFile() {
        if (handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
        }
    }

    BmpFile(const BmpFile&) = delete;
    BmpFile& operator=(const BmpFile&) = delete;

    bool Open() {
        return handle != INVALID_HANDLE_VALUE || Refuse(WhyFileFailed(GetLastError()));
    }

    // `part` names what the bytes are, for the file that ends within them;
    // a row of the pixels is named by its number as well, counted from 1
    // in file order.
    bool Read(void* buffer, DWORD count, const char* part, int row = 0) {
        DWORD delivered = 0;
        if (!ReadFile(handle, buffer, count, &delivered, nullptr)) {
            return Refuse(WhyFileFailed(GetLastError()));
        }
        LookForTheMark(static_cast<const char*>(buffer), delivered);
        if (delivered == count) {
            return true;
        }
        return RefuseWhatItHolds(row > 0 ? "ends within row " + std::to_string(row) + " of " + part
                                         : std::string("ends within ") + part);
    }

    // For what is wrong outside the file's bytes: it cannot be opened or
    // read, or memory runs out.
    bool Refuse(const std::string& what) { return NoteFailure(path, what); }

    // Whether the game can read the image its header describes.
    bool IsReadable(const BITMAPINFOHEADER& info) {
        if (info.biBitCount != 8) {
            return RefuseWhatItHolds("has " + std::to_string(info.biBitCount) +
                                     " bits per pixel, not 8");
        }
        if (info.biCompression != BI_RGB) {
            return RefuseWhatItHolds("is compressed, which the game does not read");
        }
        const bool widthFits = info.biWidth > 0 && info.biWidth <= kMaxImageSide;
        if (!widthFits || info.biHeight <= 0 || info.biHeight > kMaxImageSide) {
            const std::string size = "is " + std::to_string(info.biWidth) + " x " +
                                     std::to_string(info.biHeight) + " pixels: ";
            // A negative height means rows stored from the top of the
            // picture down, which the game does not read.
            return RefuseWhatItHolds(
                size + (widthFits && info.biHeight < 0
                            ? "its rows are stored top row first, which the game does not read"
                            : "each side must be 1 to " + WithCommas(kMaxImageSide)));
        }
        return true;
    }

private:
    // Notes whether the first bytes of the file, among the `count` just
    // read, are those of a BMP file.
    void LookForTheMark(const char* bytes, DWORD count) {
        const DWORD markSize = sizeof kBmpMark - 1;
        for (DWORD i = 0; i < count && offset + i < markSize; ++i) {
            if (bytes[i] != kBmpMark[offset + i]) {
                markMissing = true;
            }
        }
        offset += count;
    }

    // For what is wrong with the bytes of the file.
    bool RefuseWhatItHolds(const std::string& what) {
        return Refuse(markMissing ? std::string("is no BMP file (it does not begin with \"") +
                                        kBmpMark + "\")"
                                  : what);
    }

    const char* path;
    HANDLE handle;
    std::size_t offset = 0;    // bytes read so far
    bool markMissing = false;  // the file does not begin with "BM"
};

// Locks the whole surface; false when it cannot be had.
bool LockWhole(IDirectDrawSurface* dest, DDSURFACEDESC& desc) {
    std::memset(&desc, 0, sizeof desc);
    desc.dwSize = kSurfaceDescSize;
    return dest->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) >= 0;
}

// How many of `wanted` bytes per row fit the locked surface's rows.
int BytesThatFit(int wanted, const DDSURFACEDESC& desc) {
    if (desc.lPitch <= 0) {
        return 0;
    }
    return wanted < desc.lPitch ? wanted : static_cast<int>(desc.lPitch);
}

// How many of `wanted` rows the locked surface has.
int RowsThatFit(int wanted, const DDSURFACEDESC& desc) {
    return static_cast<DWORD>(wanted) < desc.dwHeight ? wanted : static_cast<int>(desc.dwHeight);
}

}  // namespace

Bitmap::Bitmap() : pixels(nullptr) {}

Bitmap::~Bitmap() {
    delete[] pixels;
}

int Bitmap::Load(const char* path) {
    BmpFile file(path);
    if (!file.Open()) {
        return 0;
    }

    // Everything is read aside first: a file that is refused at any point
    // leaves the image that was loaded before exactly as it was.
    BITMAPFILEHEADER newFileHeader;
    BITMAPINFOHEADER newInfoHeader;
    RGBQUAD newColours[kColourCount];
    if (!file.Read(&newFileHeader, sizeof newFileHeader, "its file header") ||
        !file.Read(&newInfoHeader, sizeof newInfoHeader, "its picture header") ||
        !file.IsReadable(newInfoHeader) ||
        !file.Read(newColours, sizeof newColours, "its colour table")) {
        return 0;
    }

    const int width = newInfoHeader.biWidth;
    const int height = newInfoHeader.biHeight;
    unsigned char* newPixels =
        new (std::nothrow) unsigned char[static_cast<std::size_t>(width) * height];
    if (newPixels == nullptr) {
        file.Refuse("not enough memory for its pixels");
        return 0;
    }

    // Rows in the file are padded to a multiple of 4 bytes; the buffer keeps
    // them exactly `width` apart so that each row is one memory copy later.
    const int stride = (width + 3) & ~3;
    const DWORD pad = static_cast<DWORD>(stride - width);
    unsigned char scratch[4];
    bool complete = true;
    for (int r = 0; r < height && complete; ++r) {
        complete = file.Read(newPixels + static_cast<std::size_t>(r) * width,
                             static_cast<DWORD>(width), "its pixels", r + 1) &&
                   file.Read(scratch, pad, "its pixels", r + 1);
    }
    if (!complete) {
        delete[] newPixels;
        return 0;
    }

    delete[] pixels;
    pixels = newPixels;
    fileHeader = newFileHeader;
    infoHeader = newInfoHeader;
    std::memcpy(colorTable, newColours, sizeof colorTable);
    return 1;
}

int Bitmap::DrawTo(IDirectDrawSurface* dest) {
    // The whole image is the rectangle at its top-left corner.
    return CopyRectTo(dest, GetWidth(), GetHeight(), 0, 0);
}

int Bitmap::CopyPaletteTo(IDirectDrawPalette* palette) {
    // The display set-up carries on without a palette it could not create;
    // the level then cannot be shown in its colours, which the caller hears.
    if (palette == nullptr) {
        return 0;
    }
    PALETTEENTRY entries[kColourCount];
    for (int i = 0; i < kColourCount; ++i) {
        entries[i].peRed = colorTable[i].rgbRed;
        entries[i].peGreen = colorTable[i].rgbGreen;
        entries[i].peBlue = colorTable[i].rgbBlue;
        entries[i].peFlags = 0;
    }
    palette->SetEntries(0, 0, kColourCount, entries);
    return 1;
}

int Bitmap::CopyRectTo(IDirectDrawSurface* dest, int w, int h, int x, int y) {
    // The rectangle comes from "sprites.dat", which is outside input: one
    // that does not lie wholly inside the image is refused, not clipped.
    if (!HoldsRect(w, h, x, y)) {
        return 0;
    }
    const int width = GetWidth();
    const int height = GetHeight();
    DDSURFACEDESC desc;
    if (!LockWhole(dest, desc)) {
        return 0;
    }
    // A rectangle wider or taller than the surface is cut at its edges; a
    // row narrower than the pitch leaves the rest of the surface row alone.
    const int bytes = BytesThatFit(w, desc);
    const int rows = RowsThatFit(h, desc);
    auto* surface = static_cast<unsigned char*>(desc.lpSurface);
    for (int r = 0; r < rows; ++r) {
        // The buffer holds the bottom row first.
        const unsigned char* source =
            pixels + static_cast<std::size_t>(height - 1 - y - r) * width + x;
        std::memcpy(surface + static_cast<std::ptrdiff_t>(r) * desc.lPitch, source, bytes);
    }
    dest->Unlock(nullptr);
    return 1;
}

bool Bitmap::HoldsRect(int w, int h, int x, int y) const {
    const int width = GetWidth();
    const int height = GetHeight();
    return w >= 0 && h >= 0 && x >= 0 && y >= 0 && x <= width - w && y <= height - h;
}

int Bitmap::GetWidth() const {
    return pixels != nullptr ? infoHeader.biWidth : 0;
}

int Bitmap::GetHeight() const {
    return pixels != nullptr ? infoHeader.biHeight : 0;
}
