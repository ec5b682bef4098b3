// A BMP file as the fuzzer makes it, read by the game's bitmap reader;
// a picture that loads is then drawn whole, its colours copied into a
// palette and rectangles of it into a sprite-sized surface, as the game
// does with the level, the pictures and the sprite sheet.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "display/bitmap.h"
#include "fuzz_display.h"
#include "platform/memory_files.h"

namespace {

struct Targets {
    IDirectDrawSurface* screen = nullptr;
    IDirectDrawSurface* sprite = nullptr;
    IDirectDrawPalette* palette = nullptr;
};

// Made once; they stay to the end, and are given back then.
Targets* Prepare() {
    if (!fuzzing::StartDisplay()) {
        return nullptr;
    }
    static Targets targets;
    targets.screen = fuzzing::CreateOffscreen(800, 600);
    targets.sprite = fuzzing::CreateOffscreen(24, 24);
    PALETTEENTRY black[256] = {};
    if (targets.screen == nullptr || targets.sprite == nullptr ||
        g_DirectDraw->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, black, &targets.palette,
                                    nullptr) < 0) {
        return nullptr;
    }
    std::atexit([] {
        targets.palette->Release();
        targets.sprite->Release();
        targets.screen->Release();
    });
    return &targets;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Targets* const targets = Prepare();
    if (targets == nullptr) {
        __builtin_trap();
    }
    platform::HoldMemoryFile("picture.bmp", data, size);
    Bitmap picture;
    if (picture.Load("picture.bmp") != 1) {
        return 0;
    }
    picture.DrawTo(targets->screen);
    picture.CopyPaletteTo(targets->palette);
    const int width = picture.GetWidth();
    const int height = picture.GetHeight();
    // The corners, and one pixel past the far corner, which must be refused.
    picture.CopyRectTo(targets->sprite, 24, 24, 0, 0);
    picture.CopyRectTo(targets->sprite, 24, 24, width - 24, height - 24);
    picture.CopyRectTo(targets->sprite, 24, 24, width - 23, height - 23);
    return 0;
}
