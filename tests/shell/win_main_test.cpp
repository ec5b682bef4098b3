// The program from its entry to its exit: start-up and its failures, the
// shut-down with what it gives back, the close button, and the display
// lost to another application and won back.

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/data_limits.h"
#include "common/game_types.h"
#include "platform/test_hooks.h"
#include "session_fixture.h"
#include "shut_down_check.h"
#include "shell/screens.h"

namespace shell_testing {
namespace {

using headless::Moment;

struct StartupFailure {
    const char* name;
    std::function<void(const std::filesystem::path& folder)> spoil;
    int palettes;          // made before the failure
    const char* released;  // as ReleaseOrder words it
    // The one line on standard error, from the spoilt folder.
    std::function<std::string(const std::filesystem::path& folder)> line;
};

void PrintTo(const StartupFailure& c, std::ostream* out) {
    *out << c.name;
}

void Remove(const std::filesystem::path& file) {
    std::filesystem::remove(file);
}

std::string Content(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Keeps only the first bytes of a file: a file that ends early.
void Cut(const std::filesystem::path& file, std::size_t bytes) {
    const std::string content = Content(file);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content.substr(0, bytes);
}

void Replace(const std::filesystem::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

std::vector<std::string> Words(const std::filesystem::path& file) {
    std::istringstream in(Content(file));
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// The game's own line, whatever the folder holds.
std::function<std::string(const std::filesystem::path&)> Says(const std::string& what) {
    return [what](const std::filesystem::path&) { return "glomper: " + what + "\n"; };
}

// A file cut short ends after the values left whole in it, and a value cut
// in two still reads as one.
std::function<std::string(const std::filesystem::path&)> EndsEarly(const std::string& file,
                                                                   const std::string& ofAll) {
    return [file, ofAll](const std::filesystem::path& folder) {
        return "glomper: " + file + ": ends after " + std::to_string(Words(folder / file).size()) +
               ofAll + " values\n";
    };
}

class StartupFails : public ::testing::TestWithParam<StartupFailure> {};

// Every start-up failure ends the program with exit code 0 before the first
// screen, having given back what it made, and writes one line on standard
// error saying which file, or which part of the display, failed and how.
TEST_P(StartupFails, EndsWithOneLineSayingWhyAndNothingLeftBehind) {
    const StartupFailure& c = GetParam();
    const std::filesystem::path data = GeneratedDataFolder();
    ASSERT_TRUE(std::filesystem::exists(data / "lvl1.bmp"))
        << "the generated data files are missing from " << data;
    testing_support::TempFolder folder;
    CopyFolder(data, folder.Path());
    headless::Reset();
    c.spoil(folder.Path());

    ::testing::internal::CaptureStderr();
    const int exitCode = RunProgram();
    const std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(written, c.line(folder.Path()));
    EXPECT_EQ(headless::FlipCount(), 0);
    ExpectEverythingGivenBack(c.palettes);
    EXPECT_EQ(ReleaseOrder(), c.released);
}

INSTANTIATE_TEST_SUITE_P(
    Startup, StartupFails,
    ::testing::Values(
        // The platform says why the window could not be had; the game
        // says nothing more.
        StartupFailure{"no_window",
                       [](const std::filesystem::path&) {
                           platform::ActiveFaults().failCreateWindow = true;
                       },
                       0, "",
                       [](const std::filesystem::path&) {
                           return std::string(
                               "glomper: window: cannot be created: the system has none to give\n");
                       }},
        StartupFailure{"no_display",
                       [](const std::filesystem::path&) {
                           platform::ActiveFaults().failDirectDrawCreate = true;
                       },
                       0, "", Says("display: no DirectDraw object could be made")},
        StartupFailure{"mode_refused",
                       [](const std::filesystem::path&) {
                           platform::ActiveFaults().refuseDisplayMode = true;
                       },
                       0, "display", Says("display: no 800 x 600 mode with 8 bits per pixel")},
        StartupFailure{"no_primary_surface",
                       [](const std::filesystem::path&) {
                           platform::ActiveFaults().failCreateSurfaceNumber = 1;
                       },
                       0, "display", Says("display: the primary surface could not be made")},
        StartupFailure{"no_background_surface",
                       [](const std::filesystem::path&) {
                           platform::ActiveFaults().failCreateSurfaceNumber = 2;
                       },
                       2, "back,primary,display", Says("display: the background surface could not be made")},
        StartupFailure{"no_back_palette",
                       [](const std::filesystem::path&) {
                           platform::ActiveFaults().failCreatePaletteNumber = 2;
                       },
                       1, kBeforeAnimations, Says("display: the back buffer's palette could not be made")},
        StartupFailure{"no_lvl1_bmp", [](const auto& f) { Remove(f / "lvl1.bmp"); }, 2, kBeforeAnimations,
                       Says("lvl1.bmp: not found")},
        StartupFailure{"short_lvl1_bmp", [](const auto& f) { Cut(f / "lvl1.bmp", 2000); }, 2, kBeforeAnimations,
                       Says("lvl1.bmp: ends within row 2 of its pixels")},
        StartupFailure{"no_sprites_bmp", [](const auto& f) { Remove(f / "sprites.bmp"); }, 2, kBeforeAnimations,
                       Says("sprites.bmp: not found")},
        StartupFailure{"sprites_bmp_not_a_bmp",
                       [](const auto& f) { Replace(f / "sprites.bmp", std::string(4000, 'x')); },
                       2, kBeforeAnimations,
                       Says("sprites.bmp: is no BMP file (it does not begin with \"BM\")")},
        StartupFailure{"no_sprites_dat", [](const auto& f) { Remove(f / "sprites.dat"); }, 2, kWholeDisplayReleased,
                       Says("sprites.dat: not found")},
        StartupFailure{"short_sprites_dat", [](const auto& f) { Cut(f / "sprites.dat", 100); }, 2,
                       kWholeDisplayReleased, EndsEarly("sprites.dat", "")},
        StartupFailure{"no_maze_dat", [](const auto& f) { Remove(f / "maze.dat"); }, 2, kWholeDisplayReleased,
                       Says("maze.dat: not found")},
        StartupFailure{"maze_dat_not_numbers",
                       [](const auto& f) { Replace(f / "maze.dat", "30 100 100 x"); }, 2, kWholeDisplayReleased,
                       Says("maze.dat: value 4, \"x\", is not a whole number")},
        StartupFailure{"maze_dat_link_off_its_column",
                       [](const auto& f) {
                           Replace(f / "maze.dat", "2  0 16 0  1 0 0\n1 -1 -1 -1  -1 -1 -1 -1\n");
                       },
                       2, kWholeDisplayReleased,
                       Says("maze.dat: node 0 links up to node 1, which is not on its column")},
        StartupFailure{"no_objects_dat", [](const auto& f) { Remove(f / "objects.dat"); }, 2,
                       kWholeDisplayReleased, Says("objects.dat: not found")},
        StartupFailure{"short_objects_dat", [](const auto& f) { Cut(f / "objects.dat", 40); }, 2,
                       kWholeDisplayReleased, EndsEarly("objects.dat", " of its 86")},
        StartupFailure{"objects_dat_player_past_the_bounds",
                       [](const auto& f) {
                           std::vector<std::string> words = Words(f / "objects.dat");
                           words[1] = "10001";
                           std::string text;
                           for (const std::string& word : words) {
                               text += word + " ";
                           }
                           Replace(f / "objects.dat", text);
                       },
                       2, kWholeDisplayReleased,
                       [](const std::filesystem::path& f) {
                           return "glomper: objects.dat: the player stands at (10001, " +
                                  Words(f / "objects.dat")[2] + "), outside -10,000 to 10,000\n";
                       }},
        StartupFailure{"no_dots_dat", [](const auto& f) { Remove(f / "dots.dat"); }, 2, kWholeDisplayReleased,
                       Says("dots.dat: not found")},
        StartupFailure{"dots_dat_not_numbers",
                       [](const auto& f) { Replace(f / "dots.dat", "1 2 300 x"); }, 2, kWholeDisplayReleased,
                       Says("dots.dat: value 4, \"x\", is not a whole number")},
        StartupFailure{"dots_dat_too_many_dots",
                       [](const auto& f) { Replace(f / "dots.dat", "1 1 50 0 1000000 0"); }, 2,
                       kWholeDisplayReleased, Says("dots.dat: more than 10,000 dots")},
        // A huge count of groups, then empty groups: start-up is not held
        // up by however many of them the file goes on to hold.
        StartupFailure{"dots_dat_past_the_byte_bound",
                       [](const auto& f) {
                           std::string text = "2147483647";
                           while (text.size() <= kMaxDataFileBytes) {
                               text += " 0 0";
                           }
                           Replace(f / "dots.dat", text);
                       },
                       2, kWholeDisplayReleased, Says("dots.dat: more than 4 MiB before its last value")}),
    [](const ::testing::TestParamInfo<StartupFailure>& info) {
        return std::string(info.param.name);
    });

// A start that goes well writes nothing.
TEST(StartupLine, ANormalStartWritesNothing) {
    const std::filesystem::path data = GeneratedDataFolder();
    testing_support::TempFolder folder;
    CopyFolder(data, folder.Path());
    headless::Reset();
    headless::SetRunLimit(headless::kClockStart + 10000, 2);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(headless::FlipCount(), 2);
}

class Shutdown : public FixtureSession {};

struct EndCase {
    const char* name;
    std::function<void()> schedule;
    int flips;  // presented before the end
};

void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.name;
}

class Ending : public Shutdown, public ::testing::WithParamInterface<EndCase> {};

void Close(Moment when) {
    headless::Schedule(backend::EventKind::Close, when);
}

// The menu's Q and the close button on any screen end the program with
// exit code 0. A close during a sequence waits for the sequence's end.
TEST_P(Ending, EndsWithExitCodeZeroAndGivesTheDisplayBack) {
    const EndCase& c = GetParam();
    c.schedule();
    bool hiddenPointer = true;
    bool titled = true;
    recorder->OnEachFlip([&](const headless::Frame&, const FlipRecord& record) {
        hiddenPointer = hiddenPointer && !record.pointerVisible;
        titled = titled && headless::WindowTitle() == "Glomper" && headless::Fullscreen();
    });
    LimitRun(1000);
    LevelFixture level;
    level.chasers[0] = {400, 300, 15};
    EXPECT_EQ(Run(level), 0);
    EXPECT_EQ(FlipCount(), c.flips);
    EXPECT_TRUE(hiddenPointer);
    EXPECT_TRUE(titled);
    ExpectEverythingGivenBack(2);
    EXPECT_EQ(ReleaseOrder(), kWholeDisplayReleased);
}

// The window the program asks for: a top-most pop-up at the screen's top
// left as large as the screen was before the mode changed (the headless
// desktop is 1920 x 1080), of a class that redraws on any change of size
// and has the standard arrow and application icon.
class MainWindow : public FixtureSession {};

TEST_F(MainWindow, CoversTheScreenAsAskedFor) {
    LimitRun(1);
    EXPECT_EQ(Run(), 0);
    const platform::WindowRequest& asked = platform::LastWindowRequest();
    EXPECT_EQ(asked.exStyle, WS_EX_TOPMOST);
    EXPECT_EQ(asked.style, WS_POPUP);
    EXPECT_EQ(asked.x, 0);
    EXPECT_EQ(asked.y, 0);
    EXPECT_EQ(asked.width, 1920);
    EXPECT_EQ(asked.height, 1080);
    EXPECT_EQ(asked.classStyle, CS_HREDRAW | CS_VREDRAW);
    EXPECT_EQ(asked.classCursor, LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_EQ(asked.classIcon, LoadIconA(nullptr, IDI_APPLICATION));
}

INSTANTIATE_TEST_SUITE_P(
    Shutdown, Ending,
    ::testing::Values(
        EndCase{"quit_on_the_menu",
                [] {
                    ScheduleMenu();
                    headless::ScheduleKey(kKeyQuit, Moment::BeforeFlip(4));
                },
                3},
        EndCase{"close_on_the_logo", [] { Close(AtMs(3000)); }, 1},
        EndCase{"close_in_play",
                [] {
                    ScheduleNewGame();
                    Close(Moment::BeforeFlip(40));
                },
                39},
        EndCase{"close_during_get_ready_after_it",
                [] {
                    ScheduleNewGame();
                    Close(Moment::BeforeFlip(kFirstGetReadyFlip + 3));
                },
                kFirstPlayFlip},
        // Caught at the frame of flip 105; the sequence's four frames follow.
        EndCase{"close_during_caught_after_it",
                [] {
                    ScheduleNewGame();
                    headless::ScheduleKey(VK_RIGHT, Moment::BeforeFlip(17));
                    Close(Moment::BeforeFlip(107));
                },
                109}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

class FocusAndLoss : public FixtureSession {};

// Away, the loop only waits: no step runs and nothing is flipped. Back,
// the first step repairs the display, and play goes on with the frame it
// would have drawn anyway.
TEST_F(FocusAndLoss, PlayStopsWhileAwayAndComesBackWhole) {
    ScheduleNewGame();
    recorder->OnEachFlip([&](const headless::Frame& frame, const FlipRecord& record) {
        if (frame.number == 29) {
            headless::Schedule(backend::EventKind::FocusLost, Moment::BeforeFlip(30));
            headless::Schedule(backend::EventKind::FocusGained, AtMs(record.time + 5000));
        }
    });
    recorder->Keep(29);
    recorder->Keep(30);
    LimitRun(31);
    EXPECT_EQ(Run(), 0);
    ASSERT_GE(FlipCount(), 30);
    EXPECT_GE(At(30).time - At(29).time, 5000u);
    EXPECT_EQ(At(30).screen, ScreenPlay);
    EXPECT_TRUE(SamePixels(FrameAt(30), FrameAt(29), "after_focus_back"));
    EXPECT_TRUE(SameColours(FrameAt(30).palette, FixtureBackground().palette));
}

struct LossCase {
    const char* name;
    backend::EventKind loss;
    int keysBefore;          // the loss comes on the logo, or on the menu
};

void PrintTo(const LossCase& c, std::ostream* out) {
    *out << c.name;
}

class PictureLoss : public FocusAndLoss, public ::testing::WithParamInterface<LossCase> {};

// On a picture screen the first step after a loss puts the picture back in
// its own colours.
TEST_P(PictureLoss, BringsThePictureBack) {
    const LossCase& c = GetParam();
    const int shown = c.keysBefore + 1;
    ScheduleSpaces(c.keysBefore);
    headless::Schedule(c.loss, AtMs(1000 * shown));
    if (c.loss == backend::EventKind::FocusLost) {
        headless::Schedule(backend::EventKind::FocusGained, AtMs(1000 * shown + 2000));
    }
    recorder->Keep(shown + 1);
    LimitRun(shown + 1);
    EXPECT_EQ(Run(), 0);
    ASSERT_GE(FlipCount(), shown + 1);
    const char* picture = c.keysBefore == 0 ? "logo.bmp" : "menu.bmp";
    EXPECT_TRUE(Shows(shown + 1, picture));
    EXPECT_EQ(At(shown + 1).screen, c.keysBefore == 0 ? ScreenLogo : ScreenMenu);
}

INSTANTIATE_TEST_SUITE_P(
    Loss, PictureLoss,
    ::testing::Values(LossCase{"surfaces_lost_on_the_logo", backend::EventKind::SurfacesLost, 0},
                      LossCase{"focus_lost_on_the_menu", backend::EventKind::FocusLost, 2}),
    [](const ::testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });

// The clock runs on while away: the logo's timeout that passed meanwhile
// takes effect at the first pass after the return, once the picture is back.
TEST_F(FocusAndLoss, TimeoutPassedWhileAwayActsOnReturn) {
    headless::Schedule(backend::EventKind::FocusLost, AtMs(1000));
    headless::Schedule(backend::EventKind::FocusGained, AtMs(9000));
    recorder->Keep(2);
    recorder->Keep(3);
    LimitRun(3);
    EXPECT_EQ(Run(), 0);
    ASSERT_GE(FlipCount(), 3);
    EXPECT_TRUE(Shows(2, "logo.bmp"));
    EXPECT_TRUE(Shows(3, "title.bmp"));
    EXPECT_GE(At(2).time, 9000u);
    EXPECT_LE(At(3).time, 9000u + 250 + 2 * 17);
}

struct MissingPictureCase {
    const char* name;
    const char* missing;
    const char* firstShown;   // flip 1
    int firstScreen;
    std::uint32_t firstAt;    // at the earliest
    const char* secondShown;  // flip 2
    std::uint32_t secondAt;
};

void PrintTo(const MissingPictureCase& c, std::ostream* out) {
    *out << c.name;
}

class MissingPicture : public FixtureSession,
                       public ::testing::WithParamInterface<MissingPictureCase> {};

// A picture that cannot be loaded leaves the screen as it was, and the
// screens move on as usual.
TEST_P(MissingPicture, LeavesTheScreenAsItWas) {
    const MissingPictureCase& c = GetParam();
    LevelFixture level;
    level.missingPictures = {c.missing};
    recorder->Keep(1);
    recorder->Keep(2);
    LimitRun(2);
    EXPECT_EQ(Run(level), 0);
    ASSERT_GE(FlipCount(), 2);
    EXPECT_TRUE(Shows(1, c.firstShown));
    EXPECT_EQ(At(1).screen, c.firstScreen);
    EXPECT_GE(At(1).time, c.firstAt);
    EXPECT_TRUE(Shows(2, c.secondShown));
    EXPECT_GE(At(2).time, c.secondAt);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, MissingPicture,
    ::testing::Values(MissingPictureCase{"no_logo", "logo.bmp", "title.bmp", ScreenTitle,
                                         kLogoTimeoutMs, "menu.bmp",
                                         kLogoTimeoutMs + kTitleTimeoutMs},
                      MissingPictureCase{"no_title", "title.bmp", "logo.bmp", ScreenLogo, 0,
                                         "menu.bmp", kLogoTimeoutMs + kTitleTimeoutMs}),
    [](const ::testing::TestParamInfo<MissingPictureCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
}  // namespace shell_testing

namespace shell_testing {
namespace {

// The whole way on the files the build generates: the pictures in their
// own colours, the get-ready sequence, play in the level's colours, the
// menu again after Esc, and Q.
TEST(ShippedData, PlaysFromTheLogoIntoPlayAndQuits) {
    const std::filesystem::path data = GeneratedDataFolder();
    Picture logo;
    Picture menu;
    Picture level;
    ASSERT_TRUE(ReadBmp((data / "logo.bmp").string(), logo)) << data;
    ASSERT_TRUE(ReadBmp((data / "menu.bmp").string(), menu));
    ASSERT_TRUE(ReadBmp((data / "lvl1.bmp").string(), level));
    std::filesystem::current_path(data);
    headless::Reset();
    Recorder recorder;
    recorder.Keep(1);
    recorder.Keep(3);
    recorder.Keep(kFirstPlayFlip + 100);
    recorder.Keep(kFirstPlayFlip + 202);
    ScheduleNewGame();
    headless::ScheduleKey(VK_LEFT, Moment::BeforeFlip(kFirstPlayFlip + 20));
    headless::ScheduleKey(VK_ESCAPE, Moment::BeforeFlip(kFirstPlayFlip + 201));
    headless::ScheduleKey(kKeyQuit, Moment::BeforeFlip(kFirstPlayFlip + 203));
    headless::SetRunLimit(headless::kClockStart + 120000, 1000);

    EXPECT_EQ(RunProgram(), 0);
    ASSERT_EQ(static_cast<int>(recorder.Flips().size()), kFirstPlayFlip + 202);
    EXPECT_TRUE(ShowsPicture(recorder.Frame(1), logo));
    EXPECT_TRUE(ShowsPicture(recorder.Frame(3), menu));
    EXPECT_EQ(recorder.At(kFirstGetReadyFlip).screen, ScreenGetReady);
    EXPECT_EQ(recorder.At(kFirstPlayFlip).screen, ScreenPlay);
    const headless::Frame& play = recorder.Frame(kFirstPlayFlip + 100);
    EXPECT_TRUE(SameColours(play.palette, level.palette));
    EXPECT_NE(recorder.At(kFirstPlayFlip + 100).playerX, recorder.At(kFirstPlayFlip).playerX);
    EXPECT_TRUE(ShowsPicture(recorder.Frame(kFirstPlayFlip + 202), menu));
    ExpectEverythingGivenBack(2);
}

}  // namespace
}  // namespace shell_testing
