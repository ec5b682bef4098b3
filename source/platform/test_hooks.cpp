/*
 * Holds the state that tests read and set: the active faults, counts of live display objects, the
 * numbering of create calls and the log of program releases, all fed by the counters functions
 * that the display objects call as they are made, released and destroyed.
 */
#include "platform/test_hooks.h"

#include "platform/core_counters.h"
#include "platform/display_state.h"
#include "platform/message_queue.h"
#include "platform/window_manager.h"

namespace platform {

namespace {

Faults g_faults;
// ResetCore leaves these counts alone, so they stay true for display objects still alive across
// runs.
int g_liveDirectDraws = 0;
int g_liveSurfaces = 0;
int g_livePalettes = 0;
int g_createSurfaceCalls = 0;
int g_createPaletteCalls = 0;
std::vector<ReleaseRecord> g_releases;

}  // namespace

Faults& ActiveFaults() { return g_faults; }

int LiveDirectDrawCount() { return g_liveDirectDraws; }
int LiveSurfaceCount() { return g_liveSurfaces; }
int LivePaletteCount() { return g_livePalettes; }

const std::vector<ReleaseRecord>& Releases() { return g_releases; }

void ResetCore() {
    g_faults = Faults{};
    counters::ResetCalls();
    g_releases.clear();
    message_queue::Reset();
    window_manager::Reset();
    display_state::SetProgramActive(true);
}

namespace counters {

void DirectDrawMade() { ++g_liveDirectDraws; }
void DirectDrawGone() { --g_liveDirectDraws; }
void SurfaceMade() { ++g_liveSurfaces; }
void SurfaceGone() { --g_liveSurfaces; }
void PaletteMade() { ++g_livePalettes; }
void PaletteGone() { --g_livePalettes; }

// Pre-increment makes the first call 1, so a fault number of 0 never matches any call.
int NextCreateSurfaceCall() { return ++g_createSurfaceCalls; }
int NextCreatePaletteCall() { return ++g_createPaletteCalls; }

void Released(const ReleaseRecord& release) { g_releases.push_back(release); }

void ResetCalls() {
    g_createSurfaceCalls = 0;
    g_createPaletteCalls = 0;
}

}  // namespace counters
}  // namespace platform
