/*
 * Keeps the display's shared state in file-scope globals: the list of live surfaces, the current
 * primary, the program's active flag, and a registry of every MadeByDisplay, so that releasing a
 * display object can mark what it made.
 */
#include "platform/display_state.h"

#include <algorithm>
#include <vector>

#include "platform/surface.h"

namespace platform::display_state {

namespace {

std::vector<Surface*> g_surfaces;
std::vector<MadeByDisplay*> g_made;
Surface* g_primary = nullptr;
bool g_programActive = true;

}  // namespace

void AddSurface(Surface* surface) { g_surfaces.push_back(surface); }

void RemoveSurface(Surface* surface) {
    // Removes every copy of the pointer, and forgets the primary if it was this surface.
    g_surfaces.erase(std::remove(g_surfaces.begin(), g_surfaces.end(), surface), g_surfaces.end());
    if (g_primary == surface) {
        g_primary = nullptr;
    }
}

void LoseAllSurfaces() {
    for (Surface* surface : g_surfaces) {
        surface->Lose();
    }
}

Surface* Primary() { return g_primary; }
void SetPrimary(Surface* primary) { g_primary = primary; }

bool ProgramActive() { return g_programActive; }
void SetProgramActive(bool active) { g_programActive = active; }

MadeByDisplay::MadeByDisplay(const IDirectDraw* maker) : maker(maker) { g_made.push_back(this); }

MadeByDisplay::~MadeByDisplay() {
    g_made.erase(std::remove(g_made.begin(), g_made.end(), this), g_made.end());
}

void DisplayObjectReleased(const IDirectDraw* maker) {
    // Marked objects stay registered; only their own destructor takes them off the list.
    for (MadeByDisplay* made : g_made) {
        if (made->maker == maker) {
            made->makerGone = true;
        }
    }
}

}  // namespace platform::display_state
