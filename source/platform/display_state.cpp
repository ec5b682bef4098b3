#include "platform/display_state.h"

#include <algorithm>
#include <vector>

#include "platform/surface.h"

namespace platform::display_state {

namespace {

std::vector<Surface*> g_surfaces;
Surface* g_primary = nullptr;
bool g_programActive = true;

}  // namespace

void AddSurface(Surface* surface) { g_surfaces.push_back(surface); }

void RemoveSurface(Surface* surface) {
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

void OrphanSurfacesOf(const IDirectDraw* maker) {
    for (Surface* surface : g_surfaces) {
        if (surface->Maker() == maker) {
            surface->Orphan();
        }
    }
}

Surface* Primary() { return g_primary; }
void SetPrimary(Surface* primary) { g_primary = primary; }

bool ProgramActive() { return g_programActive; }
void SetProgramActive(bool active) { g_programActive = active; }

}  // namespace platform::display_state
