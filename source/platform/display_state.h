#pragma once

// What the display objects share: the list of live surfaces, so that a
// loss reaches every one of them at once; what each surface and palette
// knows of the display object that made it, so that releasing that object
// reaches everything it made; and whether the program is the active
// application, which decides whether a lost surface may come back.

#include "platform/direct_draw.h"

namespace platform {

class Surface;

namespace display_state {

void AddSurface(Surface* surface);
void RemoveSurface(Surface* surface);

// Every live surface loses its contents: the pictures are replaced by a
// visible pattern and the surfaces answer DDERR_SURFACELOST until restored.
void LoseAllSurfaces();

// The primary surface alive now, or null. There is at most one.
Surface* Primary();
void SetPrimary(Surface* primary);

// False from a focus loss until the focus comes back. A program that has
// never lost the focus counts as active, also before its window exists.
bool ProgramActive();
void SetProgramActive(bool active);

// What a surface or a palette holds of the display object that made it.
// The objects a display object made cannot outlive it: once it has been
// released, every call on them fails but the three that only give
// something back (a surface's Unlock and ReleaseDC, and Release), so that
// a program can still let go of what it holds. Each of the other calls
// asks Usable first (surface.cpp, palette.cpp).
class MadeByDisplay {
public:
    explicit MadeByDisplay(const IDirectDraw* maker);
    ~MadeByDisplay();
    MadeByDisplay(const MadeByDisplay&) = delete;
    MadeByDisplay& operator=(const MadeByDisplay&) = delete;

    // DD_OK while the display object lives, DDERR_GENERIC once it has gone.
    HRESULT Usable() const { return makerGone ? DDERR_GENERIC : DD_OK; }
    bool MakerGone() const { return makerGone; }

private:
    friend void DisplayObjectReleased(const IDirectDraw* maker);

    const IDirectDraw* maker;
    bool makerGone = false;
};

// The display object has gone: everything it made becomes unusable.
void DisplayObjectReleased(const IDirectDraw* maker);

}  // namespace display_state
}  // namespace platform
