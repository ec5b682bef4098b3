// One frame of play, drawn into the back buffer. The caller flips it.

#include "shell/game_frame.h"

#include <charconv>

#include "common/game_types.h"
#include "display/display_setup.h"
#include "maze/maze_navigator.h"
#include "world/actor.h"
#include "world/game_world.h"

int UpdateAndDrawGame() {
    // The maze picture wipes out everything the previous frame drew.
    g_BackBuffer->BltFast(0, 0, g_BackgroundSurface, nullptr, DDBLTFAST_WAIT);

    // Collisions are judged where the previous frame's movement left the
    // actors, before anything is drawn, so a dot eaten now is already gone
    // from this picture; this frame's movement is judged by the next one.
    g_World.CheckCollisions();

    // The dot count is asked anew each time round: it is the actor list's
    // length, and every actor from the first dot on is a dot.
    for (int i = kFirstDotIndex; i < g_World.GetActorCount(); ++i) {
        g_World.GetActor(i)->Draw(g_BackBuffer);
    }
    for (int i = kFirstPowerPillIndex; i <= kLastPowerPillIndex; ++i) {
        g_World.GetActor(i)->Draw(g_BackBuffer);
    }

    // Read after the collisions: a get-ready frame that catches the player
    // has already become a caught frame and shows no banner.
    if (g_ScreenState == ScreenGetReady) {
        for (int i = 0; i < kBannerCount; ++i) {
            g_World.GetBanner(i)->Draw(g_BackBuffer);
        }
    }
    for (int i = 0; i < kLifeIconCount; ++i) {
        g_World.GetLifeIcon(i)->Draw(g_BackBuffer);
    }

    // The last chaser moves first and the player last.
    for (int i = kLastChaserIndex; i >= kPlayerIndex; --i) {
        g_Navigator.UpdateActor(i);
    }
    // In the same order, so that the player lies on top of the chasers.
    for (int i = kLastChaserIndex; i >= kPlayerIndex; --i) {
        g_World.GetActor(i)->Draw(g_BackBuffer);
    }

    // Without the device context the score is not even asked for, which
    // also holds back a due extra life until a frame that prints it.
    if (g_BackBuffer->GetDC(&g_ScoreDC) < 0) {
        return 1;
    }
    char text[12];  // room for "-2147483648" and its terminating null
    const std::to_chars_result end = std::to_chars(text, text + sizeof text - 1, g_World.GetScore());
    *end.ptr = '\0';
    RECT rect = kScoreRect;
    DrawTextA(g_ScoreDC, text, -1, &rect, DT_RIGHT | DT_SINGLELINE);
    g_BackBuffer->ReleaseDC(g_ScoreDC);
    return 1;
}
