#include "display/animation.h"

#include <cstring>
#include <new>

#include "display/bitmap.h"
#include "display/display_setup.h"

Animation::Animation(int frameCount, int width, int height)
    : frames(nullptr), frameCount(frameCount), width(width), height(height) {
    if (frameCount > 0) {
        frames = new (std::nothrow) IDirectDrawSurface*[frameCount];
    }
    // Without its array of frames the animation simply has none: every
    // frame index is then out of range and nothing is ever drawn.
    if (frames == nullptr) {
        this->frameCount = 0;
        return;
    }
    for (int i = 0; i < frameCount; ++i) {
        frames[i] = nullptr;
    }
    CreateFrames();
}

Animation::~Animation() {
    delete[] frames;
}

void Animation::CreateFrames() {
    // Animations made before the display exists (the world's own tests)
    // keep every frame empty.
    if (g_DirectDraw == nullptr) {
        return;
    }
    DDCOLORKEY key{static_cast<DWORD>(kTransparentIndex), static_cast<DWORD>(kTransparentIndex)};
    for (int i = 0; i < frameCount; ++i) {
        DDSURFACEDESC desc;
        std::memset(&desc, 0, sizeof desc);
        desc.dwSize = kSurfaceDescSize;
        desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
        desc.dwHeight = static_cast<DWORD>(height);
        desc.dwWidth = static_cast<DWORD>(width);
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
        if (g_DirectDraw->CreateSurface(&desc, &frames[i], nullptr) < 0) {
            frames[i] = nullptr;
            continue;
        }
        // The key is set once here so that drawing a sprite is one keyed blit.
        frames[i]->SetColorKey(DDCKEY_SRCBLT, &key);
    }
}

int Animation::LoadFrame(Bitmap* sheet, int frame, int x, int y) {
    IDirectDrawSurface* surface = GetFrameSurface(frame);
    if (surface == nullptr) {
        return 0;
    }
    return sheet->CopyRectTo(surface, width, height, x, y);
}

void Animation::Draw(int frame, int x, int y, IDirectDrawSurface* dest) {
    IDirectDrawSurface* surface = GetFrameSurface(frame);
    if (surface == nullptr || dest == nullptr) {
        return;
    }
    // (x, y) lies just below the sprite's bottom row, at its centre column;
    // the blit clips whatever reaches past the destination's edges.
    const int left = x - width / 2;
    const int top = y - height;
    dest->BltFast(static_cast<DWORD>(left), static_cast<DWORD>(top), surface, nullptr,
                  DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT);
}

void Animation::ReleaseFrames() {
    for (int i = 0; i < frameCount; ++i) {
        if (frames[i] != nullptr) {
            frames[i]->Release();
        }
    }
}

bool Animation::RestoreFrames() {
    for (int i = 0; i < frameCount; ++i) {
        if (frames[i] != nullptr && frames[i]->Restore() < 0) {
            return false;
        }
    }
    return true;
}

int Animation::GetFrameCount() {
    return frameCount;
}

int Animation::GetHeight() {
    return height;
}

int Animation::GetWidth() {
    return width;
}

IDirectDrawSurface* Animation::GetFrameSurface(int frame) const {
    if (frame < 0 || frame >= frameCount) {
        return nullptr;
    }
    return frames[frame];
}
