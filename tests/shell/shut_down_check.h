#pragma once

// What a whole run gives back when it ends, for the tests that end the
// program in its different ways: the window, the pointer, and the display
// objects in the order they were released.

#include <string>

namespace shell_testing {

// What a finished run leaves: the window gone, the pointer back, and of
// the display only the two palettes, which are kept to the end on purpose.
void ExpectEverythingGivenBack(int palettes);

// The releases the program made, in order, as words: "back", "primary",
// "background" (the off-screen surface of the second CreateSurface call),
// "N frames" for a run of animation frames, "display" for the display
// object, each marked "late" when made after the display object had gone.
std::string ReleaseOrder();

// The shut-down gives the display back in its order: the back buffer, the
// primary surface, the background, every animation frame (88 of them), and
// the display object last, while everything it made is still usable.
constexpr const char* kWholeDisplayReleased = "back,primary,background,88 frames,display";
// A start-up that failed before the animations were made.
constexpr const char* kBeforeAnimations = "back,primary,background,display";

}  // namespace shell_testing
