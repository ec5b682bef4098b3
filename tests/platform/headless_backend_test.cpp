#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/headless/headless_control.h"
#include "platform/test_hooks.h"
#include "platform_fixture.h"
#include "temp_folder.h"

namespace {

using headless::Moment;
using platform_test::Display;
using platform_test::Log;
using platform_test::MessagesLogged;
using platform_test::TakeDisplay;

// Takes and dispatches every waiting message.
void TakeMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageA(&msg);
    }
}

// As the game does before its run ends.
void ReleaseDisplay(Display& display) {
    display.back->Release();
    display.primary->Release();
    display.directDraw->Release();
}

std::vector<WPARAM> KeysLogged() {
    std::vector<WPARAM> keys;
    for (const platform_test::Received& received : Log()) {
        if (received.message == WM_KEYDOWN) {
            keys.push_back(received.wParam);
        }
    }
    return keys;
}

// A key before flip n arrives at the first poll after flip n - 1: the
// messages taken between the two flips hold it.
TEST(HeadlessScript, AKeyBeforeAFlipArrivesOnceTheFlipBeforeIsShown) {
    Display display = TakeDisplay();
    headless::ScheduleKey('3', Moment::BeforeFlip(3));
    headless::ScheduleKey('1', Moment::BeforeFlip(1));
    std::vector<std::vector<WPARAM>> keysAtEachFlip;
    for (int flip = 1; flip <= 3; ++flip) {
        Log().clear();
        TakeMessages();
        keysAtEachFlip.push_back(KeysLogged());
        display.primary->Flip(nullptr, DDFLIP_WAIT);
    }
    EXPECT_EQ(keysAtEachFlip, (std::vector<std::vector<WPARAM>>{{'1'}, {}, {'3'}}));
}

TEST(HeadlessScript, TimedEventsArriveAtTheFirstPollFromTheirTime) {
    TakeDisplay();
    const std::uint32_t start = headless::Now();
    headless::ScheduleKey('B', Moment::AtMillisecond(start + 100));
    headless::ScheduleKey('A', Moment::AtMillisecond(start + 20));
    Log().clear();
    Sleep(50);
    TakeMessages();
    EXPECT_EQ(KeysLogged(), std::vector<WPARAM>{'A'});
    Sleep(49);
    TakeMessages();
    EXPECT_EQ(KeysLogged(), std::vector<WPARAM>{'A'});
    Sleep(1);
    TakeMessages();
    EXPECT_EQ(KeysLogged(), (std::vector<WPARAM>{'A', 'B'}));
}

TEST(HeadlessScript, WaitingWithNothingToComePressesTheCloseButton) {
    TakeDisplay();
    headless::ScheduleKey('Z', Moment::BeforeFlip(10));  // no flip comes while waiting
    Log().clear();
    const std::uint32_t before = headless::Now();
    WaitMessage();
    TakeMessages();
    EXPECT_EQ(MessagesLogged(), (std::vector<UINT>{WM_CLOSE, WM_DESTROY}));
    EXPECT_EQ(headless::Now(), before);
}

TEST(HeadlessScript, PastTheRunLimitTheCloseButtonIsPressedAgainAndAgain) {
    struct Case {
        const char* name;
        std::uint32_t limitAfterStart;  // 0: none
        int flips;
        int flipsBeforeClose;
    };
    // By time: frames end at 17, 34, 50, 67, 84, 100 and 117 ms; only the
    // last of them lies past the limit.
    for (const Case& c : {Case{"by frames", 0, 5, 5}, Case{"by time", 100, 0, 7}}) {
        Display display = TakeDisplay(false);
        headless::SetRunLimit(c.limitAfterStart != 0 ? headless::Now() + c.limitAfterStart : 0,
                              c.flips);
        bool closed = false;
        while (headless::FlipCount() < 100) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                closed = closed || msg.message == WM_CLOSE;
            }
            if (closed) {
                break;
            }
            display.primary->Flip(nullptr, DDFLIP_WAIT);
        }
        EXPECT_EQ(headless::FlipCount(), c.flipsBeforeClose) << c.name;
        MSG msg;
        EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            << "not again while nothing has moved, so that emptying the queue ends";
        Sleep(1);
        EXPECT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "pressed again once time runs";
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_CLOSE));
        WaitMessage();
        EXPECT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "and for a program that waits";
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_CLOSE));
        ReleaseDisplay(display);
        headless::Reset();
    }
}

TEST(HeadlessScript, TheDefaultRunLimitEndsAForgottenRun) {
    TakeDisplay();
    Sleep(5 * 60 * 1000 + 1);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_CLOSE));
}

// True once the close button has been pressed, the queue emptied.
bool CloseWaits() {
    bool closed = false;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        closed = closed || msg.message == WM_CLOSE;
    }
    return closed;
}

struct QuietCase {
    const char* name;
    // Seconds after the last frame, 0 for none: a timed key, a write into
    // the screen, a watched moment of the screen.
    std::uint32_t keyAt;
    std::uint32_t showAt;
    std::uint32_t watchAt;
    bool keyForAFlip;  // a key that waits for a flip that never comes
    std::uint32_t closedAt;
};

// With no run limit at all, a minute in which nothing is shown and no
// scripted event comes ends the run, once the clock can bring nothing more.
TEST(HeadlessRunEnd, AQuietMinuteWithNothingLeftToComeEndsTheRun) {
    const QuietCase cases[] = {
        {"nothing_left", 0, 0, 0, false, 60},
        {"only_a_key_for_a_flip", 0, 0, 0, true, 60},
        {"a_key_at_90_s", 90, 0, 0, false, 150},
        {"a_showing_at_30_s", 0, 30, 0, false, 90},
        {"a_watched_moment_at_100_s", 0, 0, 100, false, 101},
    };
    for (const QuietCase& c : cases) {
        Display display = TakeDisplay(false);
        headless::SetRunLimit(0, 0);
        display.primary->Flip(nullptr, DDFLIP_WAIT);
        const std::uint32_t start = headless::Now();
        if (c.keyAt != 0) {
            headless::ScheduleKey('K', Moment::AtMillisecond(start + 1000 * c.keyAt));
        }
        if (c.keyForAFlip) {
            headless::ScheduleKey('F', Moment::BeforeFlip(5));
        }
        if (c.watchAt != 0) {
            headless::WatchScreen(start + 1000 * c.watchAt, [](const headless::Frame&) {});
        }
        std::uint32_t closedAt = 0;
        for (std::uint32_t second = 1; second <= 300 && closedAt == 0; ++second) {
            Sleep(1000);
            if (second == c.showAt) {
                platform_test::FillWith(display.primary, 7);
            }
            if (CloseWaits()) {
                closedAt = second;
            }
        }
        EXPECT_EQ(closedAt, c.closedAt) << c.name;
        EXPECT_EQ(headless::EndedBy(), headless::RunEnd::Quiet) << c.name;
        ReleaseDisplay(display);
        headless::Reset();
    }
}

struct UnchangingCase {
    const char* name;
    // Seconds into the run, 0 for never: the picture drawn again alike, a
    // new picture, the last colour changed, a key for the flip after the
    // one at that second.
    std::uint32_t redrawnAlikeAt;
    std::uint32_t newPictureAt;
    std::uint32_t lastColourAt;
    std::uint32_t keyForFlipAt;
    std::uint32_t closedAt;  // 0: not within three minutes
};

// A program that flips a frame every second: when the script has run out
// and every frame shows the very picture of the one before, in the very
// colours, a minute of it ends the run. Anything new on the screen, or an
// event still to come, starts the minute again.
TEST(HeadlessRunEnd, AMinuteOfTheSamePictureWithNothingLeftEndsTheRun) {
    const UnchangingCase cases[] = {
        {"the_same_picture", 0, 0, 0, 0, 60},
        {"redrawn_alike_at_30_s", 30, 0, 0, 0, 60},
        {"a_new_picture_at_30_s", 0, 30, 0, 0, 90},
        {"a_new_last_colour_at_50_s", 0, 0, 50, 0, 110},
        {"a_key_for_a_flip_at_100_s", 0, 0, 0, 100, 160},
    };
    for (const UnchangingCase& c : cases) {
        Display display = TakeDisplay(false);
        IDirectDrawPalette* palette = platform_test::MakePalette(display.directDraw, {}, false);
        display.primary->SetPalette(palette);
        headless::SetRunLimit(0, 0);
        platform_test::FillWith(display.back, 7);
        display.primary->Flip(nullptr, DDFLIP_WAIT);
        platform_test::FillWith(display.back, 7);
        const int firstFlip = headless::FlipCount();
        if (c.keyForFlipAt != 0) {
            headless::ScheduleKey('F', Moment::BeforeFlip(firstFlip + c.keyForFlipAt + 1));
        }
        std::uint32_t closedAt = 0;
        for (std::uint32_t second = 1; second <= 180 && closedAt == 0; ++second) {
            Sleep(1000 - 17);
            if (second == c.redrawnAlikeAt || second == c.newPictureAt) {
                const std::uint8_t index = second == c.newPictureAt ? 9 : 7;
                platform_test::FillWith(display.back, index);
                display.primary->Flip(nullptr, DDFLIP_WAIT);
                platform_test::FillWith(display.back, index);
            }
            if (second == c.lastColourAt) {
                const PALETTEENTRY white{255, 255, 255, 0};
                palette->SetEntries(0, 255, 1, const_cast<PALETTEENTRY*>(&white));
            }
            display.primary->Flip(nullptr, DDFLIP_WAIT);
            if (CloseWaits()) {
                closedAt = second;
            }
        }
        EXPECT_EQ(closedAt, c.closedAt) << c.name;
        EXPECT_EQ(headless::EndedBy(), headless::RunEnd::Unchanging) << c.name;
        palette->Release();
        ReleaseDisplay(display);
        headless::Reset();
    }
}

// A program that goes round without sleeping or flipping, as the game does
// while a lost screen cannot be restored, moves neither the clock nor the
// frames: after kStillPolls such polls in a row the close button is
// pressed, and again after every kStillPolls more. The clock stays put.
TEST(HeadlessRunEnd, PollsWithoutTheClockOrTheFramesMovingEndTheRun) {
    Display display = TakeDisplay();
    headless::SetRunLimit(0, 0);
    auto pollsUntilClose = [] {
        MSG msg;
        for (int polls = 1; polls <= 3 * headless::kStillPolls; ++polls) {
            if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message == WM_CLOSE) {
                return polls;
            }
        }
        return 0;
    };
    Sleep(1);
    const std::uint32_t before = headless::Now();
    EXPECT_EQ(pollsUntilClose(), headless::kStillPolls + 1) << "the first poll saw the clock move";
    EXPECT_EQ(headless::EndedBy(), headless::RunEnd::StandingStill);
    EXPECT_EQ(pollsUntilClose(), headless::kStillPolls) << "and again";
    EXPECT_EQ(headless::Now(), before);

    for (int polls = 0; polls < headless::kStillPolls / 2; ++polls) {
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
    }
    display.primary->Flip(nullptr, DDFLIP_WAIT);
    EXPECT_EQ(pollsUntilClose(), headless::kStillPolls + 1) << "a flip starts the count again";
}

TEST(HeadlessFrames, EveryPresentedFrameIsKeptAndHeard) {
    EXPECT_EQ(headless::LastFrame().width, 0) << "nothing before the first flip";
    Display display = TakeDisplay();
    std::vector<int> heard;
    headless::OnPresent([&heard](const headless::Frame& frame) { heard.push_back(frame.number); });
    for (int i = 1; i <= 3; ++i) {
        platform_test::FillWith(display.back, static_cast<std::uint8_t>(i));
        display.primary->Flip(nullptr, DDFLIP_WAIT);
    }
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3}));
    const headless::Frame& frame = headless::LastFrame();
    EXPECT_EQ(frame.width, 800);
    EXPECT_EQ(frame.height, 600);
    EXPECT_EQ(frame.pixels.size(), 800u * 600u);
    EXPECT_EQ(frame.IndexAt(799, 599), 3);
    EXPECT_EQ(frame.IndexAt(800, 0), 0) << "outside the frame";
}

TEST(HeadlessFrames, AFrameIsWrittenAsABmp) {
    testing_support::TempFolder folder;
    Display display = TakeDisplay();
    display.primary->SetPalette(platform_test::MakePalette(display.directDraw, {{}, {1, 2, 3, 0}}));
    platform_test::FillWith(display.back, 1);
    display.primary->Flip(nullptr, DDFLIP_WAIT);
    ASSERT_TRUE(headless::WriteBmp(headless::LastFrame(), "frame.bmp"));
    std::ifstream in("frame.bmp", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 1078u + 800u * 600u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(bytes[54 + 4], 3) << "colour 1 is stored blue first";
    EXPECT_EQ(bytes[1078], 1);
    EXPECT_FALSE(headless::WriteBmp(headless::Frame{}, "empty.bmp"));
}

TEST(HeadlessReset, ReturnsEverythingToTheStart) {
    Display display = TakeDisplay(false);
    platform::ActiveFaults().failLock = true;
    headless::ScheduleKey('K', Moment::BeforeFlip(5));
    display.primary->Flip(nullptr, DDFLIP_WAIT);
    Sleep(1234);
    ShowCursor(FALSE);
    ReleaseDisplay(display);
    headless::Reset();

    EXPECT_EQ(headless::Now(), headless::kClockStart);
    EXPECT_EQ(headless::FlipCount(), 0);
    EXPECT_EQ(headless::LastFrame().width, 0);
    EXPECT_FALSE(headless::WindowOpen());
    EXPECT_TRUE(headless::PointerVisible());
    EXPECT_FALSE(platform::ActiveFaults().failLock);
    EXPECT_EQ(ShowCursor(FALSE), -1) << "the display count starts again";

    // A second run in the same process takes a window and the display anew.
    Log().clear();
    Display again = TakeDisplay();
    EXPECT_NE(again.window, nullptr);
    EXPECT_EQ(MessagesLogged(), (std::vector<UINT>{WM_CREATE, WM_ACTIVATEAPP}));
    again.primary->Flip(nullptr, DDFLIP_WAIT);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "the old script is gone";
}

}  // namespace
