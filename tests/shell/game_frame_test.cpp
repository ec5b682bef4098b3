// One frame of play, drawn by UpdateAndDrawGame and flipped, compared with
// the picture that the fixture level makes it: the background, then dots,
// pills, banners (on get-ready only), life icons, chasers and the player,
// then the score.

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/game_types.h"
#include "display/display_setup.h"
#include "display/presentation.h"
#include "level_fixture.h"
#include "picture_match.h"
#include "platform/headless/headless_control.h"
#include "platform/test_hooks.h"
#include "shell/game_frame.h"
#include "temp_folder.h"
#include "world/actor.h"
#include "world/game_world.h"
#include "world_setup.h"

namespace shell_testing {
namespace {

// The score as DrawTextA puts it into kScoreRect of a surface holding
// `picture`: what the frame must show there, whatever the font.
Picture WithScore(const Picture& picture, const char* text) {
    Picture result = picture;
    DDSURFACEDESC desc{};
    desc.dwSize = kSurfaceDescSize;
    desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    desc.dwWidth = static_cast<DWORD>(picture.width);
    desc.dwHeight = static_cast<DWORD>(picture.height);
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    IDirectDrawSurface* surface = nullptr;
    if (g_DirectDraw->CreateSurface(&desc, &surface, nullptr) < 0) {
        ADD_FAILURE() << "no surface for the score";
        return result;
    }
    DDSURFACEDESC lock{};
    lock.dwSize = kSurfaceDescSize;
    if (surface->Lock(nullptr, &lock, DDLOCK_WAIT, nullptr) >= 0) {
        for (int y = 0; y < picture.height; ++y) {
            std::memcpy(static_cast<std::uint8_t*>(lock.lpSurface) + y * lock.lPitch,
                        &picture.pixels[static_cast<std::size_t>(y) * picture.width],
                        static_cast<std::size_t>(picture.width));
        }
        surface->Unlock(nullptr);
    }
    HDC dc = nullptr;
    if (surface->GetDC(&dc) >= 0) {
        RECT rect = kScoreRect;
        DrawTextA(dc, text, -1, &rect, DT_RIGHT | DT_SINGLELINE);
        surface->ReleaseDC(dc);
    }
    if (surface->Lock(nullptr, &lock, DDLOCK_WAIT, nullptr) >= 0) {
        for (int y = 0; y < picture.height; ++y) {
            std::memcpy(&result.pixels[static_cast<std::size_t>(y) * picture.width],
                        static_cast<std::uint8_t*>(lock.lpSurface) + y * lock.lPitch,
                        static_cast<std::size_t>(picture.width));
        }
        surface->Unlock(nullptr);
    }
    surface->Release();
    return result;
}

bool IsTextPixel(std::uint8_t index) {
    return index == 0 || index == 255;  // the level's black and white
}

class GameFrame : public ::testing::Test {
protected:
    // The dots are the fixture's, with one more under the player's feet.
    void Start(LevelFixture level = {}) {
        headless::Reset();
        this->level = level;
        level.Write(folder);
        game = std::make_unique<StartedGame>();
        ASSERT_TRUE(game->Ready());
    }

    // The fixture's level as the frame must draw it, before the score.
    Picture Expected(const std::vector<int>& eatenDots, const bool banners[3],
                     int lifeIcons = 3) const {
        Picture picture = FixtureBackground();
        for (std::size_t i = 0; i < level.dots.size(); ++i) {
            if (std::find(eatenDots.begin(), eatenDots.end(), static_cast<int>(i)) ==
                eatenDots.end()) {
                DrawCell(picture, CellDot, level.dots[i].x, level.dots[i].y);
            }
        }
        for (const Place& pill : level.pills) {
            DrawCell(picture, CellPowerPill, pill.x, pill.y);
        }
        for (int i = 0; i < 3; ++i) {
            if (banners[i]) {
                DrawBanner(picture, i, level.banner.x, level.banner.y);
            }
        }
        // Icons 0 up to the number shown: the world hides them from the top.
        for (int i = 0; i < lifeIcons; ++i) {
            DrawCell(picture, CellLifeIcon, level.lifeIcons[i].x, level.lifeIcons[i].y);
        }
        for (int i = kLastChaserIndex; i >= kFirstChaserIndex; --i) {
            Actor* chaser = g_World.GetActor(i);
            DrawCell(picture, CellChaser1 + i - 1, chaser->GetX(), chaser->GetY());
        }
        DrawCell(picture, CellPlayer, level.player.x, level.player.y);
        return picture;
    }

    static Picture DrawAndFlip() {
        UpdateAndDrawGame();
        FlipScreen();
        return FromFrame(headless::LastFrame());
    }

    testing_support::TempFolder folder;
    LevelFixture level;
    std::unique_ptr<StartedGame> game;
};

// The player stands at (300, 300) with chaser 1 16 pixels to its right,
// close enough to overlap its sprite but out of reach; a dot lies under
// chaser 1's sprite.
LevelFixture OverlappingLevel(bool dotUnderPlayer) {
    LevelFixture level;
    level.chasers[0] = {316, 300, 5};
    level.dots = {{332, 300}, {200, 500}, {216, 500}};
    if (dotUnderPlayer) {
        level.dots.push_back({300, 300});
    }
    return level;
}

struct FrameCase {
    const char* name;
    int screen;
    bool dotUnderPlayer;
    bool catchPlayer;       // chaser 2 within reach in ModeChase
    bool bannersDrawn;      // the active banners are expected in the picture
    int screenAfter;
    const char* score;
};

void PrintTo(const FrameCase& c, std::ostream* out) {
    *out << c.name;
}

class GameFramePicture : public GameFrame, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(GameFramePicture, DrawsTheLevelInLayersWithTheScore) {
    const FrameCase& c = GetParam();
    Start(OverlappingLevel(c.dotUnderPlayer));
    // Banners 0 and 2 shown: only a get-ready frame may draw them.
    g_World.GetBanner(0)->SetActive(true);
    g_World.GetBanner(2)->SetActive(true);
    if (c.catchPlayer) {
        g_World.GetActor(2)->SetPosition(306, 300);
    }
    g_ScreenState = c.screen;

    const Picture frame = DrawAndFlip();

    EXPECT_EQ(g_ScreenState, c.screenAfter);
    const bool banners[3] = {c.bannersDrawn, false, c.bannersDrawn};
    std::vector<int> eaten;
    if (c.dotUnderPlayer) {
        eaten.push_back(3);  // eaten by this very frame's collisions
    }
    EXPECT_TRUE(SamePixels(frame, WithScore(Expected(eaten, banners), c.score), c.name));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, GameFramePicture,
    ::testing::Values(
        FrameCase{"play", ScreenPlay, false, false, false, ScreenPlay, "-100"},
        FrameCase{"play_eating_a_dot", ScreenPlay, true, false, false, ScreenPlay, "0"},
        FrameCase{"get_ready", ScreenGetReady, false, false, true, ScreenGetReady, "-100"},
        FrameCase{"get_ready_caught", ScreenGetReady, false, true, false, ScreenCaught, "-100"},
        FrameCase{"caught", ScreenCaught, true, false, false, ScreenCaught, "0"}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST_F(GameFrame, WorldWithoutDotsStillDrawsEverythingElse) {
    LevelFixture level;
    level.dots.clear();
    Start(level);
    g_ScreenState = ScreenPlay;
    const bool noBanners[3] = {false, false, false};
    EXPECT_TRUE(SamePixels(DrawAndFlip(), WithScore(Expected({}, noBanners), "-100"), "no_dots"));
}

struct ScoreCase {
    const char* name;
    int score;
    bool fits;  // narrower than the rectangle
};

void PrintTo(const ScoreCase& c, std::ostream* out) {
    *out << c.name;
}

class ScoreText : public GameFrame, public ::testing::WithParamInterface<ScoreCase> {};

// Right-aligned on one line at the top of the rectangle, and never a pixel
// outside it: a score too wide for it loses its left end.
TEST_P(ScoreText, IsRightAlignedAndClippedToItsRectangle) {
    const ScoreCase& c = GetParam();
    Start(OverlappingLevel(false));
    g_ScreenState = ScreenPlay;
    WorldScore() = c.score;
    const Picture frame = DrawAndFlip();

    const bool noBanners[3] = {false, false, false};
    const Picture without = Expected({}, noBanners);
    const std::string text = std::to_string(c.score);
    EXPECT_TRUE(SamePixels(frame, WithScore(without, text.c_str()), c.name));

    const RECT r = kScoreRect;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
            if (!inside && frame.At(x, y) != without.At(x, y)) {
                ADD_FAILURE() << "the score reaches (" << x << ", " << y << ")";
                return;
            }
        }
    }
    auto columnHasText = [&](int x) {
        for (int y = r.top; y < r.bottom; ++y) {
            if (IsTextPixel(frame.At(x, y))) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(columnHasText(r.right - 1)) << "the text ends at the rectangle's right edge";
    EXPECT_TRUE(IsTextPixel(frame.At(r.right - 1, r.top))) << "the text stands at the top";
    EXPECT_EQ(columnHasText(r.left), !c.fits);
}

INSTANTIATE_TEST_SUITE_P(Values, ScoreText,
                         ::testing::Values(ScoreCase{"minus_hundred", -100, true},
                                           ScoreCase{"widest", INT_MIN, false},
                                           ScoreCase{"eight_digits", 12345678, false}),
                         [](const ::testing::TestParamInfo<ScoreCase>& info) {
                             return std::string(info.param.name);
                         });

// Without the back buffer's device context the score is neither printed
// nor asked for, so a due extra life waits for the next frame that prints.
TEST_F(GameFrame, FrameWithoutDeviceContextPrintsNoScoreAndAwardsNoLife) {
    Start(OverlappingLevel(false));
    g_ScreenState = ScreenPlay;
    g_World.ResetLives();  // a new game's lives: icon 2 hidden
    WorldExtraLifeProgress() = kExtraLifePoints;
    const bool noBanners[3] = {false, false, false};

    platform::ActiveFaults().failGetDC = true;
    EXPECT_TRUE(SamePixels(DrawAndFlip(), Expected({}, noBanners, 2), "without_dc"));
    EXPECT_EQ(g_World.GetLives(), kNewGameLives);
    EXPECT_FALSE(g_World.GetLifeIcon(2)->IsActive());

    platform::ActiveFaults().failGetDC = false;
    const Picture awarding = DrawAndFlip();
    EXPECT_EQ(g_World.GetLives(), kNewGameLives + 1);
    EXPECT_EQ(WorldExtraLifeProgress(), 0);
    EXPECT_TRUE(g_World.GetLifeIcon(2)->IsActive());
    // The icons were drawn before the award: the new one shows from the
    // frame after.
    EXPECT_TRUE(SamePixels(awarding, WithScore(Expected({}, noBanners, 2), "-100"), "awarding"));
    EXPECT_TRUE(SamePixels(DrawAndFlip(), WithScore(Expected({}, noBanners, 3), "-100"), "after"));
}

}  // namespace
}  // namespace shell_testing
