#pragma once

#include "platform/direct_draw.h"

// An uncompressed 8-bit BMP image in memory: its two headers, its 256
// colours and its rows of palette indices, bottom image row first as in the
// file, without the file's pad bytes.
class Bitmap {
public:
    Bitmap();
    virtual ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // 1 when the file was read whole as an 8-bit BMP, else 0 with the
    // reason noted (common/failure_reason.h).
    virtual int Load(const char* path);
    // The whole image into the top-left of dest; 0 when dest cannot be locked.
    virtual int DrawTo(IDirectDrawSurface* dest);
    // The 256 colours into the palette; 0 when there is no palette.
    virtual int CopyPaletteTo(IDirectDrawPalette* palette);
    // The w x h rectangle whose top-left pixel is (x, y), counted from the
    // image's top, into the top-left of dest; 0 when dest cannot be locked or
    // the rectangle reaches outside the image.
    int CopyRectTo(IDirectDrawSurface* dest, int w, int h, int x, int y);
    // Whether that rectangle lies wholly inside the image, as CopyRectTo
    // requires.
    bool HoldsRect(int w, int h, int x, int y) const;

    // The size of the loaded image; 0 before the first successful load.
    int GetWidth() const;
    int GetHeight() const;

protected:
    BITMAPFILEHEADER fileHeader;
    BITMAPINFOHEADER infoHeader;
    RGBQUAD colorTable[256];
    unsigned char* pixels;  // owned
};

// The sprite sheet: every animation frame is cut out of it.
class SpriteSheet : public Bitmap {
public:
    SpriteSheet();
    ~SpriteSheet() override;
};

// Defined with the shell's globals.
extern Bitmap g_LevelBitmap;    // "lvl1.bmp"
extern SpriteSheet g_SpriteSheet;  // "sprites.bmp"
