// The least that showing a frame on a desktop window can cost: each frame
// only the picture's rectangle of the window's own pixels is written once,
// with streaming stores that do not read the memory first or keep it in
// the cache, and only that rectangle is sent to the display, at 60 frames
// a second. The picture's rectangle is the game's: the largest 4 : 3
// rectangle centred in the window. scripts/bench --cpu runs it beside the
// game as floor/present.
//
// usage: glomper-floor-present [<seconds>]   (none: until closed)

#include <SDL.h>

#include <cstdint>
#include <cstdio>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "presenter_program.h"

namespace {

// The largest rectangle of the game's shape, 4 : 3, centred in the window.
SDL_Rect PictureRectangle(int width, int height) {
    SDL_Rect picture{0, 0, width, height};
    if (width * 3 > height * 4) {
        picture.w = height * 4 / 3;
        picture.x = (width - picture.w) / 2;
    } else {
        picture.h = width * 3 / 4;
        picture.y = (height - picture.h) / 2;
    }
    return picture;
}

// One row of `count` pixels of one colour, written without reading.
void StreamRow(std::uint32_t* row, int count, std::uint32_t colour) {
    int x = 0;
#if defined(__SSE2__)
    // Single pixels up to the first 16-byte boundary, four at a time from
    // there, the last few single again.
    for (; x < count && reinterpret_cast<std::uintptr_t>(row + x) % 16 != 0; ++x) {
        _mm_stream_si32(reinterpret_cast<int*>(row + x), static_cast<int>(colour));
    }
    const __m128i four = _mm_set1_epi32(static_cast<int>(colour));
    for (; x + 4 <= count; x += 4) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(row + x), four);
    }
    for (; x < count; ++x) {
        _mm_stream_si32(reinterpret_cast<int*>(row + x), static_cast<int>(colour));
    }
#else
    for (; x < count; ++x) {
        row[x] = colour;
    }
#endif
}

// The picture's rectangle of the surface, every pixel one colour.
void StreamPicture(SDL_Surface* surface, const SDL_Rect& picture, std::uint32_t colour) {
    for (int y = picture.y; y < picture.y + picture.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * surface->pitch);
        StreamRow(row + picture.x, picture.w, colour);
    }
#if defined(__SSE2__)
    // The streamed pixels reach memory before the display is told of them.
    _mm_sfence();
#endif
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = bench::SecondsArgument(argc, argv);
    // The window's pixels stay the program's own memory, sent to the X
    // server as they are; SDL would otherwise keep them in an OpenGL
    // texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = bench::OpenDesktopWindow("floor/present", 0);
    if (window == nullptr) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    const int code = bench::ShowFramesAtSixtyHertz("floor/present", seconds, [&](long number) {
        // Asked every frame: SDL makes the surface anew when the window's
        // size has changed.
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (surface == nullptr || surface->format->BytesPerPixel != 4) {
            return false;
        }
        const SDL_Rect picture = PictureRectangle(surface->w, surface->h);
        // A grey that changes every frame and is never the bars' black.
        const auto colour = static_cast<std::uint32_t>(64 + number % 128) * 0x010101u;
        StreamPicture(surface, picture, colour);
        return SDL_UpdateWindowSurfaceRects(window, &picture, 1) == 0;
    });
    SDL_DestroyWindow(window);
    SDL_Quit();
    return code;
}
