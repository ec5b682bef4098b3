#include "display/level_graphics.h"

#include "common/failure_reason.h"
#include "display/bitmap.h"
#include "display/display_setup.h"
#include "world/game_world.h"

int LoadLevelGraphics() {
    // Each step that succeeded stays done when a later one fails; start-up
    // then ends and the window's destruction releases what was made.
    if (!g_LevelBitmap.Load("lvl1.bmp")) {
        return 0;
    }
    g_LevelBitmap.DrawTo(g_BackgroundSurface);
    // The set-up goes on without a palette it could not make; the level's
    // colours then have nowhere to go, and start-up ends here.
    if (!g_LevelBitmap.CopyPaletteTo(g_PrimaryPalette)) {
        NoteFailure("display", "the screen's palette could not be made");
        return 0;
    }
    if (!g_LevelBitmap.CopyPaletteTo(g_BackPalette)) {
        NoteFailure("display", "the back buffer's palette could not be made");
        return 0;
    }
    // The sheet's own colours are never applied: its indices mean the
    // level's colours.
    if (!g_SpriteSheet.Load("sprites.bmp")) {
        return 0;
    }
    g_World.BuildAnimationSets();
    if (!LoadSpriteFrames()) {
        return 0;
    }
    return 1;
}
