/*
 * Checks what a finished run gives back. ExpectEverythingGivenBack asserts on the window, the
 * pointer and the live display counts. ReleaseOrder turns the platform's recorded releases into
 * one comma-separated string.
 */
#include "shut_down_check.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_control.h"
#include "platform/test_hooks.h"

namespace shell_testing {

void ExpectEverythingGivenBack(int palettes) {
    EXPECT_FALSE(headless::WindowOpen());
    EXPECT_TRUE(headless::PointerVisible());
    EXPECT_EQ(platform::LiveSurfaceCount(), 0);
    EXPECT_EQ(platform::LiveDirectDrawCount(), 0);
    EXPECT_EQ(platform::LivePaletteCount(), palettes);
}

std::string ReleaseOrder() {
    using Object = platform::ReleaseRecord::Object;
    std::string order;
    int frames = 0;
    auto add = [&order](const std::string& word) {
        order += (order.empty() ? "" : ",") + word;
    };
    for (const platform::ReleaseRecord& release : platform::Releases()) {
        // Off-screen surfaces past the second are animation frames, counted rather than named, so
        // a run of them reads as one word.
        const bool frame = release.object == Object::OffScreenSurface && release.number > 2;
        // A non-frame release first flushes the pending run: back, primary, surfaces 2, 3 and 4,
        // then DirectDraw give "back,primary,background,2 frames,display".
        if (!frame && frames > 0) {
            add(std::to_string(frames) + " frames");
            frames = 0;
        }
        std::string word;
        switch (release.object) {
            case Object::BackBuffer: word = "back"; break;
            case Object::PrimarySurface: word = "primary"; break;
            case Object::DirectDraw: word = "display"; break;
            case Object::OffScreenSurface: word = frame ? "" : "background"; break;
        }
        if (frame) {
            ++frames;
            // A frame released after its display is still counted, but is also written at once as
            // "frame late".
            if (!release.afterItsDisplay) {
                continue;
            }
            word = "frame";
        }
        add(release.afterItsDisplay ? word + " late" : word);
    }
    if (frames > 0) {
        add(std::to_string(frames) + " frames");
    }
    return order;
}

}  // namespace shell_testing
