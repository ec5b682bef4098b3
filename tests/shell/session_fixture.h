#pragma once

// A scripted session of the whole program on the fixture level, in a
// temporary folder of its own, with every flip recorded.

#include <memory>

#include <gtest/gtest.h>

#include "level_fixture.h"
#include "picture_match.h"
#include "platform/headless/headless_control.h"
#include "session.h"
#include "temp_folder.h"

namespace shell_testing {

class FixtureSession : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        recorder = std::make_unique<Recorder>();
    }

    // Writes the level and runs the program on it; its exit code.
    int Run(const LevelFixture& level = {}) {
        level.Write(folder);
        return RunProgram();
    }

    // The run ends at this many flips, or after this much virtual time,
    // whichever comes first (0 flips: no such limit), also when the game
    // has lost its way.
    static void LimitRun(int flips, std::uint32_t milliseconds = 120000) {
        headless::SetRunLimit(headless::kClockStart + milliseconds, flips);
    }

    const FlipRecord& At(int flip) const { return recorder->At(flip); }
    int FlipCount() const { return static_cast<int>(recorder->Flips().size()); }
    Picture FrameAt(int flip) const { return FromFrame(recorder->Frame(flip)); }
    bool Shows(int flip, const char* picture) const {
        return ShowsPicture(recorder->Frame(flip), FixtureScreenPicture(picture));
    }

    testing_support::TempFolder folder;
    std::unique_ptr<Recorder> recorder;
};

}  // namespace shell_testing
