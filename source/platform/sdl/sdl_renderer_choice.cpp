#include "platform/sdl/sdl_renderer_choice.h"

#include <cstring>

namespace sdl_backend {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER for glGetString
using GetString = const unsigned char* (*)(unsigned);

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

SDL_Renderer* CreateRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = FirstThatCanBeMade(window);
    if (renderer == nullptr || SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr ||
        !IsSoftwareRasteriser(OpenGlRendererName(renderer))) {
        return renderer;
    }
    SDL_DestroyRenderer(renderer);
    // The software renderer draws into the window's own frame buffer, which
    // SDL would otherwise make an OpenGL texture of, on the same rasteriser.
    // A user's own setting of it still holds.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Renderer* software = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) {
        return software;
    }
    return FirstThatCanBeMade(window);
}

}  // namespace sdl_backend
