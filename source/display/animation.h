#pragma once

#include "platform/direct_draw.h"

class Bitmap;

// The palette index that is transparent in every sprite frame.
constexpr int kTransparentIndex = 253;

// The frames of one sprite animation, each its own off-screen surface of
// the same size, keyed on kTransparentIndex so that drawing a sprite is one
// keyed fast blit.
class Animation {
public:
    Animation(int frameCount, int width, int height);
    virtual ~Animation();
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    // Fills a frame with the sheet's rectangle of the frame's size whose
    // top-left pixel is (x, y); 1 when copied.
    virtual int LoadFrame(Bitmap* sheet, int frame, int x, int y);
    // Draws a frame with its bottom centre at (x, y).
    virtual void Draw(int frame, int x, int y, IDirectDrawSurface* dest);
    virtual void ReleaseFrames();
    // True when every frame surface was restored; stops at the first failure.
    virtual bool RestoreFrames();
    virtual int GetFrameCount();
    virtual int GetHeight();
    virtual int GetWidth();

    // A frame's surface (null where it could not be created), for tests.
    IDirectDrawSurface* GetFrameSurface(int frame) const;

protected:
    void CreateFrames();

    IDirectDrawSurface** frames;  // the array is owned; the surfaces go back through ReleaseFrames
    int frameCount;
    int width;
    int height;
};
