#include "display/level_graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "level_fixture.h"
#include "not_a_file.h"

namespace {

using namespace display_testing;

class SpriteFramesTest : public testing::Test {
protected:
    void TearDown() override { g_World.ReleaseAnimations(); }

    testing_support::TempFolder folder;
};

TEST_F(SpriteFramesTest, ACompleteFileFillsEveryFrameItPlaces) {
    PrepareSpriteFrames();
    const SpriteFile file = MakeSpriteFile();
    ASSERT_EQ(file.values.size(), 182u);
    folder.WriteText("sprites.dat", file.Text());

    EXPECT_EQ(LoadSpriteFrames(), 1);
    ExpectFramesFilled(file.places);
    // The first banner has three frames but only its first is ever given.
    EXPECT_TRUE(IsUnfilled(FramePixels(AnimSetBanner0, 0, 1)));
    EXPECT_TRUE(IsUnfilled(FramePixels(AnimSetBanner0, 0, 2)));
}

TEST_F(SpriteFramesTest, OneCountServesTheFourDirectionsInTheirOrder) {
    PrepareSpriteFrames();
    folder.WriteText("sprites.dat", MakeSpriteFile().Text());
    ASSERT_EQ(PlaceOfPair(0).x, 0);
    ASSERT_EQ(PlaceOfPair(0).y, 0);

    ASSERT_EQ(LoadSpriteFrames(), 1);
    // The first pair, 0 0, is the sheet's top-left 24 x 24 pixels.
    EXPECT_EQ(FramePixels(AnimSetPlayer, DirUp, 0),
              Crop(SheetPicture(), kSheetWidth, 0, 0, 24, 24));
    // With four frames each, the fifth pair starts the down animation and
    // the thirteenth the right one.
    EXPECT_EQ(FramePixels(AnimSetPlayer, DirDown, 0),
              SheetRectangle(AnimSetPlayer, PlaceOfPair(4).x, PlaceOfPair(4).y));
    EXPECT_EQ(FramePixels(AnimSetPlayer, DirRight, 0),
              SheetRectangle(AnimSetPlayer, PlaceOfPair(12).x, PlaceOfPair(12).y));
}

class ShortCountTest : public SpriteFramesTest, public testing::WithParamInterface<int> {};

TEST_P(ShortCountTest, LeavesTheLaterFramesUnfilledAndReadsOnAsTheNextSet) {
    PrepareSpriteFrames();
    const int count = GetParam();
    std::vector<int> counts(kFramesInSet, kFramesInSet + AnimSetPowerPill);
    counts[AnimSetPlayer] = count;
    const SpriteFile file = MakeSpriteFile(counts);
    folder.WriteText("sprites.dat", file.Text());

    EXPECT_EQ(LoadSpriteFrames(), 1);
    ExpectFramesFilled(file.places);
    for (int direction = DirUp; direction <= DirRight; ++direction) {
        for (int frame = std::max(count, 0); frame < 4; ++frame) {
            EXPECT_TRUE(IsUnfilled(FramePixels(AnimSetPlayer, direction, frame)))
                << "direction " << direction << ", frame " << frame;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, ShortCountTest, testing::Values(2, 0, -1));

TEST_F(SpriteFramesTest, AFailedCopyEndsTheFillingButTheFileIsReadToItsEnd) {
    // The set-up makes surfaces 1 and 2; the player's up animation gets 3
    // to 6, so its third frame cannot be made and cannot be filled.
    PrepareSpriteFrames([] { platform::ActiveFaults().failCreateSurfaceNumber = 5; });
    const SpriteFile file = MakeSpriteFile();
    folder.WriteText("sprites.dat", file.Text());

    EXPECT_EQ(LoadSpriteFrames(), 0);
    ExpectFramesFilled({file.places[0], file.places[1]});
    for (std::size_t i = 3; i < file.places.size(); ++i) {
        const FramePlace& place = file.places[i];
        EXPECT_TRUE(IsUnfilled(FramePixels(place.set, place.animation, place.frame)))
            << "set " << place.set << ", animation " << place.animation << ", frame "
            << place.frame;
    }
}

struct Malformation {
    const char* name;
    std::function<void(SpriteFile&)> apply;
};

void PrintTo(const Malformation& step, std::ostream* out) {
    *out << step.name;
}

constexpr int kChaser1CountIndex = 1 + 4 * 4 * 2;

const Malformation kMalformations[] = {
    {"Empty", [](SpriteFile& f) { f.values.clear(); }},
    {"EndsInTheFirstSet", [](SpriteFile& f) { f.values.resize(10); }},
    {"EndsOneValueEarly", [](SpriteFile& f) { f.values.pop_back(); }},
    {"AWord", [](SpriteFile& f) { f.values[3] = "left"; }},
    {"AFraction", [](SpriteFile& f) { f.values[1] = "1.5"; }},
    {"TooLargeForAnInteger", [](SpriteFile& f) { f.values[1] = "99999999999"; }},
    // Read with the same integer reader as the other data files: a value
    // run together with anything else is no integer.
    {"LettersOnTheLastValue", [](SpriteFile& f) { f.values.back() += "x"; }},
    {"LettersOnACount", [](SpriteFile& f) { f.values[0] += "x"; }},
    {"MoreFramesThanThePlayerHas", [](SpriteFile& f) { f.values[0] = "5"; }},
    {"MoreFramesThanAChaserHas", [](SpriteFile& f) { f.values[kChaser1CountIndex] = "3"; }},
    {"PastTheSheetsRightEdge",
     [](SpriteFile& f) { f.values[1] = std::to_string(kSheetWidth - 23); }},
    {"PastTheSheetsBottom",
     [](SpriteFile& f) { f.values[2] = std::to_string(kSheetHeight - 23); }},
    {"LeftOfTheSheet", [](SpriteFile& f) { f.values[1] = "-1"; }},
    {"AboveTheSheet", [](SpriteFile& f) { f.values[2] = "-24"; }},
    {"ABannerPastTheRightEdge",
     [](SpriteFile& f) { f.values[f.values.size() - 2] = std::to_string(kSheetWidth - 93); }},
};

class MalformedSpriteFileTest : public SpriteFramesTest,
                                public testing::WithParamInterface<Malformation> {};

TEST_P(MalformedSpriteFileTest, IsRefused) {
    PrepareSpriteFrames();
    SpriteFile file = MakeSpriteFile();
    GetParam().apply(file);
    folder.WriteText("sprites.dat", file.Text());
    EXPECT_EQ(LoadSpriteFrames(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, MalformedSpriteFileTest, testing::ValuesIn(kMalformations),
                         [](const testing::TestParamInfo<Malformation>& info) {
                             return std::string(info.param.name);
                         });

// A missing file, a folder or a pipe named "sprites.dat" is refused at
// once, and no frame is filled.
TEST_F(SpriteFramesTest, WhatIsNotARegularFileIsRefused) {
    PrepareSpriteFrames();
    const std::filesystem::path path = folder.Path() / "sprites.dat";
    for (const testing_support::NotAFile& row : testing_support::kNotAFile) {
        SCOPED_TRACE(row.name);
        row.make(path);
        EXPECT_EQ(LoadSpriteFrames(), 0);
        EXPECT_TRUE(IsUnfilled(FramePixels(AnimSetPlayer, 0, 0)));
        std::filesystem::remove(path);
    }
}

TEST_F(SpriteFramesTest, AnAnimationThatCouldNotBeMadeIsAFrameNotFilled) {
    PrepareSpriteFrames();
    folder.WriteText("sprites.dat", MakeSpriteFile().Text());
    std::vector<AnimationSet>& sets = WorldSets::Of(g_World);
    Animation* missing = sets[AnimSetChaser3][DirLeft];
    sets[AnimSetChaser3][DirLeft] = nullptr;

    EXPECT_EQ(LoadSpriteFrames(), 0);

    missing->ReleaseFrames();
    delete missing;
}

}  // namespace
