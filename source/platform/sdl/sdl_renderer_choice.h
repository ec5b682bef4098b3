#pragma once

// Which of SDL's renderers shows the game's frames. Every frame is one
// streaming texture, scaled and presented once, which any renderer does
// with the same pixels; what differs is the cost. A GPU does it for almost
// nothing. An OpenGL that draws on the CPU (a virtual X server, a machine
// without a graphics driver) spends several times more than SDL's own
// software renderer, which only stretches the frame into the window.

#include <SDL.h>

namespace sdl_backend {

// True for the OpenGL renderer names of the known CPU rasterisers, such as
// "llvmpipe (LLVM 15.0.6, 256 bits)". Null is no name.
bool IsSoftwareRasteriser(const char* openGlRenderer);

// Called by OpenWindow: a renderer for the window that waits for the
// display's vertical sync where there is one. The accelerated renderer is
// taken unless it draws on the CPU; then SDL's software renderer is. A
// renderer the user names in SDL_RENDER_DRIVER is taken as it is. Null
// when none can be made.
SDL_Renderer* CreateRenderer(SDL_Window* window);

}  // namespace sdl_backend
