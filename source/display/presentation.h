#pragma once

// Shows the back buffer, waiting until the display can take the frame;
// after a loss, the result of RestoreSurfaces.
int FlipScreen();

// Shows a full-screen 8-bit picture from a BMP file in its own colours.
// A picture that cannot be loaded leaves the screen as it was.
void ShowBitmapScreen(const char* file);

// Brings the surfaces back after a loss, with the level picture, the
// level's colours and every sprite frame. 1 when all of it came back.
int RestoreSurfaces();

// Shows the current screen's picture again after a loss.
void RedrawScreenBitmap();
