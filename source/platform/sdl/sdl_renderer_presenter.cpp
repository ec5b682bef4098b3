// Frames shown through an SDL renderer: palette indices turned into colours
// straight into a streaming texture, which the renderer scales into the
// picture's place with sharp blocks, on a window cleared black.

#include <memory>

#include "platform/sdl/picture_area.h"
#include "platform/sdl/sdl_frame_conversion.h"
#include "platform/sdl/sdl_presenter.h"

namespace sdl_backend {

namespace {

class RendererPresenter final : public Presenter {
public:
    explicit RendererPresenter(SDL_Renderer* owned)
        : renderer(owned), conversion(std::make_unique<FrameConversion>()) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr) {
            name = info.name;
        }
    }

    ~RendererPresenter() override {
        // The texture belongs to the renderer and would die with it anyway.
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
        SDL_DestroyRenderer(renderer);
    }

    RendererPresenter(const RendererPresenter&) = delete;
    RendererPresenter& operator=(const RendererPresenter&) = delete;

    void Show(const ShownFrame& frame) override {
        if (!TextureFor(frame.width, frame.height)) {
            return;
        }
        void* texels = nullptr;
        int texelPitch = 0;
        if (SDL_LockTexture(texture, nullptr, &texels, &texelPitch) != 0) {
            return;
        }
        conversion->Convert(frame.pixels, frame.width, frame.height, frame.pitch, frame.palette,
                            texels, texelPitch);
        SDL_UnlockTexture(texture);
        ShowAgain();
    }

    void ShowAgain() override {
        // The texture holds the last frame; the whole window is cleared
        // first, so that the bars beside the picture stay black.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        int outputWidth = 0;
        int outputHeight = 0;
        if (texture != nullptr &&
            SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight) == 0) {
            const PictureArea area =
                PlacePicture(outputWidth, outputHeight, textureWidth, textureHeight);
            const SDL_Rect place{area.left, area.top, area.width, area.height};
            SDL_RenderCopy(renderer, texture, nullptr, &place);
        }
        SDL_RenderPresent(renderer);
    }

    const char* Name() const override { return name; }

private:
    // A texture of the frame's size, made again only when the size changes.
    bool TextureFor(int width, int height) {
        if (texture != nullptr && textureWidth == width && textureHeight == height) {
            return true;
        }
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
        textureWidth = 0;
        textureHeight = 0;
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    width, height);
        if (texture == nullptr) {
            return false;
        }
        // Sharp blocks, not blurred edges, when the picture is scaled up.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        textureWidth = width;
        textureHeight = height;
        return true;
    }

    SDL_Renderer* renderer;
    const char* name = "renderer";
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    // Its table of pairs is too large to be anywhere but on the heap.
    std::unique_ptr<FrameConversion> conversion;
};

}  // namespace

std::unique_ptr<Presenter> MakeRendererPresenter(SDL_Renderer* renderer) {
    if (renderer == nullptr) {
        return nullptr;
    }
    return std::make_unique<RendererPresenter>(renderer);
}

}  // namespace sdl_backend
