#pragma once

// The counts behind the test hooks: live display objects, and the calls
// that the fault injection numbers.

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

}  // namespace platform::counters
