#pragma once

// What the display objects share: the list of live surfaces, so that a
// loss reaches every one of them at once, and whether the program is the
// active application, which decides whether a lost surface may come back.

struct IDirectDraw;

namespace platform {

class Surface;

namespace display_state {

void AddSurface(Surface* surface);
void RemoveSurface(Surface* surface);

// Every live surface loses its contents: the pictures are replaced by a
// visible pattern and the surfaces answer DDERR_SURFACELOST until restored.
void LoseAllSurfaces();

// The display object has gone: every live surface it made becomes unusable.
void OrphanSurfacesOf(const IDirectDraw* maker);

// The primary surface alive now, or null. There is at most one.
Surface* Primary();
void SetPrimary(Surface* primary);

// False from a focus loss until the focus comes back. A program that has
// never lost the focus counts as active, also before its window exists.
bool ProgramActive();
void SetProgramActive(bool active);

}  // namespace display_state
}  // namespace platform
