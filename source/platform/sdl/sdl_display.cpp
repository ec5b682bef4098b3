// Showing the game's frames on SDL: palette indices turned into colours
// straight into a streaming texture, scaled to the window by the renderer,
// and the wait that paces the game at no more than 60 frames a second.

#include <cstdint>

#include "platform/backend.h"
#include "platform/sdl/sdl_frame_clock.h"
#include "platform/sdl/sdl_frame_conversion.h"
#include "platform/sdl/sdl_video.h"

namespace sdl_backend {

namespace {

SDL_Texture* frameTexture = nullptr;
int textureWidth = 0;
int textureHeight = 0;
FrameClock frameClock;
FrameConversion frameConversion;

// A texture of the frame's size, made again only when the size changes. The
// renderer's logical size follows it, so that the frame fills the window's
// middle with its shape kept.
SDL_Texture* TextureFor(int width, int height) {
    SDL_Renderer* renderer = Renderer();
    if (frameTexture != nullptr && textureWidth == width && textureHeight == height) {
        return frameTexture;
    }
    if (frameTexture != nullptr) {
        SDL_DestroyTexture(frameTexture);
        frameTexture = nullptr;
    }
    frameTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_XRGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, width, height);
    if (frameTexture == nullptr) {
        return nullptr;
    }
    // Sharp blocks, not blurred edges, when the picture is scaled up.
    SDL_SetTextureScaleMode(frameTexture, SDL_ScaleModeNearest);
    SDL_RenderSetLogicalSize(renderer, width, height);
    textureWidth = width;
    textureHeight = height;
    return frameTexture;
}

}  // namespace

void ForgetFrameTexture() {
    if (frameTexture != nullptr) {
        SDL_DestroyTexture(frameTexture);
        frameTexture = nullptr;
    }
    textureWidth = 0;
    textureHeight = 0;
}

void ShowLastFrame() {
    SDL_Renderer* renderer = Renderer();
    if (renderer == nullptr) {
        return;
    }
    // The frame texture holds the last frame presented; before the first
    // one the window is black, as ShowWindow made it. The whole window is
    // cleared first: the bars beside a scaled frame stay black.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (frameTexture != nullptr) {
        SDL_RenderCopy(renderer, frameTexture, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer);
}

}  // namespace sdl_backend

namespace backend {

// Called by Flip with the new front picture, and between flips whenever the
// game writes into the primary surface or changes its colours: both are
// shown alike. Without a window (before CreateWindowExA, after
// DestroyWindow) nothing is shown.
void Present(const std::uint8_t* pixels, int width, int height, int pitch,
             const PALETTEENTRY* palette, Showing) {
    SDL_Renderer* renderer = sdl_backend::Renderer();
    if (renderer == nullptr || pixels == nullptr || palette == nullptr || width <= 0 ||
        height <= 0 || pitch < width) {
        return;
    }
    SDL_Texture* texture = sdl_backend::TextureFor(width, height);
    if (texture == nullptr) {
        return;
    }
    void* texels = nullptr;
    int texturePitch = 0;
    if (SDL_LockTexture(texture, nullptr, &texels, &texturePitch) != 0) {
        return;
    }
    sdl_backend::frameConversion.Convert(pixels, width, height, pitch, palette, texels,
                                         texturePitch);
    SDL_UnlockTexture(texture);
    sdl_backend::ShowLastFrame();
}

// Called by Flip with DDFLIP_WAIT, after Present. Where the renderer waits
// for the display's vertical sync, Present has waited already; the frame
// clock then only keeps a faster display at 60 frames a second, and where
// there is no sync it is the whole wait.
void WaitForNextFrame() { sdl_backend::frameClock.WaitForNextTick(); }

}  // namespace backend
