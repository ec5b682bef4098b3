// The game's one window on SDL: opened hidden, shown and raised, made to
// cover the desktop when the game sets its display mode, and closed.

#include <cerrno>  // program_invocation_short_name: the name the program was started by
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/quoted_text.h"
#include "platform/sdl/sdl_renderer_choice.h"
#include "platform/sdl/sdl_video.h"

namespace sdl_backend {

namespace {

// The window is opened at the size of the game's picture. The game asks for
// one as large as the desktop, but it only ever shows 800 x 600 pictures,
// and it covers the desktop once it sets its display mode.
constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 600;

SDL_Window* window = nullptr;
bool videoTried = false;
bool videoStarted = false;

// The one line the game writes when it cannot start for want of a window:
// the game itself ends silently, as it does whenever it cannot start, and
// the person who started it from a terminal is told why here.
void SayWhyNoWindow(const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, why.c_str());
}

SDL_DisplayMode DesktopMode() {
    SDL_DisplayMode mode{};
    if (!EnsureVideo()) {
        return mode;
    }
    const int display = window != nullptr ? SDL_GetWindowDisplayIndex(window) : 0;
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0) {
        mode = SDL_DisplayMode{};
    }
    return mode;
}

// Video drivers that SDL falls back to where there is no display: they
// take every frame and show it to nobody.
bool ShowsNoWindow(const char* driver) {
    return driver == nullptr || SDL_strcasecmp(driver, "offscreen") == 0 ||
           SDL_strcasecmp(driver, "dummy") == 0;
}

// Why SDL found no display, in words for the person at the terminal. A
// driver the user named is answered for by SDL; otherwise the reason is
// the desktop's variables, which name where a display would be: one that
// SDL looked for answered not, or one could not be looked for at all. Their
// values are quoted byte for byte, so that the line stays one line.
std::string NoDisplayReason(const char* sdlReason) {
    if (Setting("SDL_VIDEODRIVER") != nullptr) {
        return std::string("SDL: ") + sdlReason;
    }
    const char* x = Setting("DISPLAY");
    const char* wayland = Setting("WAYLAND_DISPLAY");
    if (x == nullptr && wayland == nullptr) {
        return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    }
    const bool waylandLookedFor = WaylandCanBeReached();
    std::string why;
    if (x != nullptr || waylandLookedFor) {
        why = "nothing answers at ";
        if (x != nullptr) {
            why.append("DISPLAY ").append(platform::Quoted(x));
        }
        if (waylandLookedFor) {
            why.append(x != nullptr ? " or " : "")
                .append("WAYLAND_DISPLAY ")
                .append(platform::Quoted(wayland));
        }
    }
    if (wayland != nullptr && !waylandLookedFor) {
        why.append(why.empty() ? "" : ", and ")
            .append("WAYLAND_DISPLAY ")
            .append(platform::Quoted(wayland))
            .append(" cannot be reached ");
        const char* runtime = Setting("XDG_RUNTIME_DIR");
        if (runtime == nullptr) {
            why.append("without XDG_RUNTIME_DIR");
        } else {
            why.append("through the relative XDG_RUNTIME_DIR ").append(platform::Quoted(runtime));
        }
    }
    return why;
}

// SDL's video on a driver that shows its windows to a person. Without one
// the game must not run unseen until it is killed: its window cannot be
// created, and start-up ends.
bool StartVideoOnADisplay() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        SayWhyNoWindow("no display to open a window on (" + NoDisplayReason(SDL_GetError()) + ")");
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (ShowsNoWindow(driver)) {
        const std::string shown = std::string("only the video driver \"") +
                                  (driver != nullptr ? driver : "") + "\", which shows nothing";
        SayWhyNoWindow("no display to open a window on (" + NoDisplayReason(shown.c_str()) + ")");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

}  // namespace

const char* Setting(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

bool WaylandCanBeReached() {
    const char* wayland = Setting("WAYLAND_DISPLAY");
    const char* runtime = Setting("XDG_RUNTIME_DIR");
    return wayland != nullptr && (wayland[0] == '/' || (runtime != nullptr && runtime[0] == '/'));
}

void ChooseVideoDrivers() {
    if (Setting("SDL_VIDEODRIVER") != nullptr || WaylandCanBeReached()) {
        return;
    }
    // Every driver SDL has, in SDL's own order, but Wayland's.
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* name = SDL_GetVideoDriver(i);
        if (name == nullptr || SDL_strcasecmp(name, "wayland") == 0) {
            continue;
        }
        if (!drivers.empty()) {
            drivers += ',';
        }
        drivers += name;
    }
    // Over an empty SDL_VIDEODRIVER too, which names no driver.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
}

bool EnsureVideo() {
    if (!videoTried) {
        videoTried = true;
        // First of all, while the process has neither SDL's video nor a
        // connection to the display to pass on to the forked process.
        StartAskingHowOpenGlDraws();
        // The game closes its window itself, through WM_CLOSE and
        // DestroyWindow; SDL must not also announce a quit when the last
        // window's close button is pressed, or one click would be two
        // closes.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        ChooseVideoDrivers();
        videoStarted = StartVideoOnADisplay();
        if (!videoStarted) {
            StopAskingHowOpenGlDraws();
        }
    }
    return videoStarted;
}

SDL_Window* Window() { return window; }

}  // namespace sdl_backend

namespace backend {

using sdl_backend::EnsureVideo;

// Called by CreateWindowExA, once at start-up. The window stays hidden until
// ShowWindow; CloseWindow undoes it. Each way to false says why, in one line.
bool OpenWindow(const char* title, int /*width*/, int /*height*/) {
    if (sdl_backend::window != nullptr) {
        sdl_backend::SayWhyNoWindow("cannot open a second window");
        return false;
    }
    if (!EnsureVideo()) {
        return false;  // EnsureVideo has said why
    }
    sdl_backend::window =
        SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         sdl_backend::kWindowWidth, sdl_backend::kWindowHeight, SDL_WINDOW_HIDDEN);
    if (sdl_backend::window == nullptr) {
        sdl_backend::SayWhyNoWindow(std::string("cannot open a window (SDL: ") + SDL_GetError() +
                                    ")");
        return false;
    }
    if (!sdl_backend::MakePresenter(sdl_backend::window)) {
        sdl_backend::SayWhyNoWindow(std::string("cannot show pictures in a window (SDL: ") +
                                    SDL_GetError() + ")");
        SDL_DestroyWindow(sdl_backend::window);
        sdl_backend::window = nullptr;
        return false;
    }
    // The game reads keys as key presses only; typed text is of no use.
    SDL_StopTextInput();
    return true;
}

// Called by ShowWindow, right after the window is created. Nothing hides it
// again; CloseWindow takes it away.
void ShowWindow() {
    if (sdl_backend::window == nullptr) {
        return;
    }
    SDL_ShowWindow(sdl_backend::window);
    SDL_RaiseWindow(sdl_backend::window);
    // Black until the first frame, as a display is while it changes mode.
    sdl_backend::ShowLastFrame();
    sdl_backend::NoteWindowActive();
}

// Called by DestroyWindow: the window and its presenter go. SDL's video
// stays until the process ends, which follows at once: the monitor's mode
// was never changed, so there is nothing to give back.
void CloseWindow() {
    if (sdl_backend::window == nullptr) {
        return;
    }
    sdl_backend::DropPresenter();
    SDL_DestroyWindow(sdl_backend::window);
    sdl_backend::window = nullptr;
}

// Called by GetSystemMetrics, before the window is created: the game makes
// its window this large. 0 when there is no display.
int ScreenWidth() { return sdl_backend::DesktopMode().w; }

int ScreenHeight() { return sdl_backend::DesktopMode().h; }

// Called by SetDisplayMode once the core has accepted 800 x 600 x 8. The
// monitor keeps its own mode: the window covers the desktop instead, and
// every frame is scaled up to fit it, its shape kept, black bars at the
// sides where the shapes differ, each pixel a sharp block (picture_area.h).
// Nothing undoes it but CloseWindow.
bool EnterFullscreen(int /*width*/, int /*height*/) {
    if (sdl_backend::window == nullptr) {
        return false;
    }
    // The desktop's window manager makes a fullscreen window cover the
    // desktop; where there is none (a bare X server) nobody would, so the
    // window is first laid over the desktop by hand.
    SDL_Rect desktop;
    const int display = SDL_GetWindowDisplayIndex(sdl_backend::window);
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &desktop) == 0) {
        SDL_SetWindowPosition(sdl_backend::window, desktop.x, desktop.y);
        SDL_SetWindowSize(sdl_backend::window, desktop.w, desktop.h);
    }
    return SDL_SetWindowFullscreen(sdl_backend::window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

// Called by ShowCursor when the game's display count crosses zero: hidden
// once the window is shown, shown again when the window is destroyed.
void ShowPointer(bool visible) {
    if (EnsureVideo()) {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }
}

}  // namespace backend
