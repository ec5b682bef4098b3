// What the screen shows after the display was taken away. The primary
// surface is the screen itself: the recovery draws the level picture
// straight into it, then gives it the level's colours, and that is what
// shows until a picture is flipped again. Each test takes down every
// picture the screen showed, the showings between flips and the flips
// alike, from a flip before the loss to the end of the run, and compares
// them one by one with the pictures the game must show, in their colours:
// nothing else may come between, neither the pattern of a lost surface
// nor what a restored one held before the game drew over it.

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/game_types.h"
#include "platform/headless/bmp_writer.h"
#include "platform/test_hooks.h"
#include "session_fixture.h"
#include "shell/screens.h"

namespace shell_testing {
namespace {

using headless::Moment;

// One picture the screen must show.
struct Expected {
    std::string what;
    bool flipped;
    std::vector<std::uint8_t> pixels;
    std::array<PALETTEENTRY, 256> colours;
};

constexpr const char* kFixtureFiles[] = {"lvl1.bmp",    "logo.bmp",     "title.bmp",
                                         "menu.bmp",    "win.bmp",      "lose.bmp",
                                         "controls.bmp", "about.bmp"};

const Picture& Named(const std::string& file) {
    return file == "lvl1.bmp" ? FixtureBackground() : FixtureScreenPicture(file);
}

// A picture of the fixture level in the colours of another, between flips:
// what a write into the screen, or new colours for it, shows at once.
Expected Showing(const std::string& picture, const std::string& colours) {
    return {picture + " in the colours of " + colours + ", between flips", false,
            Named(picture).pixels, Named(colours).palette};
}

// A picture flipped to the screen in its own colours.
Expected Flip(const std::string& picture) {
    return {"a flip of " + picture, true, Named(picture).pixels, Named(picture).palette};
}

// A frame drawn by the game, shown again with these colours.
Expected Again(const std::string& what, const headless::Frame& frame,
               const std::array<PALETTEENTRY, 256>& colours, bool flipped) {
    return {what, flipped, frame.pixels, colours};
}

// What a frame shows, in words, for the messages.
std::string Describe(const headless::Frame& frame) {
    std::ostringstream out;
    out << (frame.flipped ? "flip " : "showing after flip ") << frame.number << ": ";
    const auto known =
        std::find_if(std::begin(kFixtureFiles), std::end(kFixtureFiles),
                     [&](const char* file) { return frame.pixels == Named(file).pixels; });
    const auto never = std::count(frame.pixels.begin(), frame.pixels.end(), std::uint8_t{253});
    if (known != std::end(kFixtureFiles)) {
        out << *known;
    } else if (never > 0) {
        out << "a pattern with index 253 in " << never
            << " pixels, such as only a lost or a restored surface holds,";
    } else {
        out << "a picture drawn by the game";
    }
    const auto colours = std::find_if(
        std::begin(kFixtureFiles), std::end(kFixtureFiles),
        [&](const char* file) { return SameColours(frame.palette, Named(file).palette); });
    out << " in " << (colours != std::end(kFixtureFiles) ? "the colours of " + std::string(*colours)
                                                          : std::string("colours of no picture"));
    return out.str();
}

// Both pictures as BMP files, named after the test and the place in turn.
std::string WriteBoth(const headless::Frame& shown, const Expected& expected, std::size_t place) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "glomper-shell-mismatches";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    const std::string stem = (folder / (name + "-" + std::to_string(place))).string();
    headless::WriteBmp(shown, stem + "-actual.bmp");
    headless::WriteIndexedBmp(stem + "-expected.bmp", shown.width, shown.height, expected.pixels,
                              expected.colours.data());
    return stem;
}

// The screen showed exactly these pictures, in this order, and no other.
::testing::AssertionResult ShowedInTurn(const std::vector<headless::Frame>& seen,
                                        const std::vector<Expected>& expected) {
    std::ostringstream shown;
    for (const headless::Frame& frame : seen) {
        shown << "\n  " << Describe(frame);
    }
    for (std::size_t i = 0; i < std::max(seen.size(), expected.size()); ++i) {
        if (i >= seen.size()) {
            return ::testing::AssertionFailure() << "picture " << i << " never came: "
                                                 << expected[i].what << "; shown:" << shown.str();
        }
        if (i >= expected.size()) {
            return ::testing::AssertionFailure() << "picture " << i << " is one too many; shown:"
                                                 << shown.str();
        }
        const headless::Frame& frame = seen[i];
        if (frame.flipped != expected[i].flipped || frame.pixels != expected[i].pixels ||
            !SameColours(frame.palette, expected[i].colours)) {
            const std::string stem = WriteBoth(frame, expected[i], i);
            return ::testing::AssertionFailure()
                   << "picture " << i << " should be " << expected[i].what << " (see " << stem
                   << "-actual.bmp and -expected.bmp); shown:" << shown.str();
        }
    }
    return ::testing::AssertionSuccess();
}

// Every picture the screen shows once Start is called: the showings
// between flips and the flips, in order. Started from a flip's own record,
// that flip is the first taken down.
class ScreenLog {
public:
    ScreenLog() {
        headless::OnShow([this](const headless::Frame& frame) { Add(frame); });
        headless::OnPresent([this](const headless::Frame& frame) { Add(frame); });
    }
    void Start() { started = true; }
    const std::vector<headless::Frame>& Seen() const { return seen; }

private:
    void Add(const headless::Frame& frame) {
        if (started) {
            seen.push_back(frame);
        }
    }

    bool started = false;
    std::vector<headless::Frame> seen;
};

struct PictureScreenCase {
    const char* name;
    int screen;
    const char* enteredWith;  // the picture it was entered with
    // Whether the recovery shows that picture again: not on controls and
    // about, which keep the level picture until a key.
    bool redrawn;
    const char* afterKey;  // the picture the key after the look leads to; null: none
};

void PrintTo(const PictureScreenCase& c, std::ostream* out) {
    *out << c.name;
}

// The ways to each picture screen on the fixture level.
LevelFixture LevelFor(int screen) {
    LevelFixture level;
    if (screen == ScreenWin) {
        level.dots = {{316, 300}, {332, 300}};  // eaten by the player running right
    }
    if (screen == ScreenLose) {
        level.chasers[0] = {400, 300, 15};  // in the way of the player running right
    }
    return level;
}

void ScheduleWayTo(int screen) {
    switch (screen) {
        case ScreenLogo:
            break;
        case ScreenTitle:
            ScheduleSpaces(1);
            break;
        case ScreenMenu:
            ScheduleMenu();
            break;
        case ScreenControls:
        case ScreenAbout:
            ScheduleMenu();
            headless::ScheduleKey(screen == ScreenControls ? kKeyControls : kKeyAbout,
                                  Moment::BeforeFlip(4));
            break;
        default:  // win and lose: into a game, running right
            ScheduleNewGame();
            break;
    }
}

// From the flip that entered the screen to the end of the run.
std::vector<Expected> PicturesAfterALossOn(const PictureScreenCase& c) {
    const std::string own = c.enteredWith;
    // The recovery draws the level into the screen while it still has the
    // picture's colours, then gives it the level's.
    std::vector<Expected> expected{Flip(own), Showing("lvl1.bmp", own),
                                   Showing("lvl1.bmp", "lvl1.bmp")};
    if (c.redrawn) {
        // The picture's colours come before its flip.
        expected.push_back(Showing("lvl1.bmp", own));
        expected.push_back(Flip(own));
    }
    if (c.afterKey != nullptr) {
        expected.push_back(Showing(c.redrawn ? own : "lvl1.bmp", c.afterKey));
        expected.push_back(Flip(c.afterKey));
    }
    return expected;
}

class PictureScreenLoss : public FixtureSession,
                          public ::testing::WithParamInterface<PictureScreenCase> {};

// The display is lost 300 ms after the screen was entered, during its first
// sleep. The screen is looked at two seconds after that loss; a key comes
// right after the look.
TEST_P(PictureScreenLoss, ShowsWhatTheDisplayWouldShow) {
    const PictureScreenCase& c = GetParam();
    ScheduleWayTo(c.screen);
    ScreenLog log;
    int entered = 0;
    std::uint32_t lossTime = 0;
    headless::Frame lookedAt;
    int flipsAtLook = 0;
    recorder->OnEachFlip([&](const headless::Frame& frame, const FlipRecord& record) {
        RunRightWhenStill(frame, record);
        if (entered != 0 || record.screen != c.screen) {
            return;
        }
        entered = frame.number;
        log.Start();
        lossTime = record.time + 300;
        const std::uint32_t look = lossTime + 2000;
        headless::Schedule(backend::EventKind::SurfacesLost, AtMs(lossTime));
        headless::WatchScreen(headless::kClockStart + look, [&](const headless::Frame& screen) {
            lookedAt = screen;
            flipsAtLook = headless::FlipCount();
        });
        headless::ScheduleKey(VK_SPACE, AtMs(look + 1));
        // The key moves every screen on but the menu, which the time ends.
        LimitRun(frame.number + 2, lossTime + 6000);
    });
    LimitRun(2000);
    EXPECT_EQ(Run(LevelFor(c.screen)), 0);

    ASSERT_NE(entered, 0);
    EXPECT_TRUE(ShowedInTurn(log.Seen(), PicturesAfterALossOn(c)));
    // What the look saw, and when the screen moved on.
    ASSERT_GT(lookedAt.width, 0) << "the screen was never looked at";
    if (c.redrawn) {
        EXPECT_EQ(flipsAtLook, entered + 1) << "the picture came back at once";
        EXPECT_TRUE(ShowsPicture(lookedAt, FixtureScreenPicture(c.enteredWith)));
    } else {
        EXPECT_EQ(flipsAtLook, entered);
        EXPECT_TRUE(ShowsPicture(lookedAt, FixtureBackground()));
        ASSERT_GE(FlipCount(), entered + 1);
        EXPECT_EQ(At(entered + 1).screen, ScreenMenu);
        EXPECT_GT(At(entered + 1).time, lossTime + 2000) << "the level stayed until the key";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PictureScreenLoss,
    ::testing::Values(
        PictureScreenCase{"logo", ScreenLogo, "logo.bmp", true, "title.bmp"},
        PictureScreenCase{"title", ScreenTitle, "title.bmp", true, "menu.bmp"},
        PictureScreenCase{"menu", ScreenMenu, "menu.bmp", true, nullptr},
        PictureScreenCase{"win", ScreenWin, "win.bmp", true, "menu.bmp"},
        PictureScreenCase{"lose", ScreenLose, "lose.bmp", true, "menu.bmp"},
        PictureScreenCase{"controls", ScreenControls, "controls.bmp", false, "menu.bmp"},
        PictureScreenCase{"about", ScreenAbout, "about.bmp", false, "menu.bmp"}),
    [](const ::testing::TestParamInfo<PictureScreenCase>& info) {
        return std::string(info.param.name);
    });

class ScreenAfterLoss : public FixtureSession {};

// The loss comes while the logo sleeps after its key, so that the flip of
// the title's picture is the first to hear of it. That flip repairs the
// surfaces with the level picture and nothing brings the title back: the
// level picture stays on the screen until the next key moves on.
TEST_F(ScreenAfterLoss, FoundByAFlipLeavesTheLevelPictureShown) {
    ScheduleSpaces(1);
    ScreenLog log;
    recorder->OnEachFlip([&](const headless::Frame&, const FlipRecord&) { log.Start(); });
    headless::Schedule(backend::EventKind::SurfacesLost, AtMs(100));
    headless::Frame lookedAt;
    int screenAtLook = -1;
    headless::WatchScreen(headless::kClockStart + 2000, [&](const headless::Frame& screen) {
        lookedAt = screen;
        screenAtLook = g_ScreenState;
    });
    headless::ScheduleKey(VK_SPACE, AtMs(2001));
    LimitRun(2);
    EXPECT_EQ(Run(), 0);

    // The title's colours reach the screen before its flip, which is lost;
    // the next picture flipped is the menu's.
    EXPECT_TRUE(ShowedInTurn(
        log.Seen(), {Flip("logo.bmp"), Showing("logo.bmp", "title.bmp"),
                     Showing("lvl1.bmp", "title.bmp"), Showing("lvl1.bmp", "lvl1.bmp"),
                     Showing("lvl1.bmp", "menu.bmp"), Flip("menu.bmp")}));
    EXPECT_EQ(screenAtLook, ScreenTitle);
    EXPECT_TRUE(ShowsPicture(lookedAt, FixtureBackground()));
}

// While the primary surface cannot be restored, every pass of the menu
// tries again and nothing reaches the screen, which keeps the menu; the
// first pass at which the restore succeeds brings everything back.
TEST_F(ScreenAfterLoss, ARestoreThatFailsShowsNothingUntilOneSucceeds) {
    ScheduleMenu();
    ScreenLog log;
    std::uint32_t repaired = 0;
    std::vector<std::uint32_t> shownAt;
    headless::OnShow([&](const headless::Frame& frame) { shownAt.push_back(frame.time); });
    recorder->OnEachFlip([&](const headless::Frame& frame, const FlipRecord& record) {
        if (frame.number != 3) {
            return;
        }
        log.Start();
        shownAt.clear();
        platform::ActiveFaults().failRestoreOfSurfaceNumber = 1;
        headless::Schedule(backend::EventKind::SurfacesLost, AtMs(record.time + 300));
        repaired = headless::kClockStart + record.time + 1500;
        headless::WatchScreen(repaired, [](const headless::Frame&) {
            platform::ActiveFaults().failRestoreOfSurfaceNumber = 0;
        });
        LimitRun(4);
    });
    LimitRun(0, 20000);
    EXPECT_EQ(Run(), 0);

    EXPECT_TRUE(ShowedInTurn(log.Seen(), {Flip("menu.bmp"), Showing("lvl1.bmp", "menu.bmp"),
                                          Showing("lvl1.bmp", "lvl1.bmp"),
                                          Showing("lvl1.bmp", "menu.bmp"), Flip("menu.bmp")}));
    ASSERT_FALSE(shownAt.empty());
    EXPECT_GT(shownAt.front(), repaired) << "something was shown while the restore failed";
}

struct PlayLossCase {
    const char* name;
    // Scheduled once the frame of flip `flip` has been shown, at `time`
    // since the start.
    std::function<void(int flip, std::uint32_t time)> lose;
};

void PrintTo(const PlayLossCase& c, std::ostream* out) {
    *out << c.name;
}

class PlayLoss : public FixtureSession, public ::testing::WithParamInterface<PlayLossCase> {};

// On the fixture level nothing moves unless the player is steered, so that
// every play frame is the same picture. The first pass after a loss repairs the surfaces,
// which shows the level in the level's colours twice; its frame is then
// the frame from before the loss, sprites, dots and score included.
TEST_P(PlayLoss, TheNextFrameIsTheFrameFromBefore) {
    constexpr int kBefore = kFirstPlayFlip + 10;
    ScheduleNewGame();
    ScreenLog log;
    recorder->OnEachFlip([&](const headless::Frame& frame, const FlipRecord& record) {
        if (frame.number == kBefore) {
            log.Start();
            GetParam().lose(frame.number, record.time);
        }
    });
    recorder->Keep(kBefore);
    LimitRun(kBefore + 2);
    EXPECT_EQ(Run(), 0);

    ASSERT_GE(FlipCount(), kBefore + 2);
    EXPECT_EQ(At(kBefore).screen, ScreenPlay);
    const headless::Frame& before = recorder->Frame(kBefore);
    EXPECT_TRUE(SameColours(before.palette, FixtureBackground().palette));
    const auto& level = FixtureBackground().palette;
    EXPECT_TRUE(ShowedInTurn(
        log.Seen(),
        {Again("the play frame", before, level, true), Showing("lvl1.bmp", "lvl1.bmp"),
         Showing("lvl1.bmp", "lvl1.bmp"), Again("the play frame again", before, level, true),
         Again("the play frame again", before, level, true)}));
}

INSTANTIATE_TEST_SUITE_P(
    Play, PlayLoss,
    ::testing::Values(
        PlayLossCase{"surfaces_lost",
                     [](int flip, std::uint32_t) {
                         headless::Schedule(backend::EventKind::SurfacesLost,
                                            Moment::BeforeFlip(flip + 1));
                     }},
        // Away, the loop only waits; back, the first step repairs.
        PlayLossCase{"focus_lost_and_back",
                     [](int flip, std::uint32_t time) {
                         headless::Schedule(backend::EventKind::FocusLost,
                                            Moment::BeforeFlip(flip + 1));
                         headless::Schedule(backend::EventKind::FocusGained, AtMs(time + 3000));
                     }}),
    [](const ::testing::TestParamInfo<PlayLossCase>& info) {
        return std::string(info.param.name);
    });

// A loss during the get-ready sequence is found by the flip of its ninth
// frame, which shows nothing: the recovery shows the level, first in the
// menu's colours that the sequence draws in, then in the level's, and the
// sequence goes on in the level's colours, one frame short: banner 2
// blinks on from the frame after the lost one, and play begins with flip
// 15.
TEST_F(ScreenAfterLoss, DuringGetReadyTheSequenceGoesOnInTheLevelsColours) {
    constexpr int kWithBanner = kFirstGetReadyFlip + 4;  // flip 8: banner 2 shown
    constexpr int kWithout = kWithBanner + 1;            // flip 9: banner 2 hidden
    ScheduleNewGame();
    ScreenLog log;
    recorder->OnEachFlip([&](const headless::Frame& frame, const FlipRecord&) {
        if (frame.number == kWithBanner) {
            log.Start();
        }
    });
    headless::Schedule(backend::EventKind::SurfacesLost, Moment::BeforeFlip(kWithout + 1));
    recorder->Keep(kWithBanner);
    recorder->Keep(kWithout);
    LimitRun(kFirstPlayFlip - 1);
    EXPECT_EQ(Run(), 0);

    ASSERT_EQ(FlipCount(), kFirstPlayFlip - 1);
    EXPECT_TRUE(At(kWithBanner).banner[2]);
    EXPECT_FALSE(At(kWithout).banner[2]);
    EXPECT_EQ(At(kFirstPlayFlip - 1).screen, ScreenPlay);
    const headless::Frame& banner = recorder->Frame(kWithBanner);
    const headless::Frame& plain = recorder->Frame(kWithout);
    const auto& menu = FixtureScreenPicture("menu.bmp").palette;
    const auto& level = FixtureBackground().palette;
    EXPECT_TRUE(ShowedInTurn(
        log.Seen(),
        {Again("the frame with banner 2", banner, menu, true),
         Again("the frame without it", plain, menu, true), Showing("lvl1.bmp", "menu.bmp"),
         Showing("lvl1.bmp", "lvl1.bmp"), Again("a frame without banner 2", plain, level, true),
         Again("a frame with banner 2", banner, level, true),
         Again("a frame without banner 2", plain, level, true),
         Again("a frame with banner 2", banner, level, true),
         Again("a frame without banner 2", plain, level, true),
         // Play's entry gives the screen the level's colours again, then
         // flips its first frame, which has no banner either.
         Again("the last frame, in the level's colours", plain, level, false),
         Again("the first play frame", plain, level, true)}));
}

}  // namespace
}  // namespace shell_testing
