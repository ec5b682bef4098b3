#include "display/presentation.h"

#include "display/bitmap.h"
#include "display/display_setup.h"

int FlipScreen() {
    // A loss seen here brings the surfaces back with the level picture only;
    // a picture screen shows its own picture again only when the main loop
    // notices the loss itself.
    if (g_PrimarySurface->Flip(nullptr, DDFLIP_WAIT) == DDERR_SURFACELOST) {
        return RestoreSurfaces();
    }
    return 1;
}

void ShowBitmapScreen(const char* file) {
    // Read anew each time it is shown; the buffer goes with this call.
    Bitmap picture;
    if (!picture.Load(file)) {
        return;
    }
    picture.DrawTo(g_BackBuffer);
    picture.CopyPaletteTo(g_PrimaryPalette);
    FlipScreen();
}
