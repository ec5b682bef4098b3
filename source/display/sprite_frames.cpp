#include "display/level_graphics.h"

#include <string>
#include <utility>
#include <vector>

#include "common/data_reader.h"
#include "common/failure_reason.h"
#include "common/game_types.h"
#include "display/animation.h"
#include "display/bitmap.h"
#include "world/game_world.h"

namespace {

// Sets from here on give only the place of their first frame.
constexpr int kFirstSingleFrameSet = AnimSetPowerPill;

Animation* AnimationAt(const AnimationSet& set, int index) {
    return index < static_cast<int>(set.size()) ? set[index] : nullptr;
}

// "sprites.dat" is read as the sixteen sets lay it out. A file that is not
// a regular file, ends early, holds anything but whole integers where a
// value belongs or gives more frames than a set has is refused at once. A
// copy that fails only stops the copying: the rest of the layout is still
// read, as a well-formed file would be. Nothing after the last set's pair
// is read.
class SpriteFrameReader {
public:
    SpriteFrameReader(std::vector<AnimationSet> sets, Bitmap* sheet)
        : sets(std::move(sets)), sheet(sheet), in("sprites.dat") {}

    int Run() {
        if (!in.Open()) {
            return 0;
        }
        const int setCount = static_cast<int>(sets.size());
        for (int i = 0; i < setCount; ++i) {
            if (!ReadSet(i, i == setCount - 1)) {
                return 0;
            }
        }
        return filled ? 1 : 0;
    }

private:
    bool ReadSet(int i, bool lastSet) {
        if (i >= kFirstSingleFrameSet) {
            return ReadPair(i, 0, 0, lastSet);
        }
        const int animationCount = AnimationsInAnimSet(i);
        // One count serves every animation of the set.
        int count = 0;
        if (!in.Read(count) || !CountFits(i, animationCount, count)) {
            return false;
        }
        for (int j = 0; j < animationCount; ++j) {
            for (int k = 0; k < count; ++k) {
                if (!ReadPair(i, j, k, lastSet && j == animationCount - 1 && k == count - 1)) {
                    return false;
                }
            }
        }
        return true;
    }

    bool CountFits(int i, int animationCount, int count) {
        for (int j = 0; j < animationCount; ++j) {
            Animation* animation = AnimationAt(sets[i], j);
            if (animation != nullptr && count > animation->GetFrameCount()) {
                return in.Refuse("set " + std::to_string(i) + " gives " + std::to_string(count) +
                                 " frames, but its animations have " +
                                 std::to_string(animation->GetFrameCount()));
            }
        }
        return true;
    }

    static std::string FrameName(int i, int j, int frame) {
        std::string name = "frame " + std::to_string(frame) + " of set " + std::to_string(i);
        if (AnimationsInAnimSet(i) > 1) {
            name += "'s animation " + std::to_string(j);
        }
        return name;
    }

    // False only when the file is malformed.
    bool ReadPair(int i, int j, int frame, bool last) {
        int x = 0;
        int y = 0;
        if (!in.Read(x) || !in.Read(y, last)) {
            return false;
        }
        if (filled) {
            filled = Fill(i, j, frame, x, y);
        }
        return true;
    }

    // The first frame that cannot be filled says why; none is filled after it.
    bool Fill(int i, int j, int frame, int x, int y) {
        Animation* animation = AnimationAt(sets[i], j);
        const std::string name = FrameName(i, j, frame);
        if (animation == nullptr) {
            return in.Refuse(name + " cannot be filled: its animation could not be made");
        }
        if (!sheet->HoldsRect(animation->GetWidth(), animation->GetHeight(), x, y)) {
            return in.Refuse(name + ", at " + Pair(x, y) + ", reaches outside the " +
                             std::to_string(sheet->GetWidth()) + " x " +
                             std::to_string(sheet->GetHeight()) + " sprite sheet");
        }
        if (animation->LoadFrame(sheet, frame, x, y) == 0) {
            return in.Refuse(name + " cannot be filled: its surface could not be made or locked");
        }
        return true;
    }

    std::vector<AnimationSet> sets;
    Bitmap* sheet;
    DataReader in;
    bool filled = true;
};

}  // namespace

int LoadSpriteFrames() {
    SpriteFrameReader reader(g_World.GetAnimationSets(), &g_SpriteSheet);
    return reader.Run();
}
