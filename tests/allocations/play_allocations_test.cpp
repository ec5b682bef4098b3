// Six hundred frames of play, each drawn, flipped and turned into colours
// as the SDL backend does, both ways (into a renderer's texture, and scaled
// into a 1920 x 1080 window's own pixels), allocate only what the game's
// own design makes them allocate: the collision scan's list of hits, returned by value each
// frame, and the copies of the animation sets taken when a look changes.
// Each of the two is counted on its own; nothing else may allocate.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "allocation_counter.h"
#include "common/game_types.h"
#include "display/display_setup.h"
#include "display/presentation.h"
#include "generated_data.h"
#include "play_session.h"
#include "platform/sdl/sdl_frame_conversion.h"
#include "platform/sdl/window_surface_painter.h"
#include "platform/windows_api.h"
#include "shell/game_frame.h"
#include "shell/main_window.h"
#include "world/actor.h"
#include "world/game_world.h"

namespace {

constexpr int kFrames = 600;
// A power pill is put under the player in this frame, so that the run is
// sure to change the chasers' looks.
constexpr int kPillFrame = 300;

std::uint64_t AllocationsOf(void (*work)()) {
    const std::uint64_t before = AllocationCount();
    work();
    return AllocationCount() - before;
}

TEST(PlayAllocations, OnlyTheCollisionHitsAndTheAnimationSetCopiesAllocate) {
    std::filesystem::current_path(testing_support::GeneratedDataFolder());
    ASSERT_TRUE(StartGame());
    StartPlay();
    PALETTEENTRY colours[256];
    ASSERT_EQ(g_PrimaryPalette->GetEntries(0, 0, 256, colours), DD_OK);
    const auto conversion = std::make_unique<sdl_backend::FrameConversion>();
    std::vector<std::uint32_t> texels(800 * 600);
    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(window, nullptr);
    // The painter makes itself ready for a window once, at its first frame.
    sdl_backend::WindowSurfacePainter painter;
    {
        DDSURFACEDESC desc{};
        desc.dwSize = kSurfaceDescSize;
        ASSERT_EQ(g_PrimarySurface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
        painter.Paint(window, {static_cast<const std::uint8_t*>(desc.lpSurface), 800, 600,
                               static_cast<int>(desc.lPitch), colours});
        g_PrimarySurface->Unlock(nullptr);
    }

    // A copy of the sets is the one allocation of its size: the list of
    // the sixteen sets. Its other allocations are the sets themselves.
    WatchAllocationSize(sizeof(AnimationSet) * kAnimSetCount);
    const std::uint64_t perCopy = AllocationsOf([] { (void)g_World.GetAnimationSets(); });
    ASSERT_GT(perCopy, 0u);

    Steering steering;
    std::uint64_t total = 0;
    std::uint64_t byCollisions = 0;
    std::uint64_t copies = 0;
    std::uint64_t byCopies = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        steering.BeforeFrame();
        if (frame == kPillFrame) {
            Actor* player = g_World.GetActor(kPlayerIndex);
            g_World.GetActor(kFirstPowerPillIndex)->SetPosition(player->GetX(), player->GetY());
        }
        // The frame's own scan finds the same hits, since nothing moves
        // between the two.
        const std::uint64_t scan = AllocationsOf([] { (void)g_World.FindCollisions(); });

        const std::uint64_t before = AllocationCount();
        const std::uint64_t copiesBefore = WatchedAllocationCount();
        UpdateAndDrawGame();
        FlipScreen();
        DDSURFACEDESC desc{};
        desc.dwSize = kSurfaceDescSize;
        ASSERT_EQ(g_PrimarySurface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
        conversion->Convert(static_cast<const std::uint8_t*>(desc.lpSurface), 800, 600,
                            desc.lPitch, colours, texels.data(), 800 * 4);
        painter.Paint(window, {static_cast<const std::uint8_t*>(desc.lpSurface), 800, 600,
                               static_cast<int>(desc.lPitch), colours});
        g_PrimarySurface->Unlock(nullptr);
        const std::uint64_t made = AllocationCount() - before;
        const std::uint64_t frameCopies = WatchedAllocationCount() - copiesBefore;
        steering.KeepPlaying();

        ASSERT_GE(made, scan) << "frame " << frame;
        const std::uint64_t rest = made - scan;
        // Each copy is handed, one set at a time, to at most the four
        // chasers, and each of those hands-over copies the one set.
        EXPECT_GE(rest, frameCopies * perCopy) << "frame " << frame;
        EXPECT_LE(rest, frameCopies * (perCopy + 4)) << "frame " << frame;
        total += made;
        byCollisions += scan;
        copies += frameCopies;
        byCopies += rest;
    }
    EXPECT_GT(copies, 0u) << "no look changed: the pill under the player was not eaten";
    std::printf("%d frames: %llu allocations, %llu by the collision scan, %llu by %llu copies "
                "of the animation sets\n",
                kFrames, static_cast<unsigned long long>(total),
                static_cast<unsigned long long>(byCollisions),
                static_cast<unsigned long long>(byCopies), static_cast<unsigned long long>(copies));
    SDL_FreeSurface(window);
    // The display and the animations go back as at the end of the program.
    DestroyWindow(g_MainWindow);
}

}  // namespace
