/*
 * Paints palette frames into a 32-bit window surface and collects the rectangles of the surface
 * that changed. Paint treats a surface as new when its identity or the frame's size differs from
 * the last painting, and then Prepare places the picture, readies the scaler, sizes the kept copy
 * and fills the black bars. Colours are mapped again only when the palette or the surface's format
 * changes. PaintRows compares each frame row with the kept copy, scales only the changed ones and
 * merges touching ones through AddRows. PaintAgain clears the remembered identity and colour
 * format, so that Paint redoes everything from the kept frame.
 */
#include "platform/sdl/window_surface_painter.h"

#include <cstddef>
#include <cstring>

namespace sdl_backend {

WindowSurfacePainter::WindowSurfacePainter(VectorPath path) : scaler(path) {}

bool WindowSurfacePainter::CanPaint(const SDL_Surface* surface) {
    // Whole 32-bit pixels in every row, as the row kernels store them.
    return surface != nullptr && surface->pixels != nullptr && surface->format != nullptr &&
           surface->format->BytesPerPixel == 4 && surface->w > 0 && surface->h > 0 &&
           reinterpret_cast<std::uintptr_t>(surface->pixels) % 4 == 0 &&
           surface->pitch % 4 == 0 && surface->pitch / 4 >= surface->w;
}

WindowSurfacePainter::SurfaceIdentity WindowSurfacePainter::IdentityOf(const SDL_Surface* surface) {
    return {surface,    surface->pixels, surface->w,
            surface->h, surface->pitch,  surface->format->format};
}

std::span<const SDL_Rect> WindowSurfacePainter::Paint(SDL_Surface* surface,
                                                      const ShownFrame& frame) {
    rects.clear();
    if (!CanPaint(surface) || !frame.Valid()) {
        return {};
    }
    // If a surface that must be locked cannot be, the frame is dropped before anything kept
    // changes, so the next Paint still compares against the previous frame.
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        return {};
    }
    // The frame's size counts as well: a frame of another size needs the picture placed again,
    // even on the same surface.
    const bool isNew =
        IdentityOf(surface) != painted || frame.width != keptWidth || frame.height != keptHeight;
    if (isNew) {
        Prepare(surface, frame.width, frame.height);
    }
    // Any change of the colours changes every row that shows one.
    bool allRows = isNew;
    // The frame's palette is read as 256 entries, the size of keptPalette.
    if (coloursFormat != surface->format->format ||
        std::memcmp(keptPalette.data(), frame.palette, sizeof keptPalette) != 0) {
        std::memcpy(keptPalette.data(), frame.palette, sizeof keptPalette);
        for (std::size_t i = 0; i < colours.size(); ++i) {
            colours[i] = SDL_MapRGB(surface->format, keptPalette[i].peRed, keptPalette[i].peGreen,
                                    keptPalette[i].peBlue);
        }
        coloursFormat = surface->format->format;
        allRows = true;
    }
    PaintRows(surface, frame, allRows);
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
    // The whole surface replaces the row rectangles, since the bars were drawn as well.
    if (isNew) {
        WholeSurface(surface);
    }
    return rects;
}

std::span<const SDL_Rect> WindowSurfacePainter::PaintAgain(SDL_Surface* surface) {
    rects.clear();
    if (!CanPaint(surface)) {
        return {};
    }
    // keptWidth stays 0 until a valid frame reaches Prepare, so before then there is only black to
    // show.
    if (keptWidth == 0) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        WholeSurface(surface);
        return rects;
    }
    // The kept frame, painted as a frame of its own whose every row and
    // colour counts as changed.
    painted = SurfaceIdentity{};
    coloursFormat = SDL_PIXELFORMAT_UNKNOWN;
    // A copy, because Paint copies frame.palette into keptPalette itself. The kept pixels go in as
    // the frame with pitch keptWidth, and PaintRows skips copying a row onto itself.
    const std::array<PALETTEENTRY, 256> palette = keptPalette;
    return Paint(surface,
                 ShownFrame{kept.data(), keptWidth, keptHeight, keptWidth, palette.data()});
}

void WindowSurfacePainter::Prepare(SDL_Surface* surface, int frameWidth, int frameHeight) {
    area = PlacePicture(surface->w, surface->h, frameWidth, frameHeight);
    scaler.Prepare(frameWidth, frameHeight, area);
    if (frameWidth != keptWidth || frameHeight != keptHeight) {
        kept.assign(static_cast<std::size_t>(frameWidth) * frameHeight, 0);
        keptWidth = frameWidth;
        keptHeight = frameHeight;
    }
    // At most one rectangle per frame row: AddRows never grows the list.
    rects.reserve(static_cast<std::size_t>(frameHeight) + 1);

    // The bars are drawn once per surface; nothing paints over them later.
    const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    const int right = area.left + area.width;
    const int bottom = area.top + area.height;
    // If the area is left 100, top 0, 800 x 600 on a 1000 x 600 surface, the top and bottom bars
    // are 0 high and skipped, and the side bars are 100 wide at x 0 and x 900.
    const SDL_Rect bars[] = {
        {0, 0, surface->w, area.top},
        {0, bottom, surface->w, surface->h - bottom},
        {0, area.top, area.left, area.height},
        {right, area.top, surface->w - right, area.height},
    };
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) {
            SDL_FillRect(surface, &bar, black);
        }
    }
    painted = IdentityOf(surface);
}

void WindowSurfacePainter::PaintRows(SDL_Surface* surface, const ShownFrame& frame, bool allRows) {
    auto* window = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < frame.height; ++y) {
        const std::uint8_t* in = frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.pitch;
        std::uint8_t* keptRow = kept.data() + static_cast<std::ptrdiff_t>(y) * keptWidth;
        if (!allRows && std::memcmp(in, keptRow, static_cast<std::size_t>(keptWidth)) == 0) {
            continue;
        }
        if (in != keptRow) {
            std::memcpy(keptRow, in, static_cast<std::size_t>(keptWidth));
        }
        // A frame row that maps onto no surface rows is still kept, but nothing is drawn or
        // reported for it.
        const PictureRows rows = scaler.RowsShowing(y);
        if (rows.Empty()) {
            continue;
        }
        scaler.WriteRow(keptRow, colours.data(), y, window, surface->pitch);
        AddRows(rows);
    }
    scaler.Finish();
}

void WindowSurfacePainter::AddRows(PictureRows rows) {
    const int top = area.top + rows.first;
    // Touching rows are merged: frame rows shown at surface rows 20 to 22 and 22 to 24 become one
    // rectangle at 20, 4 high.
    if (!rects.empty() && rects.back().y + rects.back().h == top) {
        rects.back().h += rows.end - rows.first;
        return;
    }
    rects.push_back({area.left, top, area.width, rows.end - rows.first});
}

void WindowSurfacePainter::WholeSurface(const SDL_Surface* surface) {
    rects.clear();
    rects.push_back({0, 0, surface->w, surface->h});
}

}  // namespace sdl_backend
