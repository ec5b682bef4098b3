#include "data_files.h"

#include <fstream>
#include <map>
#include <set>
#include <vector>

#include "level_places.h"
#include "maze_description.h"

namespace data_generator {

namespace {

constexpr int kPlayerKind = 0;
constexpr int kChaserKind = 1;
constexpr int kObjectKind = 0;
constexpr int kPlayerFrameMs = 40;
constexpr int kChaserFrameMs = 140;
constexpr int kObjectFrameMs = 200;

bool Finish(std::ofstream& out) {
    out.close();
    return !out.fail();
}

// A start step of one pixel along the first way open at the node, trying
// the ways in the order given; the pen's door is never left downwards.
std::pair<int, int> StartStep(const LayoutNode& node, bool isDoor, std::initializer_list<int> preference) {
    for (int d : preference) {
        if (node.links[static_cast<std::size_t>(d)] != kNoLink && !(isDoor && d == kDown)) {
            switch (d) {
                case kUp: return {0, -1};
                case kDown: return {0, 1};
                case kLeft: return {-1, 0};
                default: return {1, 0};
            }
        }
    }
    return {0, 0};
}

struct Run {
    int from;
    int to;
};

// Consecutive dots, 16 pixels apart, as runs of one line.
std::vector<Run> Runs(const std::set<int>& positions) {
    std::vector<Run> runs;
    for (int p : positions) {
        if (!runs.empty() && runs.back().to + kGridStep == p) {
            runs.back().to = p;
        } else {
            runs.push_back({p, p});
        }
    }
    return runs;
}

}  // namespace

bool WriteMazeFile(const std::string& path, const MazeLayout& layout) {
    std::ofstream out(path);
    out << layout.nodes.size() << "\n";
    for (const LayoutNode& node : layout.nodes) {
        out << node.at.x << " " << node.at.y << " " << node.homeDirection << "\n";
    }
    for (const LayoutNode& node : layout.nodes) {
        out << node.links[0] << " " << node.links[1] << " " << node.links[2] << " " << node.links[3] << "\n";
    }
    return Finish(out);
}

bool WriteObjectsFile(const std::string& path, const MazeLayout& layout) {
    std::ofstream out(path);
    auto record = [&](int kind, Point at, std::pair<int, int> step, int frameMs, int node) {
        out << kind << " " << at.x << " " << at.y << " " << step.first << " " << step.second << " " << frameMs << " "
            << node << "\n";
    };
    const LayoutNode& player = layout.nodes[static_cast<std::size_t>(layout.playerNode)];
    record(kPlayerKind, player.at, {0, 0}, kPlayerFrameMs, layout.playerNode);
    // Each chaser starts on its node already moving, so that it decides at
    // the first step of play: the first out of the door sideways, the others
    // inside the pen toward its middle or up to the door.
    const std::array<std::initializer_list<int>, 4> preference{
        {{kLeft, kRight, kUp}, {kUp, kLeft, kRight}, {kRight, kLeft, kUp}, {kLeft, kRight, kUp}}};
    for (std::size_t chaser = 0; chaser < 4; ++chaser) {
        const int node = layout.chaserNodes[chaser];
        const LayoutNode& place = layout.nodes[static_cast<std::size_t>(node)];
        record(kChaserKind, place.at, StartStep(place, node == kDoorRecord, preference[chaser]), kChaserFrameMs, node);
    }
    // The further objects are neither moved nor drawn by the game; they wait
    // on the wall above the maze's top middle, away from every corridor.
    for (int object = 0; object < 5; ++object) {
        record(kObjectKind, Point{kScreenWidth / 2 - 32 + object * 16, 40}, {0, 0}, kObjectFrameMs, kNoLink);
    }
    for (const Point& pill : layout.powerPills) {
        out << pill.x << " " << pill.y << "\n";
    }
    for (const Point& icon : LifeIconPlaces()) {
        out << icon.x << " " << icon.y << "\n";
    }
    const Point banner = BannerPlace(layout);
    out << banner.x << " " << banner.y << "\n";
    return Finish(out);
}

bool WriteDotsFile(const std::string& path, const MazeLayout& layout) {
    // Rows first: every dot with a neighbour beside it goes into its row's
    // runs. The rest lie on vertical corridors and go into their columns'
    // runs, so that no point holds two dots.
    std::set<std::pair<int, int>> all;
    for (const Point& dot : layout.dots) {
        all.insert({dot.x, dot.y});
    }
    std::map<int, std::set<int>> rows;
    std::map<int, std::set<int>> columns;
    for (const Point& dot : layout.dots) {
        const bool beside = all.count({dot.x - kGridStep, dot.y}) != 0 || all.count({dot.x + kGridStep, dot.y}) != 0;
        if (beside) {
            rows[dot.y].insert(dot.x);
        } else {
            columns[dot.x].insert(dot.y);
        }
    }
    std::ofstream out(path);
    // The rows' group and the columns' group share one layout: a count of
    // lines, then per line its run count, its row or column, and the runs.
    for (const std::map<int, std::set<int>>* lines : {&rows, &columns}) {
        out << lines->size() << "\n";
        for (const auto& [line, positions] : *lines) {
            const std::vector<Run> runs = Runs(positions);
            out << runs.size() << " " << line;
            for (const Run& run : runs) {
                out << "  " << run.from << " " << run.to;
            }
            out << "\n";
        }
    }
    return Finish(out);
}

bool WriteSpritesFile(const std::string& path, const SpriteSheetArt& sprites) {
    std::ofstream out(path);
    for (int set = 0; set < kAnimSetCount; ++set) {
        const auto& animations = sprites.frames[static_cast<std::size_t>(set)];
        if (set < 10) {
            // A count that serves every animation of the set, then each
            // animation's frames in turn.
            out << animations.front().size();
            for (const auto& frames : animations) {
                for (const FramePlace& place : frames) {
                    out << "  " << place.x << " " << place.y;
                }
            }
        } else {
            // Only the first frame of the single-animation sets is filled.
            out << animations.front().front().x << " " << animations.front().front().y;
        }
        out << "\n";
    }
    return Finish(out);
}

}  // namespace data_generator
