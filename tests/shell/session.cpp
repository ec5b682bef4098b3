/*
 * Runs the whole program headlessly and records it. A Recorder hooks every present and snapshots
 * the screen and, once the world has actors, the player, lives and banners. It then calls the
 * test's hook and keeps any frame that was asked for. The schedule helpers queue keys against flip
 * numbers before RunProgram enters WinMain. Record times and AtMs both count from
 * headless::kClockStart, so they compare directly.
 */
#include "session.h"

#include <cstdint>

#include "common/game_types.h"
#include "platform/windows_api.h"
#include "shell/screens.h"
#include "world/actor.h"
#include "world/game_world.h"

namespace shell_testing {

namespace {

// A fixed non-null instance handle for WinMain.
HINSTANCE__* const kInstance = reinterpret_cast<HINSTANCE__*>(std::uintptr_t{0x400000});

}  // namespace

void CopyFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
        // Only the folder's direct entries are copied, and files already at the target are
        // overwritten.
        std::filesystem::copy_file(entry.path(), to / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

Recorder::Recorder() {
    // The callback captures this, so the recorder must outlive the run.
    headless::OnPresent([this](const headless::Frame& frame) {
        FlipRecord record;
        record.number = frame.number;
        record.time = frame.time - headless::kClockStart;
        record.screen = g_ScreenState;
        record.pointerVisible = headless::PointerVisible();
        // Before the world has actors, these fields keep their defaults.
        if (g_World.GetActorCount() > 0) {
            Actor* player = g_World.GetActor(kPlayerIndex);
            record.playerX = player->GetX();
            record.playerY = player->GetY();
            record.playerDirection = player->GetDirection();
            record.paused = g_World.IsPaused();
            record.lives = g_World.GetLives();
            record.dotsEaten = g_World.GetDotsEaten();
            for (int i = 0; i < 3 && i < g_World.GetBannerCount(); ++i) {
                record.banner[i] = g_World.GetBanner(i)->IsActive();
            }
        }
        flips.push_back(record);
        // The hook runs before the wanted check, so a Keep call inside it still saves this frame.
        if (extra) {
            extra(frame, record);
        }
        if (wanted.count(frame.number) != 0) {
            frames[frame.number] = frame;
        }
    });
}

int Recorder::FirstOn(int screen, int from) const {
    for (const FlipRecord& record : flips) {
        if (record.number >= from && record.screen == screen) {
            return record.number;
        }
    }
    // Flip numbers start at 1, so 0 cannot name a flip.
    return 0;
}

int RunProgram() {
    // WinMain takes a non-const char*, hence a writable static buffer.
    static char commandLine[] = "";
    return WinMain(kInstance, nullptr, commandLine, SW_SHOWNORMAL);
}

headless::Moment AtMs(std::uint32_t milliseconds) {
    return headless::Moment::AtMillisecond(headless::kClockStart + milliseconds);
}

void ScheduleSpaces(int count) {
    // A count of 2 schedules spaces before flips 2 and 3.
    for (int flip = 2; flip <= count + 1; ++flip) {
        headless::ScheduleKey(VK_SPACE, headless::Moment::BeforeFlip(flip));
    }
}

void ScheduleMenu() {
    ScheduleSpaces(2);
}

void ScheduleNewGame() {
    ScheduleMenu();
    headless::ScheduleKey(kKeyNewGame, headless::Moment::BeforeFlip(kFirstGetReadyFlip));
}

void RunRightWhenStill(const headless::Frame& frame, const FlipRecord& record) {
    if (record.screen == ScreenPlay && record.playerDirection == DirNone) {
        headless::ScheduleKey(VK_RIGHT, headless::Moment::BeforeFlip(frame.number + 1));
    }
}

}  // namespace shell_testing
