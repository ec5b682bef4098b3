#include "display/presentation.h"

#include <vector>

#include "common/game_types.h"
#include "display/animation.h"
#include "display/bitmap.h"
#include "display/display_setup.h"
#include "display/level_graphics.h"
#include "world/game_world.h"

namespace {

// The level picture, then (only once it is drawn) the level's colours.
int DrawLevelWithColours(IDirectDrawSurface* surface, IDirectDrawPalette* palette) {
    return g_LevelBitmap.DrawTo(surface) == 1 && g_LevelBitmap.CopyPaletteTo(palette) == 1 ? 1
                                                                                          : 0;
}

// Restores every frame surface of the world's animations; false when any
// could not be restored.
bool RestoreAnimationFrames() {
    const std::vector<AnimationSet> sets = g_World.GetAnimationSets();
    bool restored = true;
    const int setCount = static_cast<int>(sets.size());
    for (int i = 0; i < setCount; ++i) {
        const AnimationSet& set = sets[i];
        if (i < kDirectionalAnimSetCount) {
            // A failure leaves this set; the next set is still tried.
            for (int j = 0; j < kDirectionCount && j < static_cast<int>(set.size()); ++j) {
                if (set[j] != nullptr && !set[j]->RestoreFrames()) {
                    restored = false;
                    break;
                }
            }
        } else if (!set.empty() && set[0] != nullptr && !set[0]->RestoreFrames()) {
            // Among the single-animation sets a failure ends the walk.
            return false;
        }
    }
    return restored;
}

}  // namespace

int RestoreSurfaces() {
    // A surface that stays lost ends the recovery at once; the main loop
    // asks again at its next pass. Once a drawing failed, the later
    // surfaces are still restored but no longer drawn into.
    if (g_PrimarySurface->Restore() < 0) {
        return 0;
    }
    int ok = DrawLevelWithColours(g_PrimarySurface, g_PrimaryPalette);
    if (g_BackBuffer->Restore() < 0) {
        return 0;
    }
    if (ok == 1) {
        ok = DrawLevelWithColours(g_BackBuffer, g_BackPalette);
    }
    if (g_BackgroundSurface->Restore() < 0) {
        return 0;
    }
    if (ok == 1) {
        ok = g_LevelBitmap.DrawTo(g_BackgroundSurface);
    }
    // The frames' pictures are copied again only once every frame surface
    // is back.
    if (!RestoreAnimationFrames()) {
        return 0;
    }
    if (ok == 1) {
        ok = LoadSpriteFrames();
    }
    return ok;
}

void RedrawScreenBitmap() {
    const char* picture = nullptr;
    switch (g_ScreenState) {
        case ScreenLogo:
            picture = "logo.bmp";
            break;
        case ScreenTitle:
            picture = "title.bmp";
            break;
        case ScreenMenu:
            picture = "menu.bmp";
            break;
        case ScreenWin:
            picture = "win.bmp";
            break;
        case ScreenLose:
            picture = "lose.bmp";
            break;
        default:
            // Play draws everything anew in its next frame; the controls and
            // about screens keep the level picture until a key leaves them.
            return;
    }
    ShowBitmapScreen(picture);
}
