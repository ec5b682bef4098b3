#include "display/level_graphics.h"

#include <utility>
#include <vector>

#include "common/data_file.h"
#include "common/game_types.h"
#include "common/read_int.h"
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
// value belongs or gives more frames than a set has is refused at once. A copy that fails only stops the copying: the rest of
// the layout is still read, as a well-formed file would be.
class SpriteFrameReader {
public:
    SpriteFrameReader(std::vector<AnimationSet> sets, Bitmap* sheet)
        : sets(std::move(sets)), sheet(sheet), file("sprites.dat") {}

    int Run() {
        if (!file.IsOpen()) {
            return 0;
        }
        const int setCount = static_cast<int>(sets.size());
        for (int i = 0; i < setCount; ++i) {
            if (!ReadSet(i)) {
                return 0;
            }
        }
        return filled ? 1 : 0;
    }

private:
    bool ReadSet(int i) {
        const AnimationSet& set = sets[i];
        if (i >= kFirstSingleFrameSet) {
            return ReadPair(AnimationAt(set, 0), 0);
        }
        const int animationCount = AnimationsInAnimSet(i);
        // One count serves every animation of the set.
        int count = 0;
        if (!Read(count) || !CountFits(set, animationCount, count)) {
            return false;
        }
        for (int j = 0; j < animationCount; ++j) {
            for (int k = 0; k < count; ++k) {
                if (!ReadPair(AnimationAt(set, j), k)) {
                    return false;
                }
            }
        }
        return true;
    }

    static bool CountFits(const AnimationSet& set, int animationCount, int count) {
        for (int j = 0; j < animationCount; ++j) {
            Animation* animation = AnimationAt(set, j);
            if (animation != nullptr && count > animation->GetFrameCount()) {
                return false;
            }
        }
        return true;
    }

    // False only when the file is malformed.
    bool ReadPair(Animation* animation, int frame) {
        int x = 0;
        int y = 0;
        if (!Read(x) || !Read(y)) {
            return false;
        }
        // An animation that could not be created is a frame left unfilled.
        if (filled && (animation == nullptr || animation->LoadFrame(sheet, frame, x, y) == 0)) {
            filled = false;
        }
        return true;
    }

    bool Read(int& value) { return ReadInt(file.Stream(), value); }

    std::vector<AnimationSet> sets;
    Bitmap* sheet;
    DataFile file;
    bool filled = true;
};

}  // namespace

int LoadSpriteFrames() {
    SpriteFrameReader reader(g_World.GetAnimationSets(), &g_SpriteSheet);
    return reader.Run();
}
