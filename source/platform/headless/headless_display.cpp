/*
 * Keeps the headless backend's picture of the screen and the window's state in the shared State,
 * where test code reads them back through the headless accessors. Present copies each picture into
 * one of two frames: lastFrame for a flip, or shown for a showing between flips. It then updates
 * the counters and the quiet and unchanged marks that headless_input.cpp reads, and calls the
 * listeners for that kind of picture. Screen() chooses between the two frames by
 * screenIsLastFrame. The window calls only record flags, and the desktop size is fixed.
 */
#include <cstring>

#include "platform/headless/bmp_writer.h"
#include "platform/headless/headless_state.h"

namespace headless {

namespace {

// The desktop the headless window would cover.
constexpr int kDesktopWidth = 1920;
constexpr int kDesktopHeight = 1080;

// Whether these pixels in these colours are what the screen shows now.
bool SameAsTheScreen(const std::uint8_t* pixels, int width, int height, int pitch,
                     const PALETTEENTRY* palette) {
    const Frame& screen = Screen();
    // A different size, or any difference across the whole palette array, already makes the
    // pictures differ, so no pixels are compared then.
    if (screen.width != width || screen.height != height ||
        std::memcmp(screen.palette.data(), palette, sizeof screen.palette) != 0) {
        return false;
    }
    // Screen rows are packed at width bytes and the source rows lie pitch bytes apart, so bytes
    // past width in a source row never count.
    for (int y = 0; y < height; ++y) {
        if (std::memcmp(screen.pixels.data() + static_cast<std::size_t>(y) * width,
                        pixels + static_cast<std::size_t>(y) * pitch,
                        static_cast<std::size_t>(width)) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::uint8_t Frame::IndexAt(int x, int y) const {
    // A point off the frame reads index 0, so ColourAt gives palette entry 0 there instead of
    // reading out of bounds.
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return 0;
    }
    // Rows are packed with no padding: x=3, y=2 in a frame 640 wide is 2*640+3 = 1283.
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
}

PALETTEENTRY Frame::ColourAt(int x, int y) const { return palette[IndexAt(x, y)]; }

int FlipCount() { return TheState().flipCount; }

const Frame& LastFrame() { return TheState().lastFrame; }

void OnPresent(std::function<void(const Frame&)> listener) {
    TheState().listeners.push_back(std::move(listener));
}

const Frame& Screen() {
    const State& state = TheState();
    return state.screenIsLastFrame ? state.lastFrame : state.shown;
}

int ShowCount() { return TheState().showCount; }

void OnShow(std::function<void(const Frame&)> listener) {
    TheState().showListeners.push_back(std::move(listener));
}

void WatchScreen(std::uint32_t time, std::function<void(const Frame&)> listener) {
    TheState().screenWatches.push_back({time, std::move(listener)});
}

bool WriteBmp(const Frame& frame, const std::string& path) {
    return WriteIndexedBmp(path, frame.width, frame.height, frame.pixels, frame.palette.data());
}

bool WindowOpen() { return TheState().windowOpen; }
bool WindowShown() { return TheState().windowShown; }
std::string WindowTitle() { return TheState().title; }
bool Fullscreen() { return TheState().fullscreen; }
bool PointerVisible() { return TheState().pointerVisible; }

}  // namespace headless

namespace backend {

// The headless backend is handed nothing: its display is its own.
void ReadHandedDescriptors() {}

bool OpenWindow(const char* title, int, int) {
    headless::State& state = headless::TheState();
    state.windowOpen = true;
    state.windowShown = false;
    // A null title is stored as the empty string.
    state.title = title != nullptr ? title : "";
    return true;
}

void ShowWindow() { headless::TheState().windowShown = true; }

void CloseWindow() {
    headless::State& state = headless::TheState();
    state.windowOpen = false;
    state.windowShown = false;
    state.fullscreen = false;
}

int ScreenWidth() { return headless::kDesktopWidth; }
int ScreenHeight() { return headless::kDesktopHeight; }

bool EnterFullscreen(int, int) {
    headless::TheState().fullscreen = true;
    return true;
}

void ShowPointer(bool visible) { headless::TheState().pointerVisible = visible; }

void Present(const std::uint8_t* pixels, int width, int height, int pitch,
             const PALETTEENTRY* palette, Showing showing) {
    headless::State& state = headless::TheState();
    const bool flip = showing == Showing::Flip;
    headless::Frame& frame = flip ? state.lastFrame : state.shown;
    // Only a run whose script has run out can end for showing the same
    // picture (headless_input.cpp); until then the comparison is spared.
    if (!state.script.empty() || !state.screenWatches.empty() ||
        !headless::SameAsTheScreen(pixels, width, height, pitch, palette)) {
        // Because of the short-circuit, the comparison runs only once the script and the screen
        // watches are both empty; until then every picture counts as a change.
        state.unchangedSince = state.elapsed;
    }
    // After a showing, Screen() returns shown until the next flip moves it back to lastFrame.
    state.screenIsLastFrame = flip;
    state.quietSince = state.elapsed;
    if (flip) {
        ++state.flipCount;
    } else {
        ++state.showCount;
    }
    // A showing takes the number of the flip before it, because only a flip raises flipCount; the
    // first flip is numbered 1.
    frame.number = state.flipCount;
    frame.flipped = flip;
    frame.time = state.now;
    frame.width = width;
    frame.height = height;
    // The copy drops each row's padding: a source 640 wide with a pitch of 672 loses 32 bytes per
    // row.
    frame.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::memcpy(frame.pixels.data() + static_cast<std::size_t>(y) * width,
                    pixels + static_cast<std::size_t>(y) * pitch, static_cast<std::size_t>(width));
    }
    for (int i = 0; i < 256; ++i) {
        frame.palette[i] = palette[i];
    }
    // A listener may add listeners; the ones there at this showing are called.
    const auto listeners = flip ? state.listeners : state.showListeners;
    for (const auto& listener : listeners) {
        listener(frame);
    }
}

}  // namespace backend
