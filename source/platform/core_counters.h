#pragma once

// The counts behind the test hooks: live display objects, and the calls
// that the fault injection numbers.

#include "platform/test_hooks.h"

namespace platform::counters {

void DirectDrawMade();
void DirectDrawGone();
void SurfaceMade();
void SurfaceGone();
void PaletteMade();
void PaletteGone();

// Each returns the number of this call, from 1.
int NextCreateSurfaceCall();
int NextCreatePaletteCall();

void ResetCalls();

// Notes a Release the program called (see platform::Releases).
void Released(const ReleaseRecord& release);

}  // namespace platform::counters
