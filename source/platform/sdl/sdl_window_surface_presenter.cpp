// Frames shown without an SDL renderer: painted into the window's own
// pixels and sent to the display a rectangle of changed rows at a time.
// On X11 the window's surface is a shared-memory image that the X server
// copies rectangle by rectangle, so a frame in which little moved costs
// little on both sides, and a frame in which nothing moved nothing at all.

#include "platform/sdl/sdl_presenter.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl/window_surface_painter.h"

namespace sdl_backend {

namespace {

class WindowSurfacePresenter final : public Presenter {
public:
    explicit WindowSurfacePresenter(SDL_Window* shownIn) : window(shownIn) {}

    void Show(const ShownFrame& frame) override {
        // The surface SDL gives is the same one from frame to frame until
        // the window's size changes; the painter tells a new one.
        Send(painter.Paint(SDL_GetWindowSurface(window), frame));
    }

    void ShowAgain() override { Send(painter.PaintAgain(SDL_GetWindowSurface(window))); }

    const char* Name() const override { return "window surface"; }

private:
    void Send(std::span<const SDL_Rect> rects) {
        if (!rects.empty()) {
            SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
        }
    }

    SDL_Window* window;
    WindowSurfacePainter painter;
};

}  // namespace

void KeepWindowPixelsOutOfOpenGl() {
    // An empty setting is none, as with the backend's other settings.
    if (Setting("SDL_FRAMEBUFFER_ACCELERATION") == nullptr) {
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    }
}

std::unique_ptr<Presenter> MakeWindowSurfacePresenter(SDL_Window* window) {
    // The window's surface would otherwise be an OpenGL texture, on the
    // very rasteriser this way of showing frames stays clear of.
    KeepWindowPixelsOutOfOpenGl();
    if (!WindowSurfacePainter::CanPaint(SDL_GetWindowSurface(window))) {
        return nullptr;
    }
    return std::make_unique<WindowSurfacePresenter>(window);
}

}  // namespace sdl_backend
