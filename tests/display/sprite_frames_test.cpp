/*
 * Checks LoadSpriteFrames, which reads sprites.dat as a flat run of whole numbers. For each set it
 * reads a frame count, then one x y pair per frame giving that frame's corner on the sprite sheet.
 * In a four-way set, one count serves all four direction animations, taken in direction order. The
 * tests cover a complete file, short and negative counts, a frame surface that cannot be made,
 * malformed values with their exact reasons, bytes after the last value, paths that are not
 * regular files and a missing animation. PrepareSpriteFrames readies the sheet and sets before
 * each load.
 */
#include "display/level_graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "case_name.h"
#include "common/failure_reason.h"
#include "level_fixture.h"
#include "not_a_file.h"

namespace {

using namespace display_testing;

class SpriteFramesTest : public testing::Test {
protected:
    // Every test builds animations through PrepareSpriteFrames, so they are released after each
    // one.
    void TearDown() override { g_World.ReleaseAnimations(); }

    testing_support::TempFolder folder;
};

TEST_F(SpriteFramesTest, ACompleteFileFillsEveryFrameItPlaces) {
    PrepareSpriteFrames();
    const SpriteFile file = MakeSpriteFile();
    // 86 pairs, the last being pair 85, take 172 values, which leaves 10 counts in the 182.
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
    // Checks the fixture's own layout first, so a wrong frame below points at the loader rather
    // than at the file.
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
    // Copies the full counts of the sets before AnimSetPowerPill, then replaces only the player's.
    std::vector<int> counts(kFramesInSet, kFramesInSet + AnimSetPowerPill);
    counts[AnimSetPlayer] = count;
    const SpriteFile file = MakeSpriteFile(counts);
    folder.WriteText("sprites.dat", file.Text());

    EXPECT_EQ(LoadSpriteFrames(), 1);
    ExpectFramesFilled(file.places);
    for (int direction = DirUp; direction <= DirRight; ++direction) {
        // With a count of 2, frames 2 and 3 stay unfilled; with 0 or -1 all four do, and max keeps
        // a negative count from starting the loop below zero.
        for (int frame = std::max(count, 0); frame < 4; ++frame) {
            EXPECT_TRUE(IsUnfilled(FramePixels(AnimSetPlayer, direction, frame)))
                << "direction " << direction << ", frame " << frame;
        }
    }
}

// A negative count is not refused: the load still answers 1 and fills nothing for that set.
INSTANTIATE_TEST_SUITE_P(Counts, ShortCountTest, testing::Values(2, 0, -1),
                         [](const testing::TestParamInfo<int>& info) {
                             // A test name may not hold a minus sign, so -1 is written as
                             // count_minus_1.
                             return info.param < 0 ? "count_minus_" + std::to_string(-info.param)
                                                   : "count_" + std::to_string(info.param);
                         });

TEST_F(SpriteFramesTest, AFailedCopyEndsTheFillingButTheFileIsReadToItsEnd) {
    // The set-up makes surfaces 1 and 2; the player's up animation gets 3
    // to 6, so its third frame cannot be made and cannot be filled.
    PrepareSpriteFrames([] { platform::ActiveFaults().failCreateSurfaceNumber = 5; });
    const SpriteFile file = MakeSpriteFile();
    folder.WriteText("sprites.dat", file.Text());

    EXPECT_EQ(LoadSpriteFrames(), 0);
    EXPECT_EQ(FailureReason(),
              "sprites.dat: frame 2 of set 0's animation 0 cannot be filled: its surface could not "
              "be made or locked");
    // Places 0 and 1 are filled, and place 2 is the failed one; places from 3 on are still read to
    // the file's end but left unfilled.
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
    std::string reason;  // after "sprites.dat: "
};

void PrintTo(const Malformation& step, std::ostream* out) {
    *out << step.name;
}

// After the player's count come 4 directions of 4 pairs of 2 values each, so the first chaser's
// count sits at 1 + 32 = 33.
constexpr int kChaser1CountIndex = 1 + 4 * 4 * 2;

// Builds the out-of-bounds reason from the frame's name, its corner and the sheet's size.
std::string Outside(const std::string& frame, int x, int y) {
    return frame + ", at (" + std::to_string(x) + ", " + std::to_string(y) + "), reaches outside the " +
           std::to_string(kSheetWidth) + " x " + std::to_string(kSheetHeight) + " sprite sheet";
}

// The last pair gives the second banner's one frame.
const int kLastY = PlaceOfPair(85).y;

// Each row changes one thing in a complete file. Values are numbered from 1 in the reasons, so
// f.values[1], the player's first x, is value 2. Putting x at width − 23 makes a 24-pixel frame's
// last column land one past the sheet.
const Malformation kMalformations[] = {
    {"Empty", [](SpriteFile& f) { f.values.clear(); }, "holds no values"},
    {"EndsInTheFirstSet", [](SpriteFile& f) { f.values.resize(10); }, "ends after 10 values"},
    {"EndsOneValueEarly", [](SpriteFile& f) { f.values.pop_back(); }, "ends after 181 values"},
    {"AWord", [](SpriteFile& f) { f.values[3] = "left"; }, "value 4, \"left\", is not a whole number"},
    {"AFraction", [](SpriteFile& f) { f.values[1] = "1.5"; }, "value 2, \"1.5\", is not a whole number"},
    {"TooLargeForAnInteger", [](SpriteFile& f) { f.values[1] = "99999999999"; },
     "value 2, \"99999999999\", does not fit in 32 bits"},
    // Read with the same integer reader as the other data files: a value
    // run together with anything else is no integer, unless it is the last.
    {"LettersOnTheValueBeforeTheLast", [](SpriteFile& f) { f.values[f.values.size() - 2] += "x"; },
     "value 181, \"" + std::to_string(PlaceOfPair(85).x) + "x\", is not a whole number"},
    {"LettersOnACount", [](SpriteFile& f) { f.values[0] += "x"; }, "value 1, \"4x\", is not a whole number"},
    {"LettersOnTheFirstPair", [](SpriteFile& f) { f.values[2] += "x"; },
     "value 3, \"" + std::to_string(PlaceOfPair(0).y) + "x\", is not a whole number"},
    {"MoreFramesThanThePlayerHas", [](SpriteFile& f) { f.values[0] = "5"; },
     "set 0 gives 5 frames, but its animations have 4"},
    {"MoreFramesThanAChaserHas", [](SpriteFile& f) { f.values[kChaser1CountIndex] = "3"; },
     "set 1 gives 3 frames, but its animations have 2"},
    {"PastTheSheetsRightEdge", [](SpriteFile& f) { f.values[1] = std::to_string(kSheetWidth - 23); },
     Outside("frame 0 of set 0's animation 0", kSheetWidth - 23, 0)},
    {"PastTheSheetsBottom", [](SpriteFile& f) { f.values[2] = std::to_string(kSheetHeight - 23); },
     Outside("frame 0 of set 0's animation 0", 0, kSheetHeight - 23)},
    {"LeftOfTheSheet", [](SpriteFile& f) { f.values[1] = "-1"; },
     Outside("frame 0 of set 0's animation 0", -1, 0)},
    {"AboveTheSheet", [](SpriteFile& f) { f.values[2] = "-24"; },
     Outside("frame 0 of set 0's animation 0", 0, -24)},
    {"ABannerPastTheRightEdge",
     [](SpriteFile& f) { f.values[f.values.size() - 2] = std::to_string(kSheetWidth - 93); },
     Outside("frame 0 of set 15", kSheetWidth - 93, kLastY)},
};

class MalformedSpriteFileTest : public SpriteFramesTest,
                                public testing::WithParamInterface<Malformation> {};

// Each row gets a freshly prepared set of frames and must be refused with the reason that follows
// the file's name.
TEST_P(MalformedSpriteFileTest, IsRefused) {
    PrepareSpriteFrames();
    SpriteFile file = MakeSpriteFile();
    GetParam().apply(file);
    folder.WriteText("sprites.dat", file.Text());
    EXPECT_EQ(LoadSpriteFrames(), 0);
    EXPECT_EQ(FailureReason(), "sprites.dat: " + GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Files, MalformedSpriteFileTest, testing::ValuesIn(kMalformations),
                         [](const testing::TestParamInfo<Malformation>& info) {
                             return std::string(info.param.name);
                         });

// Nothing after the last pair is read: a byte run together with it (a DOS
// end-of-file mark, say) is not looked at.
TEST_F(SpriteFramesTest, ReadsNothingAfterTheLastValue) {
    PrepareSpriteFrames();
    for (const char* ending : {"\x1A", "x", ".5"}) {
        SCOPED_TRACE(ending);
        SpriteFile file = MakeSpriteFile();
        // The ending is joined straight onto the last y, with no space between them.
        file.values.back() += ending;
        folder.WriteText("sprites.dat", file.Text());
        // Prints the reason, so an unexpected refusal shows why.
        EXPECT_EQ(LoadSpriteFrames(), 1) << FailureReason();
        ExpectFramesFilled(file.places);
    }
}

// A missing file, a folder or a pipe named "sprites.dat" is refused at
// once, each for what it is, and no frame is filled.
TEST_F(SpriteFramesTest, WhatIsNotARegularFileIsRefused) {
    PrepareSpriteFrames();
    for (const testing_support::NotAFile& row : testing_support::kNotAFile) {
        SCOPED_TRACE(row.name);
        // Puts the row's kind of non-file at the path where sprites.dat would be.
        testing_support::NotAFileOnDisk standIn(row, folder.Path() / "sprites.dat");
        // WithinDeadline fails the test if the load blocks, as reading a pipe that has no writer
        // could.
        EXPECT_EQ(standIn.WithinDeadline([] { return LoadSpriteFrames(); }), 0);
        EXPECT_EQ(FailureReason(), std::string("sprites.dat: ") + row.reason);
        // One frame is checked here to show that filling never started.
        EXPECT_TRUE(IsUnfilled(FramePixels(AnimSetPlayer, 0, 0)));
    }
}

TEST_F(SpriteFramesTest, AnAnimationThatCouldNotBeMadeIsAFrameNotFilled) {
    PrepareSpriteFrames();
    folder.WriteText("sprites.dat", MakeSpriteFile().Text());
    std::vector<AnimationSet>& sets = WorldSets::Of(g_World);
    Animation* missing = sets[AnimSetChaser3][DirLeft];
    // Clearing the slot means the loader finds set 3's third direction unmade; the pointer is kept
    // so it can be freed afterwards.
    sets[AnimSetChaser3][DirLeft] = nullptr;

    // Set 3 is AnimSetChaser3 and animation 2 is DirLeft, which gives the numbers in the reason.
    EXPECT_EQ(LoadSpriteFrames(), 0);
    EXPECT_EQ(FailureReason(),
              "sprites.dat: frame 0 of set 3's animation 2 cannot be filled: its animation could "
              "not be made");

    // The animation is no longer reachable through the world, so it is freed here by hand.
    missing->ReleaseFrames();
    delete missing;
}

}  // namespace
