#pragma once

// Where the game's picture lies in a window of another size, and which of
// the frame's pixels each of its pixels shows. The picture is the largest
// rectangle of the frame's shape that fits in the window, centred, with
// black bars in the rest. Each of its pixels shows the frame's pixel under
// its centre: column X of a picture W pixels wide shows the frame's column
// floor((X + 1/2) * frameWidth / W), and row Y of a picture H high the
// frame's row floor((Y + 1/2) * frameHeight / H). Scaled up, every frame
// pixel becomes a sharp block of whole window pixels. Every way the SDL
// backend shows frames places and samples the picture by these two rules.

namespace sdl_backend {

struct PictureArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PictureArea&) const = default;
};

// The picture's place in a window of windowWidth x windowHeight pixels, for
// a frame of frameWidth x frameHeight. Empty (all 0) when a size is not
// positive.
PictureArea PlacePicture(int windowWidth, int windowHeight, int frameWidth, int frameHeight);

// The frame's column (or row) that column (row) `shown` of a picture
// `shownSize` pixels wide (high) shows, for a frame `frameSize` wide
// (high): floor((shown + 1/2) * frameSize / shownSize), which lies in
// 0 .. frameSize - 1 for every shown in 0 .. shownSize - 1.
int FrameIndexShownAt(int shown, int shownSize, int frameSize);

}  // namespace sdl_backend
