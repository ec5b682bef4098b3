#include "platform/sdl/sdl_renderer_choice.h"

#include <chrono>
#include <cstring>
#include <optional>

#include "platform/sdl/forked_question.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl/wayland_socket.h"

namespace sdl_backend {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER for glGetString
using GetString = const unsigned char* (*)(unsigned);

// The answers.
constexpr char kGpuDraws = 'G';
constexpr char kCpuDraws = 'C';
constexpr char kNoAcceleratedRenderer = 'N';

// How long the window waits for the answer at most. An OpenGL on the CPU
// takes about a third of a second to make here, most of which the game
// spends starting its own video; one that takes longer than this is
// treated as one that draws on the CPU, which the window's surface shows
// correctly too.
constexpr auto kAnswerBound = std::chrono::milliseconds(2000);

ForkedQuestion howOpenGlDraws;

// Whether there is a desktop to draw on: then a missing answer (nobody
// could be asked, no process could be made, or it gave none) counts as
// drawing on the CPU.
bool ThereIsADesktop() { return Setting("DISPLAY") != nullptr || WaylandCanBeReached(); }

// What the renderer's OpenGL says it is, or null when it is not OpenGL.
// The renderer's context is current right after it is made.
const char* OpenGlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        std::strncmp(info.name, "opengl", 6) != 0) {
        return nullptr;
    }
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<const char*>(getString(kGlRenderer));
}

}  // namespace

char AskHowOpenGlDraws() {
    // Before the video starts: the Wayland library would take the number in
    // WAYLAND_SOCKET, which in this process names the answer's pipe or
    // nothing, for a connection.
    LeaveTheHandedConnection();
    ChooseVideoDrivers();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return kNoAcceleratedRenderer;
    }
    SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 800,
                                          600, SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        return kNoAcceleratedRenderer;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    }
    if (renderer == nullptr) {
        return kNoAcceleratedRenderer;
    }
    return IsSoftwareRasteriser(OpenGlRendererName(renderer)) ? kCpuDraws : kGpuDraws;
}

namespace {

SDL_Renderer* FirstThatCanBeMade(SDL_Window* window) {
    const Uint32 preferences[] = {
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC,
        SDL_RENDERER_PRESENTVSYNC,
        SDL_RENDERER_SOFTWARE,
    };
    for (Uint32 flags : preferences) {
        if (SDL_Renderer* made = SDL_CreateRenderer(window, -1, flags)) {
            return made;
        }
    }
    return nullptr;
}

// Where the CPU draws: the window's own surface, else SDL's software
// renderer, which draws into the window's frame buffer too.
std::unique_ptr<Presenter> DrawnOnTheCpu(SDL_Window* window) {
    if (std::unique_ptr<Presenter> surface = MakeWindowSurfacePresenter(window)) {
        return surface;
    }
    if (SDL_Renderer* software = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) {
        return MakeRendererPresenter(software);
    }
    return MakeRendererPresenter(FirstThatCanBeMade(window));
}

}  // namespace

bool IsSoftwareRasteriser(const char* openGlRenderer) {
    if (openGlRenderer == nullptr) {
        return false;
    }
    static const char* const kNames[] = {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"};
    for (const char* name : kNames) {
        if (std::strstr(openGlRenderer, name) != nullptr) {
            return true;
        }
    }
    return false;
}

const char* RendererTheUserNames() {
    const char* named = Setting("SDL_RENDER_DRIVER");
    if (named == nullptr) {
        return nullptr;
    }
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name != nullptr &&
            SDL_strcasecmp(named, info.name) == 0) {
            return info.name;
        }
    }
    return nullptr;
}

void StartAskingHowOpenGlDraws() {
    // The question's process reaches a desktop by its name alone: a
    // connection handed over is the game's. Where it is the only desktop,
    // nobody is asked, and frames go as they go without an answer. A
    // question is asked once at most (ForkedQuestion::Ask).
    if (RendererTheUserNames() == nullptr &&
        (Setting("DISPLAY") != nullptr || WaylandDisplayCanBeReached())) {
        howOpenGlDraws.Ask(AskHowOpenGlDraws);
    }
}

void StopAskingHowOpenGlDraws() { howOpenGlDraws.Abandon(); }

FramesGo HowFramesGo() {
    if (RendererTheUserNames() != nullptr) {
        return FramesGo::ThroughTheNamedRenderer;
    }
    if (ThereIsADesktop() && howOpenGlDraws.Answer(kAnswerBound) != kGpuDraws) {
        return FramesGo::IntoTheWindowsPixels;
    }
    return FramesGo::ThroughTheAcceleratedRenderer;
}

std::unique_ptr<Presenter> ChoosePresenter(SDL_Window* window) {
    if (HowFramesGo() == FramesGo::IntoTheWindowsPixels) {
        return DrawnOnTheCpu(window);
    }
    const char* named = RendererTheUserNames();
    if (named != nullptr && std::strcmp(named, "software") == 0) {
        // SDL's software renderer draws into the window's pixels, which SDL
        // would otherwise keep in a texture of an OpenGL renderer of its
        // own, at many times the memory and threads of the rest.
        KeepWindowPixelsOutOfOpenGl();
    }
    return MakeRendererPresenter(FirstThatCanBeMade(window));
}

}  // namespace sdl_backend
