// "maze.dat", "objects.dat" and "dots.dat" as the fuzzer makes them, read
// by the game's own readers into g_Navigator and g_World, then played for
// kFrames frames of the game's own play frame, drawn into the 800 x 600
// back buffer, with steering keys from the input.
//
// The input holds the three files and the keys, split at its first three
// '#' bytes (no data file can hold one: its readers take only integers and
// white space):
//
//     maze.dat # objects.dat # dots.dat # keys
//
// A part the input does not reach is an empty file, or no keys. Each byte
// of the keys is one key: its low three bits pick it (0 to 3 the arrows
// up, down, left and right, 4 the pause key, 5 to 7 no key), its upper
// five bits the number of frames played before it, counted from the key
// before (the first from the end of the get-ready). Keys come between two
// frames, as in the game.
//
// A couple of hundred frames are only a few seconds of play, and fuzzed
// positions rarely meet, so the play is helped along to reach every mode
// of the chasers:
// - a world of many actors plays fewer frames (see kFullPlayActors);
// - the first kGetReadyFrames frames are a get-ready: paused, the banners
//   shown;
// - the clock moves on kFrameMs a frame and leaps kClockLeapMs every
//   kClockLeapFrames frames, so that a stay at home runs out within one
//   leap and a fright within two;
// - from kPillFrame on, the player is put onto the first power pill still
//   shown, and from kChaserFrame on onto the frightened chaser nearest the
//   home node, until each has been eaten once; the collisions are then
//   settled there, and the player is put back;
// - a catch takes a life and puts the actors back, as the caught and the
//   get-ready sequences do; a lost game and a cleared level begin anew.
//
// The clock is the headless backend's virtual one, set rather than slept
// on, so its calendar, which seeds the chasers' choices, never moves:
// every input plays the same on every run.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "common/game_types.h"
#include "fuzz_display.h"
#include "fuzz_maze.h"
#include "maze/load_maze.h"
#include "maze/maze_navigator.h"
#include "maze/maze_node.h"
#include "platform/headless/headless_control.h"
#include "platform/memory_files.h"
#include "shell/game_frame.h"
#include "shell/screens.h"
#include "world/actor.h"
#include "world/chaser.h"
#include "world/game_world.h"
#include "world/load_objects.h"
#include "world/timer.h"

namespace {

constexpr int kFrames = 240;
// Every frame draws every actor, and a world may hold 10,000 dots: a world
// of more than kFullPlayActors actors plays fewer frames, so that no input
// draws more sprites than kFrames frames of kFullPlayActors would and none
// takes long. The generated world plays them all.
constexpr int kFullPlayActors = 600;
constexpr int kGetReadyFrames = 12;
constexpr int kPillFrame = 30;
constexpr int kChaserFrame = 40;
constexpr std::uint32_t kFrameMs = 17;  // about 60 frames a second
constexpr int kClockLeapFrames = 20;
// A leap ends a stay at home; two end a fright.
constexpr std::uint32_t kClockLeapMs = kAtHomeMs;
static_assert(2 * kClockLeapMs >= kFrightenedMs);

// The keys part of the input, pressed as play reaches each one.
class KeyScript {
public:
    KeyScript(std::string_view bytes, int firstFrame) : bytes(bytes), dueFrame(firstFrame) {
        if (!bytes.empty()) {
            dueFrame += Wait(bytes[0]);
        }
    }

    // Every key due by this frame, in order.
    void PressDue(int frame) {
        while (next < bytes.size() && dueFrame <= frame) {
            const int key = kKeys[static_cast<std::uint8_t>(bytes[next]) & 7];
            if (key != 0) {
                OnGameKey(key);
            }
            ++next;
            if (next < bytes.size()) {
                dueFrame += Wait(bytes[next]);
            }
        }
    }

private:
    // What the low three bits of a key byte press; 0 for no key.
    static constexpr int kKeys[8] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, kKeyPause, 0, 0, 0};

    static int Wait(char byte) { return static_cast<std::uint8_t>(byte) >> 3; }

    std::string_view bytes;
    std::size_t next = 0;
    int dueFrame;
};

// The next part of the input, up to the next '#' or its end; the '#' is
// passed over.
std::string_view NextPart(std::string_view& rest) {
    const std::size_t split = rest.find('#');
    const std::string_view part = rest.substr(0, split);
    rest = split == std::string_view::npos ? std::string_view() : rest.substr(split + 1);
    return part;
}

void Hold(const char* name, std::string_view bytes) {
    platform::HoldMemoryFile(name, bytes.data(), bytes.size());
}

// Reaches the world's animation sets through a pointer to member, without
// pretending that g_World is of another class.
struct WorldSets : GameWorld {
    static std::vector<AnimationSet> GameWorld::*Of() { return &WorldSets::animationSets; }
};

// The loader fills only an empty world, so each input gets a new one. The
// game keeps its life icons and banners to the end of the program: they
// are given back here. The animations are made once and move on to the
// next world: making and releasing 88 frame surfaces for every input would
// cost time, and the platform keeps a record of every surface released,
// which would grow without end over millions of inputs.
void ReplaceWorld() {
    for (int i = 0; i < g_World.GetLifeIconCount(); ++i) {
        delete g_World.GetLifeIcon(i);
    }
    for (int i = 0; i < g_World.GetBannerCount(); ++i) {
        delete g_World.GetBanner(i);
    }
    std::vector<AnimationSet> sets = std::move(g_World.*WorldSets::Of());
    std::destroy_at(&g_World);
    std::construct_at(&g_World);
    g_World.*WorldSets::Of() = std::move(sets);
}

// The display, as at start-up, and the world's animation sets on it, made
// once; they are given back when the program ends. Their frames stay as
// they were made, all of one colour: what is drawn does not matter here,
// only that it is drawn.
bool Prepare() {
    if (!fuzzing::StartDisplay()) {
        return false;
    }
    g_World.BuildAnimationSets();
    return true;
}

void ShowBanners(bool shown) {
    for (int i = 0; i < kBannerCount; ++i) {
        g_World.GetBanner(i)->SetActive(shown);
    }
}

// The collisions settled with the player put onto this actor, and the
// player put back where it stood.
void TouchWith(Actor* other) {
    Actor* player = g_World.GetActor(kPlayerIndex);
    const int x = player->GetX();
    const int y = player->GetY();
    player->SetPosition(other->GetX(), other->GetY());
    g_World.CheckCollisions();
    player->SetPosition(x, y);
}

bool EatPowerPill() {
    for (int i = kFirstPowerPillIndex; i <= kLastPowerPillIndex; ++i) {
        Actor* pill = g_World.GetActor(i);
        if (pill->IsActive()) {
            TouchWith(pill);
            return true;
        }
    }
    return false;
}

MazeNode* HomeNode() {
    for (int i = 0; MazeNode* node = g_Navigator.GetNode(i); ++i) {
        if (node->GetHomeDirection() == kHomeMarker) {
            return node;
        }
    }
    return nullptr;
}

// The frightened chaser nearest the home node is eaten, so that it can
// reach home and stay there within the frames played; one already heading
// for the home node is passed over while another is frightened, so that it
// also walks a way home by the nodes' home directions.
bool EatFrightenedChaser(MazeNode* home) {
    Actor* chosen = nullptr;
    bool chosenHeadsHome = false;
    double chosenDistance = 0;
    for (int i = kFirstChaserIndex; i <= kLastChaserIndex; ++i) {
        Actor* chaser = g_World.GetActor(i);
        if (chaser->GetMode() != ModeFrightened) {
            continue;
        }
        const bool headsHome = home != nullptr && chaser->GetTargetNode() == home;
        const double distance =
            home == nullptr ? 0
                            : std::hypot(static_cast<double>(chaser->GetX()) - home->GetX(),
                                         static_cast<double>(chaser->GetY()) - home->GetY());
        if (chosen == nullptr || headsHome < chosenHeadsHome ||
            (headsHome == chosenHeadsHome && distance < chosenDistance)) {
            chosen = chaser;
            chosenHeadsHome = headsHome;
            chosenDistance = distance;
        }
    }
    if (chosen == nullptr) {
        return false;
    }
    TouchWith(chosen);
    return true;
}

// What the screens do to the world after a frame: a catch costs a life
// and the actors start again; a lost game starts a new one, as the menu's
// new-game key does; a cleared level is set out again.
void AfterFrame() {
    if (g_ScreenState == ScreenCaught) {
        g_ScreenState = ScreenPlay;
        if (!g_World.IsGameOver()) {
            g_World.LoseLife();
        }
        if (g_World.IsGameOver()) {
            g_World.ResetLevel();
            g_World.ResetScore();
            g_World.ResetLives();
        }
        g_World.ResetActors();
    }
    if (g_World.IsLevelCleared()) {
        g_World.ResetLevel();
        g_World.ResetActors();
    }
}

void Play(std::string_view keys) {
    headless::SetNow(headless::kClockStart);
    g_Timer.Start();
    g_ScreenState = ScreenGetReady;
    ShowBanners(true);
    g_World.TogglePause();

    KeyScript script(keys, kGetReadyFrames);
    MazeNode* home = HomeNode();
    bool pillEaten = false;
    bool chaserEaten = false;
    const int frames = kFrames * kFullPlayActors / std::max(g_World.GetActorCount(), kFullPlayActors);
    for (int frame = 0; frame < frames; ++frame) {
        if (frame == kGetReadyFrames) {
            ShowBanners(false);
            g_World.TogglePause();
            g_ScreenState = ScreenPlay;
        }
        script.PressDue(frame);
        if (frame >= kPillFrame && !pillEaten) {
            pillEaten = EatPowerPill();
        }
        if (frame >= kChaserFrame && !chaserEaten) {
            chaserEaten = EatFrightenedChaser(home);
        }
        UpdateAndDrawGame();
        if (frame >= kGetReadyFrames) {
            AfterFrame();
        }
        const std::uint32_t leap = (frame + 1) % kClockLeapFrames == 0 ? kClockLeapMs : 0;
        headless::SetNow(headless::Now() + kFrameMs + leap);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = Prepare();
    if (!ready) {
        __builtin_trap();
    }
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    Hold("maze.dat", NextPart(rest));
    Hold("objects.dat", NextPart(rest));
    Hold("dots.dat", NextPart(rest));

    if (LoadMaze() && LoadObjects()) {
        Play(rest);
    }
    ReplaceWorld();
    fuzzing::ReleaseMaze();
    return 0;
}
