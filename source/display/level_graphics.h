#pragma once

// Loads "lvl1.bmp" into the background surface and both palettes,
// "sprites.bmp" as the sprite sheet, has the world build its animation sets
// and fills their frames. 1, or 0 at the first step that failed, with the
// reason noted (common/failure_reason.h).
int LoadLevelGraphics();

// Reads "sprites.dat" and copies every frame's picture out of the sprite
// sheet. 1, or 0 when a frame could not be filled or the file is missing or
// malformed, with the reason noted; nothing after the last set's pair is
// read, and no more than kMaxDataFileBytes.
int LoadSpriteFrames();
