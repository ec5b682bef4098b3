// The generated pictures and "sprites.dat", loaded by the game's own BMP
// reader: one palette for all nine, a level whose corridors leave every
// moving sprite on bare floor, and sprite frames that all lie in the sheet.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "data_folder.h"
#include "display/animation.h"
#include "display/display_setup.h"
#include "display/level_graphics.h"
#include "platform/headless/headless_control.h"
#include "platform/windows_api.h"
#include "world/game_world.h"

namespace {

using data_testing::PictureFile;

const std::array<const char*, 9> kPictures{"lvl1.bmp",  "sprites.bmp", "logo.bmp", "title.bmp", "menu.bmp",
                                           "controls.bmp", "about.bmp", "win.bmp", "lose.bmp"};

std::unique_ptr<PictureFile> Load(const char* name) {
    auto picture = std::make_unique<PictureFile>();
    EXPECT_EQ(picture->Load(name), 1) << name;
    return picture;
}

bool SameColour(const RGBQUAD& a, const RGBQUAD& b) {
    return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue;
}

TEST(PictureData, AllNineShareOnePaletteWithBlackAndWhite) {
    data_testing::InDataFolder folder;
    const std::unique_ptr<PictureFile> level = Load("lvl1.bmp");
    bool black = false;
    bool white = false;
    for (int i = 0; i < 256; ++i) {
        const RGBQUAD& c = level->Colour(i);
        black = black || (c.rgbRed == 0 && c.rgbGreen == 0 && c.rgbBlue == 0);
        white = white || (c.rgbRed == 255 && c.rgbGreen == 255 && c.rgbBlue == 255);
    }
    EXPECT_TRUE(black);
    EXPECT_TRUE(white);
    for (const char* name : kPictures) {
        const std::unique_ptr<PictureFile> picture = Load(name);
        if (std::strcmp(name, "sprites.bmp") != 0) {
            EXPECT_EQ(picture->GetWidth(), data_testing::kScreenWidth) << name;
            EXPECT_EQ(picture->GetHeight(), data_testing::kScreenHeight) << name;
        }
        for (int i = 0; i < 256; ++i) {
            EXPECT_TRUE(SameColour(picture->Colour(i), level->Colour(i))) << name << ", colour " << i;
        }
    }
}

// A moving sprite covers the 24 x 24 square above its point all along its
// way: the level must show bare floor there, never a wall, except for the
// door across the way down into the pen.
TEST(PictureData, SpritesMoveOverBareFloorOnly) {
    data_testing::InDataFolder folder;
    ASSERT_TRUE(LoadMaze());
    const std::vector<MazeNode*> nodes = data_testing::LoadedNodes();
    const std::unique_ptr<PictureFile> level = Load("lvl1.bmp");
    ASSERT_EQ(level->GetWidth(), data_testing::kScreenWidth);
    MazeNode* door = nodes[kDoorNodeIndex];
    const std::uint8_t floor = level->At(door->GetX(), door->GetY() - data_testing::kSpriteSize / 2);
    for (MazeNode* node : nodes) {
        for (int d : {DirDown, DirRight}) {
            MazeNode* next = node->GetNeighbor(d);
            if (next == nullptr) {
                continue;
            }
            const bool doorway = node == door && d == DirDown;
            const std::uint8_t doorColour = doorway ? level->At(door->GetX(), (door->GetY() + next->GetY()) / 2 - 13) : floor;
            int walls = 0;
            for (int y = node->GetY() - data_testing::kSpriteSize; y < next->GetY(); ++y) {
                for (int x = node->GetX() - data_testing::kSpriteSize / 2; x < next->GetX() + data_testing::kSpriteSize / 2; ++x) {
                    ASSERT_GE(x, 0);
                    ASSERT_LT(x, data_testing::kScreenWidth);
                    ASSERT_GE(y, 0);
                    const std::uint8_t seen = level->At(x, y);
                    walls += (seen != floor && seen != doorColour) ? 1 : 0;
                }
            }
            EXPECT_EQ(walls, 0) << "between nodes " << data_testing::IndexOf(nodes, node) << " and "
                                << data_testing::IndexOf(nodes, next);
        }
    }
}

// The game prints the score flush right in the box from (144, 564) to
// (207, 579); the white reaches a few pixels beyond it on both sides, so
// that the last digit does not touch the white's edge.
TEST(PictureData, ScoreBoxIsWhiteForBlackDigits) {
    data_testing::InDataFolder folder;
    const std::unique_ptr<PictureFile> level = Load("lvl1.bmp");
    constexpr int kMargin = 3;
    for (int y = 564; y < 579; ++y) {
        for (int x = 144 - kMargin; x < 207 + kMargin; ++x) {
            const RGBQUAD& c = level->Colour(level->At(x, y));
            ASSERT_TRUE(c.rgbRed == 255 && c.rgbGreen == 255 && c.rgbBlue == 255) << "at (" << x << ", " << y << ")";
        }
    }
}

// "sprites.dat": for the sets with counts, the count and then the places
// of each animation's frames; for the others one place. Every frame must
// lie wholly inside the sheet and show something.
TEST(PictureData, SpriteFramesLieInsideTheSheet) {
    data_testing::InDataFolder folder;
    const data_testing::Integers file = data_testing::ReadIntegers("sprites.dat");
    ASSERT_TRUE(file.onlyIntegers);
    ASSERT_EQ(file.values.size(), 182u);
    const std::unique_ptr<PictureFile> sheet = Load("sprites.bmp");
    const std::array<int, 10> frameCounts{4, 2, 2, 2, 2, 2, 1, 4, 2, 2};
    std::size_t at = 0;
    auto frame = [&](int set, int width) {
        const int x = file.values[at++];
        const int y = file.values[at++];
        SCOPED_TRACE("set " + std::to_string(set) + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        ASSERT_GE(x, 0);
        ASSERT_GE(y, 0);
        ASSERT_LE(x + width, sheet->GetWidth());
        ASSERT_LE(y + data_testing::kSpriteSize, sheet->GetHeight());
        int shown = 0;
        for (int row = y; row < y + data_testing::kSpriteSize; ++row) {
            for (int column = x; column < x + width; ++column) {
                shown += sheet->At(column, row) != kTransparentIndex ? 1 : 0;
            }
        }
        EXPECT_GT(shown, 0) << "an empty frame";
    };
    for (int set = 0; set < kAnimSetCount; ++set) {
        if (set < AnimSetPowerPill) {
            const int count = file.values[at++];
            ASSERT_EQ(count, frameCounts[static_cast<std::size_t>(set)]) << "set " << set;
            const int animations = set < kDirectionalAnimSetCount ? 4 : 1;
            for (int k = 0; k < animations * count; ++k) {
                frame(set, data_testing::kSpriteSize);
            }
        } else {
            frame(set, set >= AnimSetBanner0 ? data_testing::kBannerWidth : data_testing::kSpriteSize);
        }
    }
    EXPECT_EQ(at, file.values.size());
}

LRESULT PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// The start-up path itself: the level into the display and every sprite
// frame filled from the sheet.
TEST(PictureData, LevelGraphicsLoadAsAtStartUp) {
    data_testing::InDataFolder folder;
    headless::Reset();
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = PlainWindowProc;
    windowClass.lpszClassName = "DataTest";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, "DataTest", "DataTest", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr,
                                  nullptr);
    ShowWindow(window, SW_SHOW);
    SetFocus(window);
    ASSERT_EQ(InitDirectDraw(window), 1);
    EXPECT_EQ(LoadLevelGraphics(), 1);
    EXPECT_EQ(LoadSpriteFrames(), 1);
    // As the window's end does: the animations go before the display.
    g_World.ReleaseAnimations();
}

}  // namespace
