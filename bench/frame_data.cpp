/*
 * Takes, once per process, a snapshot of a new game in play for the benchmarks that copy frames
 * and sprites. PlayFrameData starts play, runs one update and draw, then copies the level surface,
 * the back buffer and all 256 entries of the back palette. PlayFrameSprites starts play again and
 * records, for each shown actor, the first frame of its current animation and the pixel it is
 * drawn from. Both keep their results in function-local statics, so every later call returns the
 * same objects. PixelsOf is the shared step from a locked surface to packed bytes.
 */
#include "frame_data.h"

#include <cstring>
#include <map>

#include "common/game_types.h"
#include "display/animation.h"
#include "display/display_setup.h"
#include "display/presentation.h"
#include "play_session.h"
#include "shell/game_frame.h"
#include "world/actor.h"
#include "world/game_world.h"

namespace {

// Returns an empty vector for a null surface or a failed lock. Otherwise it copies one byte per
// pixel, row by row, dropping the pitch's padding. For example, with a width of 800 and a pitch of
// 832, row 3 is read from byte 2496 and written at byte 2400.
std::vector<std::uint8_t> PixelsOf(IDirectDrawSurface* surface) {
    DDSURFACEDESC desc{};
    desc.dwSize = kSurfaceDescSize;
    std::vector<std::uint8_t> pixels;
    if (surface == nullptr || surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) < 0) {
        return pixels;
    }
    pixels.resize(static_cast<std::size_t>(desc.dwWidth) * desc.dwHeight);
    const auto* rows = static_cast<const std::uint8_t*>(desc.lpSurface);
    for (DWORD y = 0; y < desc.dwHeight; ++y) {
        std::memcpy(pixels.data() + y * desc.dwWidth, rows + y * desc.lPitch, desc.dwWidth);
    }
    surface->Unlock(nullptr);
    return pixels;
}

}  // namespace

const FrameData& PlayFrameData() {
    // The lambda runs only on the first call; later calls return the finished data.
    static const FrameData data = [] {
        FrameData made;
        StartPlay();
        UpdateAndDrawGame();
        made.background = PixelsOf(g_BackgroundSurface);
        made.frame = PixelsOf(g_BackBuffer);
        // The resize must come first: GetEntries writes 256 entries into data().
        made.colours.resize(256);
        g_BackPalette->GetEntries(0, 0, 256, made.colours.data());
        return made;
    }();
    return data;
}

const std::vector<PlacedSprite>& PlayFrameSprites() {
    // Lives outside the lambda so that the pixels pointers in the returned sprites stay valid.
    // std::map never moves its values on insert, so pointers taken earlier survive later entries.
    // Actors that share an animation share one copy.
    static std::map<Animation*, std::vector<std::uint8_t>> pictures;
    static const std::vector<PlacedSprite> sprites = [] {
        std::vector<PlacedSprite> placed;
        StartPlay();
        auto add = [&placed](Actor* actor) {
            Animation* look = actor != nullptr ? actor->GetCurrentAnimation() : nullptr;
            // Null actors, actors without an animation and inactive actors are left out.
            if (look == nullptr || !actor->IsActive()) {
                return;
            }
            // Only the first sight of an animation copies its frame 0; later actors reuse that
            // copy.
            auto [entry, fresh] = pictures.try_emplace(look);
            if (fresh) {
                entry->second = PixelsOf(look->GetFrameSurface(0));
            }
            const int width = look->GetWidth();
            const int height = look->GetHeight();
            // The sprite is centred on the actor's x and ends at its y. For example, a 32 x 32
            // look at (100, 200) is drawn from (84, 168).
            placed.push_back(
                {&entry->second, width, height, actor->GetX() - width / 2, actor->GetY() - height});
        };
        // The vector's order is the drawing order: floor/play_frame copies the sprites in turn, so
        // later entries land on top of earlier ones.
        for (int i = kFirstDotIndex; i < g_World.GetActorCount(); ++i) {
            add(g_World.GetActor(i));
        }
        for (int i = kFirstPowerPillIndex; i <= kLastPowerPillIndex; ++i) {
            add(g_World.GetActor(i));
        }
        for (int i = 0; i < kLifeIconCount; ++i) {
            add(g_World.GetLifeIcon(i));
        }
        // Counts down, so kPlayerIndex comes last and is drawn over the chasers.
        for (int i = kLastChaserIndex; i >= kPlayerIndex; --i) {
            add(g_World.GetActor(i));
        }
        return placed;
    }();
    return sprites;
}
