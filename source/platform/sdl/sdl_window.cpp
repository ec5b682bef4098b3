// The game's one window on SDL: opened hidden, shown and raised, made to
// cover the desktop when the game sets its display mode, and closed.

#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/program_line.h"
#include "platform/quoted_text.h"
#include "platform/sdl/sdl_renderer_choice.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl/wayland_socket.h"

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
void SayWhyNoWindow(const std::string& why) { platform::SayOnStandardError(why); }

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

// "a", "a, and b", "a, b, and c".
std::string Listed(const std::vector<std::string>& parts) {
    std::string listed;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            listed += parts.size() > 2 && i + 1 < parts.size() ? ", " : ", and ";
        }
        listed += parts[i];
    }
    return listed;
}

// A WAYLAND_SOCKET that named no connection was unset at the start, and
// the Wayland library went on as if none had been handed over; the person
// who set it is told so. Empty where none was refused.
std::string RefusedSocket() {
    if (WaylandSocket() != HandedSocket::Refused) {
        return "";
    }
    return "WAYLAND_SOCKET " + platform::Quoted(WaylandSocketValue()) + " names no open connection";
}

// SDL's video on a driver that shows its windows to a person. Without one
// the game must not run unseen until it is killed: its window cannot be
// created, and start-up ends.
bool StartVideoOnADisplay() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const std::string why = NoDisplayReason(SdlSays(SDL_GetError()));
        SayWhyNoWindow("no display to open a window on (" + why + ")");
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (ShowsNoWindow(driver)) {
        // The game's own words, about a driver by SDL's own name for it.
        const std::string shown = std::string("SDL: only the video driver \"") +
                                  (driver != nullptr ? driver : "") + "\", which shows nothing";
        SayWhyNoWindow("no display to open a window on (" + NoDisplayReason(shown) + ")");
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

std::string SdlSays(const char* reason) {
    if (reason == nullptr || reason[0] == '\0') {
        return "SDL gave no reason";
    }
    return std::string("SDL: ") + platform::Escaped(reason);
}

// Only what was looked at is named, and the settings' values are quoted
// byte for byte, so that the line stays one line.
std::string NoDisplayReason(const std::string& sdlReason) {
    const char* x = Setting("DISPLAY");
    const char* wayland = Setting("WAYLAND_DISPLAY");
    // The library speaks on a connection handed over and looks no further.
    const bool handed = WaylandSocket() == HandedSocket::Connection;
    std::vector<std::string> reasons;
    if (Setting("SDL_VIDEODRIVER") != nullptr) {
        reasons = {RefusedSocket(), sdlReason};
    } else if (x == nullptr && wayland == nullptr && !handed) {
        reasons = {RefusedSocket(), "neither DISPLAY nor WAYLAND_DISPLAY is set"};
    } else {
        std::string lookedAt;
        if (x != nullptr) {
            lookedAt = "DISPLAY " + platform::Quoted(x);
        }
        if (handed || (wayland != nullptr && WaylandDisplayCanBeReached())) {
            lookedAt.append(lookedAt.empty() ? "" : " or ")
                .append(handed ? "WAYLAND_SOCKET " + platform::Quoted(WaylandSocketValue())
                               : "WAYLAND_DISPLAY " + platform::Quoted(wayland));
        }
        if (!lookedAt.empty()) {
            reasons.push_back("nothing answers at " + lookedAt);
        }
        reasons.push_back(RefusedSocket());
        if (!handed && wayland != nullptr && !WaylandDisplayCanBeReached()) {
            const char* runtime = Setting("XDG_RUNTIME_DIR");
            reasons.push_back("WAYLAND_DISPLAY " + platform::Quoted(wayland) +
                              " cannot be reached " +
                              (runtime == nullptr ? std::string("without XDG_RUNTIME_DIR")
                                                  : "through the relative XDG_RUNTIME_DIR " +
                                                        platform::Quoted(runtime)));
        }
    }
    std::erase(reasons, std::string());
    return Listed(reasons);
}

bool WaylandDisplayCanBeReached() {
    // The library's own rule: the display's socket is WAYLAND_DISPLAY, or
    // "wayland-0" where that is unset, by its absolute path or else in the
    // folder XDG_RUNTIME_DIR names by its absolute path.
    const char* wayland = Setting("WAYLAND_DISPLAY");
    const char* runtime = Setting("XDG_RUNTIME_DIR");
    return (wayland != nullptr && wayland[0] == '/') || (runtime != nullptr && runtime[0] == '/');
}

bool WaylandCanBeReached() {
    return WaylandSocket() == HandedSocket::Connection || WaylandDisplayCanBeReached();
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
        sdl_backend::SayWhyNoWindow("cannot open a window (" +
                                    sdl_backend::SdlSays(SDL_GetError()) + ")");
        return false;
    }
    if (!sdl_backend::MakePresenter(sdl_backend::window)) {
        sdl_backend::SayWhyNoWindow("cannot show pictures in a window (" +
                                    sdl_backend::SdlSays(SDL_GetError()) + ")");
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
