#pragma once

// What the window-surface way of showing frames does to the window's
// pixels (an SDL_Surface of 32-bit pixels), apart from SDL's window: the
// frame is scaled into the surface in one pass (frame_scaler.h), and only
// what changed since the last showing is painted and reported to be sent:
// the frame rows whose indices changed, every row when the colours
// changed, the whole surface with its black bars when the surface is new.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <SDL.h>

#include "platform/sdl/frame_scaler.h"
#include "platform/sdl/shown_frame.h"

namespace sdl_backend {

class WindowSurfacePainter {
public:
    explicit WindowSurfacePainter(VectorPath path = FastestPath());

    // Whether frames can be painted into such a surface: 4 bytes a pixel,
    // each on a 4-byte boundary.
    static bool CanPaint(const SDL_Surface* surface);

    // Paints the frame into the surface and returns the rectangles of the
    // surface that changed, for the screen; none when nothing did. A
    // surface other than the last one painted (or the same one at another
    // size or place in memory) is new: it gets its bars and the whole
    // picture, and the whole surface is returned. Allocates only then.
    std::span<const SDL_Rect> Paint(SDL_Surface* surface, const ShownFrame& frame);

    // Paints the last frame again into the surface, whole, bars included,
    // as if the surface were new: the window's contents were lost or its
    // size changed. Before any frame the surface is made black. Returns the
    // whole surface.
    std::span<const SDL_Rect> PaintAgain(SDL_Surface* surface);

private:
    // What tells a new surface from the last one: SDL makes the window's
    // surface again when the window's size changes.
    struct SurfaceIdentity {
        const SDL_Surface* surface = nullptr;
        const void* pixels = nullptr;
        int width = 0;
        int height = 0;
        int pitch = 0;
        Uint32 format = 0;

        bool operator==(const SurfaceIdentity&) const = default;
    };

    static SurfaceIdentity IdentityOf(const SDL_Surface* surface);
    void Prepare(SDL_Surface* surface, int frameWidth, int frameHeight);
    // Paints every changed row, or all of them; the rectangles into rects.
    void PaintRows(SDL_Surface* surface, const ShownFrame& frame, bool allRows);
    void AddRows(PictureRows rows);
    void WholeSurface(const SDL_Surface* surface);

    FrameScaler scaler;
    SurfaceIdentity painted;
    PictureArea area;
    // The frame last painted, for the changed rows and for PaintAgain.
    std::vector<std::uint8_t> kept;
    int keptWidth = 0;
    int keptHeight = 0;
    std::array<PALETTEENTRY, 256> keptPalette{};
    // keptPalette in the surface's pixel format, once made for one.
    std::array<std::uint32_t, 256> colours{};
    Uint32 coloursFormat = SDL_PIXELFORMAT_UNKNOWN;
    std::vector<SDL_Rect> rects;
};

}  // namespace sdl_backend
