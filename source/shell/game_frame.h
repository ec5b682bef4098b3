#pragma once

#include "platform/windows_api.h"

// Where the score is printed on the screen.
inline constexpr RECT kScoreRect = {144, 564, 207, 579};

// The back buffer's device context while the score is printed.
extern HDC g_ScoreDC;

// One frame of play into the back buffer: background, collisions, dots,
// pills, banners (on the get-ready screen), life icons, movement, the
// moving actors and the score. The caller flips. Always 1.
int UpdateAndDrawGame();
