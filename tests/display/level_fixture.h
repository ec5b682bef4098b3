#pragma once

// A tiny level for the display's tests: "lvl1.bmp" (800 x 600), a small
// "sprites.bmp" and a "sprites.dat" that places every frame of the sixteen
// sets at its own spot of the sheet, so that each filled frame can be told
// from every other.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/game_types.h"
#include "display/animation.h"
#include "display/bitmap.h"
#include "display_test_support.h"
#include "temp_folder.h"
#include "world/game_world.h"

namespace display_testing {

constexpr int kSheetWidth = 240;
constexpr int kSheetHeight = 120;
// No sheet pixel has this index, so a frame holding it was never filled.
constexpr std::uint8_t kUnfilled = 0xFE;

// Frames per animation and animations per set, as the world builds them.
constexpr int kFramesInSet[kAnimSetCount] = {4, 2, 2, 2, 2, 2, 1, 4, 2, 2, 1, 1, 1, 3, 1, 1};

inline int AnimationsInSet(int set) {
    return set < kDirectionalAnimSetCount ? 4 : 1;
}

inline int FrameWidthOfSet(int set) {
    return set >= AnimSetBanner0 ? kBannerWidth : kSpriteSize;
}

// One pair of "sprites.dat": the sheet's rectangle for one frame.
struct FramePlace {
    int set, animation, frame;
    int x, y;
};

// The values of "sprites.dat" in file order, with the places they give.
struct SpriteFile {
    std::vector<std::string> values;
    std::vector<FramePlace> places;

    std::string Text() const {
        std::string text;
        for (std::size_t i = 0; i < values.size(); ++i) {
            text += values[i] + ((i + 1) % 10 == 0 ? "\n" : " ");
        }
        return text;
    }
};

// The n-th pair of the file (from 0) lies at its own spot, inside the sheet
// for the banners' width too.
inline FramePlace PlaceOfPair(int n) {
    return {0, 0, 0, (n * 13) % (kSheetWidth - kBannerWidth), (n * 7) % (kSheetHeight - 24)};
}

// A complete file; `counts` gives the count of sets 0 to 9 (a full set by
// default).
inline SpriteFile MakeSpriteFile(std::vector<int> counts = {}) {
    if (counts.empty()) {
        counts.assign(kFramesInSet, kFramesInSet + AnimSetPowerPill);
    }
    SpriteFile file;
    int pair = 0;
    auto addPair = [&](int set, int animation, int frame) {
        FramePlace place = PlaceOfPair(pair++);
        place.set = set;
        place.animation = animation;
        place.frame = frame;
        file.values.push_back(std::to_string(place.x));
        file.values.push_back(std::to_string(place.y));
        file.places.push_back(place);
    };
    for (int set = 0; set < kAnimSetCount; ++set) {
        if (set >= AnimSetPowerPill) {
            addPair(set, 0, 0);
            continue;
        }
        file.values.push_back(std::to_string(counts[set]));
        for (int animation = 0; animation < AnimationsInSet(set); ++animation) {
            for (int frame = 0; frame < counts[set]; ++frame) {
                addPair(set, animation, frame);
            }
        }
    }
    return file;
}

inline Pixels LevelPicture() {
    return Pattern(kDisplayWidth, kDisplayHeight, 3);
}

inline std::vector<PALETTEENTRY> LevelColours() {
    return Colours(1);
}

inline Pixels SheetPicture() {
    return Pattern(kSheetWidth, kSheetHeight, 11);
}

inline void WriteLevelPicture() {
    WritePicture("lvl1.bmp", kDisplayWidth, kDisplayHeight, LevelPicture(), LevelColours());
}

// The sheet has colours of its own, which must never reach the screen.
inline void WriteSpriteSheet() {
    WritePicture("sprites.bmp", kSheetWidth, kSheetHeight, SheetPicture(), Colours(99));
}

inline void WriteLevelFiles(const testing_support::TempFolder& folder) {
    WriteLevelPicture();
    WriteSpriteSheet();
    folder.WriteText("sprites.dat", MakeSpriteFile().Text());
}

inline Animation* AnimationOf(int set, int animation) {
    return g_World.GetAnimationSets()[set][animation];
}

inline Pixels FramePixels(int set, int animation, int frame) {
    return ReadSurface(AnimationOf(set, animation)->GetFrameSurface(frame));
}

// What a frame filled from the sheet's rectangle at (x, y) holds.
inline Pixels SheetRectangle(int set, int x, int y) {
    return Crop(SheetPicture(), kSheetWidth, x, y, FrameWidthOfSet(set), kSpriteSize);
}

inline bool IsUnfilled(const Pixels& frame) {
    for (std::uint8_t index : frame) {
        if (index != kUnfilled) {
            return false;
        }
    }
    return true;
}

// Marks every frame of the world's sets as not yet filled.
inline void MarkEveryFrameUnfilled() {
    for (const AnimationSet& set : g_World.GetAnimationSets()) {
        for (Animation* animation : set) {
            for (int frame = 0; frame < animation->GetFrameCount(); ++frame) {
                if (IDirectDrawSurface* surface = animation->GetFrameSurface(frame)) {
                    FillSurfaceMemory(surface, kUnfilled);
                }
            }
        }
    }
}

// Every place of the file shows its rectangle of the sheet.
inline void ExpectFramesFilled(const std::vector<FramePlace>& places) {
    for (const FramePlace& place : places) {
        SCOPED_TRACE(testing::Message() << "set " << place.set << ", animation "
                                        << place.animation << ", frame " << place.frame);
        EXPECT_EQ(FramePixels(place.set, place.animation, place.frame),
                  SheetRectangle(place.set, place.x, place.y));
    }
}

// The world's own list of sets, for a test that must put a hole in it.
struct WorldSets : GameWorld {
    static std::vector<AnimationSet>& Of(GameWorld& world) {
        return world.*(&WorldSets::animationSets);
    }
};

// The display taken, the sheet loaded and the sets built, as at start-up
// just before the frames are filled; `beforeBuilding` may set faults for
// the frame surfaces.
inline void PrepareSpriteFrames(const std::function<void()>& beforeBuilding = [] {}) {
    StartDisplay();
    beforeBuilding();
    WriteSpriteSheet();
    ASSERT_EQ(g_SpriteSheet.Load("sprites.bmp"), 1);
    g_World.BuildAnimationSets();
    MarkEveryFrameUnfilled();
}

}  // namespace display_testing
