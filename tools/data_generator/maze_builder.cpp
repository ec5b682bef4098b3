/*
 * Turns the text grid of the maze into the layout the data files need. It checks the grid, then
 * makes a node at every turn, junction, dead end and actor start, and links each node straight to
 * its neighbours in four directions. It then derives the first step of a shortest way home, the
 * nodes the player can reach, and the dots. BuildMazeLayout runs these in a fixed order: checks,
 * nodes with the door moved to its record, links by index, home directions, reach, then the pill
 * check and dots that read the reach. Each failed check throws std::runtime_error with a message.
 */
#include "maze_builder.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <queue>
#include <stdexcept>

#include "maze_description.h"

namespace data_generator {

namespace {

// Steps for directions 0 to 3 in this order: up, down, left, right.
constexpr std::array<int, 4> kColumnStep{0, 0, -1, 1};
constexpr std::array<int, 4> kRowStep{-1, 1, 0, 0};

// XOR with 1 swaps 0 with 1 and 2 with 3, giving the reverse of each direction in that order.
int Opposite(int direction) { return direction ^ 1; }

// Links run straight, so their length in pixels is the sum of both offsets.
int LinkLength(const LayoutNode& from, const LayoutNode& to) {
    // This only holds because BuildMazeLayout links nodes along a single row or column.
    return std::abs(to.at.x - from.at.x) + std::abs(to.at.y - from.at.y);
}

class Grid {
public:
    // Only a reference to rows is kept, so the vector must outlive the Grid; in BuildMazeLayout it
    // is the caller's argument.
    explicit Grid(const std::vector<std::string>& rows) : rows(rows) {
        if (rows.empty() || rows.front().empty()) {
            throw std::runtime_error("the maze grid is empty");
        }
        for (const std::string& row : rows) {
            if (row.size() != rows.front().size()) {
                throw std::runtime_error("the rows of the maze grid differ in length");
            }
        }
    }

    int Width() const { return static_cast<int>(rows.front().size()); }
    int Height() const { return static_cast<int>(rows.size()); }
    char At(int column, int row) const {
        if (column < 0 || row < 0 || column >= Width() || row >= Height()) {
            // Treating cells outside the grid as wall lets neighbour probes and link walks run
            // without bounds checks.
            return kWallCell;
        }
        return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }
    bool IsPath(int column, int row) const { return At(column, row) != kWallCell; }

private:
    const std::vector<std::string>& rows;
};

std::string CellName(int column, int row) {
    return "(" + std::to_string(column) + ", " + std::to_string(row) + ")";
}

void CheckCharacters(const Grid& grid) {
    const std::string known = {kWallCell, kCorridorCell, kPowerPillCell, kPlayerCell, kDoorCell,
                               kHomeCell, kThirdChaserCell, kFourthChaserCell, kPenCell,
                               kDoorwayCell};
    for (int row = 0; row < grid.Height(); ++row) {
        for (int column = 0; column < grid.Width(); ++column) {
            const char cell = grid.At(column, row);
            if (known.find(cell) == std::string::npos) {
                throw std::runtime_error("unknown character at " + CellName(column, row));
            }
            // A closed border keeps every path cell's neighbours inside the grid.
            const bool border = row == 0 || column == 0 || row == grid.Height() - 1 ||
                                column == grid.Width() - 1;
            if (border && cell != kWallCell) {
                throw std::runtime_error("the maze is open at " + CellName(column, row));
            }
        }
    }
}

// Two corridor cells close to each other must be joined by a short,
// straight-ahead way between them; otherwise the wall between them would be
// thinner than a cell, and two sprites on them would overlap.
void CheckCorridorSpacing(const Grid& grid) {
    for (int row = 0; row < grid.Height(); ++row) {
        for (int column = 0; column < grid.Width(); ++column) {
            if (!grid.IsPath(column, row)) {
                continue;
            }
            // Every path cell within two columns and two rows is tested, the cell itself included,
            // which trivially passes.
            for (int dr = -2; dr <= 2; ++dr) {
                for (int dc = -2; dc <= 2; ++dc) {
                    if (!grid.IsPath(column + dc, row + dr)) {
                        continue;
                    }
                    // Cells of a monotone way from here that stay on the path.
                    const int width = std::abs(dc) + 1;
                    const int height = std::abs(dr) + 1;
                    std::vector<bool> reached(static_cast<std::size_t>(width * height), false);
                    // A zero offset takes the positive sign, which is harmless because that axis
                    // has only one cell.
                    const int sc = dc < 0 ? -1 : 1;
                    const int sr = dr < 0 ? -1 : 1;
                    for (int j = 0; j < height; ++j) {
                        for (int i = 0; i < width; ++i) {
                            const bool onPath = grid.IsPath(column + sc * i, row + sr * j);
                            const bool fromStart = i == 0 && j == 0;
                            const bool fromLeft = i > 0 && reached[static_cast<std::size_t>(j * width + i - 1)];
                            const bool fromAbove = j > 0 && reached[static_cast<std::size_t>((j - 1) * width + i)];
                            reached[static_cast<std::size_t>(j * width + i)] =
                                onPath && (fromStart || fromLeft || fromAbove);
                        }
                    }
                    // The last entry is the far corner, the other cell itself.
                    if (!reached.back()) {
                        throw std::runtime_error("corridors too close at " + CellName(column, row) +
                                                 " and " + CellName(column + dc, row + dr));
                    }
                }
            }
        }
    }
}

bool IsMarkedCell(char cell) {
    return cell == kPlayerCell || cell == kDoorCell || cell == kHomeCell ||
           cell == kThirdChaserCell || cell == kFourthChaserCell;
}

// A node wherever the corridor does anything but run straight on, and on
// every cell where an actor starts.
bool IsNodeCell(const Grid& grid, int column, int row) {
    if (!grid.IsPath(column, row)) {
        return false;
    }
    // Marked cells are nodes even inside a straight corridor, so every actor starts on a node.
    if (IsMarkedCell(grid.At(column, row))) {
        return true;
    }
    std::array<bool, 4> open{};
    for (int d = 0; d < 4; ++d) {
        open[static_cast<std::size_t>(d)] = grid.IsPath(column + kColumnStep[static_cast<std::size_t>(d)],
                                                        row + kRowStep[static_cast<std::size_t>(d)]);
    }
    const bool straightVertical = open[kUp] && open[kDown] && !open[kLeft] && !open[kRight];
    const bool straightHorizontal = open[kLeft] && open[kRight] && !open[kUp] && !open[kDown];
    // Any cell other than a straight-through one becomes a node: a corner, a junction, a dead end,
    // or an isolated cell.
    return !straightVertical && !straightHorizontal;
}

int FindNode(const std::map<std::pair<int, int>, int>& index, int column, int row) {
    // Keys are (row, column), so the map orders cells as they are read, row by row.
    const auto found = index.find({row, column});
    return found == index.end() ? kNoLink : found->second;
}

// Home directions: the first step of a shortest way home, in pixels.
void SetHomeDirections(MazeLayout& layout) {
    const int count = static_cast<int>(layout.nodes.size());
    std::vector<int> distance(static_cast<std::size_t>(count), std::numeric_limits<int>::max());
    using Entry = std::pair<int, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    distance[static_cast<std::size_t>(layout.homeNode)] = 0;
    queue.push({0, layout.homeNode});
    while (!queue.empty()) {
        const auto [d, node] = queue.top();
        queue.pop();
        // Entries made stale by a later, shorter distance are skipped.
        if (d != distance[static_cast<std::size_t>(node)]) {
            continue;
        }
        const LayoutNode& here = layout.nodes[static_cast<std::size_t>(node)];
        for (int link : here.links) {
            if (link == kNoLink) {
                continue;
            }
            const LayoutNode& there = layout.nodes[static_cast<std::size_t>(link)];
            const int length = LinkLength(here, there);
            if (d + length < distance[static_cast<std::size_t>(link)]) {
                distance[static_cast<std::size_t>(link)] = d + length;
                queue.push({d + length, link});
            }
        }
    }
    for (int node = 0; node < count; ++node) {
        LayoutNode& here = layout.nodes[static_cast<std::size_t>(node)];
        if (distance[static_cast<std::size_t>(node)] == std::numeric_limits<int>::max()) {
            // An unreached node throws, so every node that passes gets a home direction.
            throw std::runtime_error("node " + std::to_string(node) + " has no way home");
        }
        if (node == layout.homeNode) {
            // Home itself gets the marker value in place of a direction.
            here.homeDirection = kHomeMarkerValue;
            continue;
        }
        int best = std::numeric_limits<int>::max();
        for (int d = 0; d < 4; ++d) {
            const int link = here.links[static_cast<std::size_t>(d)];
            if (link == kNoLink) {
                continue;
            }
            const LayoutNode& there = layout.nodes[static_cast<std::size_t>(link)];
            const int length = LinkLength(here, there);
            if (distance[static_cast<std::size_t>(link)] + length < best) {
                best = distance[static_cast<std::size_t>(link)] + length;
                here.homeDirection = d;
            }
        }
    }
}

// Where the player can go: everywhere but down through the door.
void SetPlayerReach(MazeLayout& layout) {
    // Breadth-first from the player's start. The door record's down link is never followed, so
    // nodes reached only through it stay false.
    layout.playerReaches.assign(layout.nodes.size(), false);
    std::queue<int> queue;
    layout.playerReaches[static_cast<std::size_t>(layout.playerNode)] = true;
    queue.push(layout.playerNode);
    while (!queue.empty()) {
        const int node = queue.front();
        queue.pop();
        for (int d = 0; d < 4; ++d) {
            const int link = layout.nodes[static_cast<std::size_t>(node)].links[static_cast<std::size_t>(d)];
            if (link == kNoLink || (node == kDoorRecord && d == kDown) ||
                layout.playerReaches[static_cast<std::size_t>(link)]) {
                continue;
            }
            layout.playerReaches[static_cast<std::size_t>(link)] = true;
            queue.push(link);
        }
    }
}

// Calls `visit` with the two ends, top or left one first, of every corridor
// the player can walk: a link between two nodes it reaches, the door's way
// down excepted.
template <typename Visit>
void ForEachPlayerCorridor(const MazeLayout& layout, Visit visit) {
    for (std::size_t node = 0; node < layout.nodes.size(); ++node) {
        const LayoutNode& here = layout.nodes[node];
        // Down and right neighbours have the larger coordinate, so from is always the top or left
        // end and each link is visited once.
        for (int d : {kDown, kRight}) {
            const int link = here.links[static_cast<std::size_t>(d)];
            if (link == kNoLink || !layout.playerReaches[node] ||
                !layout.playerReaches[static_cast<std::size_t>(link)] ||
                (static_cast<int>(node) == kDoorRecord && d == kDown)) {
                continue;
            }
            visit(here.at, layout.nodes[static_cast<std::size_t>(link)].at);
        }
    }
}

bool OnPlayerCorridor(const MazeLayout& layout, Point point) {
    bool found = false;
    ForEachPlayerCorridor(layout, [&](Point from, Point to) {
        // A straight link with from ≤ to on both axes makes this box test a test for lying on the
        // segment.
        found = found || (point.x >= from.x && point.x <= to.x && point.y >= from.y &&
                          point.y <= to.y);
    });
    return found;
}

// A dot on every step of every corridor the player can walk, except where
// a power pill lies.
void PlaceDots(MazeLayout& layout) {
    std::map<std::pair<int, int>, Point> dots;
    ForEachPlayerCorridor(layout, [&](Point from, Point to) {
        // One dot every kGridStep pixels. Corridors that share an end give the same key, so the
        // map keeps one dot there.
        for (int y = from.y; y <= to.y; y += kGridStep) {
            for (int x = from.x; x <= to.x; x += kGridStep) {
                dots[{y, x}] = Point{x, y};
            }
        }
    });
    for (const Point& pill : layout.powerPills) {
        dots.erase({pill.y, pill.x});
    }
    // The map's (row, column) keys emit the dots row by row, left to right.
    for (const auto& entry : dots) {
        layout.dots.push_back(entry.second);
    }
}

}  // namespace

Point CellPoint(int column, int row) {
    // For example, cell (2, 3) lies at (kGridLeft + 2·kGridStep, kGridTop + 3·kGridStep).
    return Point{kGridLeft + column * kGridStep, kGridTop + row * kGridStep};
}

MazeLayout BuildMazeLayout(const std::vector<std::string>& rows) {
    const Grid grid(rows);
    CheckCharacters(grid);
    CheckCorridorSpacing(grid);

    MazeLayout layout;
    // Maps each actor character to its index in found, so a second occurrence can be caught.
    std::map<char, int> marked;
    std::vector<LayoutNode> found;
    for (int row = 0; row < grid.Height(); ++row) {
        for (int column = 0; column < grid.Width(); ++column) {
            const char cell = grid.At(column, row);
            if (cell == kPowerPillCell) {
                layout.powerPills.push_back(CellPoint(column, row));
            }
            if (IsNodeCell(grid, column, row)) {
                LayoutNode node;
                node.column = column;
                node.row = row;
                node.at = CellPoint(column, row);
                if (IsMarkedCell(cell)) {
                    if (marked.count(cell) != 0) {
                        throw std::runtime_error(std::string("more than one '") + cell + "' in the maze");
                    }
                    marked[cell] = static_cast<int>(found.size());
                }
                found.push_back(node);
            }
        }
    }
    for (char cell : {kPlayerCell, kDoorCell, kHomeCell, kThirdChaserCell, kFourthChaserCell}) {
        if (marked.count(cell) == 0) {
            throw std::runtime_error(std::string("no '") + cell + "' in the maze");
        }
    }
    // The door's record number has to be a valid index before the door can be moved there.
    if (found.size() <= static_cast<std::size_t>(kDoorRecord)) {
        throw std::runtime_error("the maze needs more nodes than the door's record number");
    }
    if (layout.powerPills.size() != 4) {
        throw std::runtime_error("the maze needs exactly four power pills");
    }

    // Reading order, except that the door moves to the record the game
    // takes as the door.
    const LayoutNode door = found[static_cast<std::size_t>(marked[kDoorCell])];
    // Erasing and inserting shifts other indices, so the saved marked indices go stale. The index
    // map is built afresh and nodeOf searches the grid again.
    found.erase(found.begin() + marked[kDoorCell]);
    found.insert(found.begin() + kDoorRecord, door);
    layout.nodes = found;

    std::map<std::pair<int, int>, int> index;
    for (std::size_t i = 0; i < layout.nodes.size(); ++i) {
        index[{layout.nodes[i].row, layout.nodes[i].column}] = static_cast<int>(i);
    }
    // This returns the node of the first cell holding that character in reading order. Marked
    // cells are always nodes, so the lookup finds one.
    auto nodeOf = [&](char cell) {
        for (int row = 0; row < grid.Height(); ++row) {
            for (int column = 0; column < grid.Width(); ++column) {
                if (grid.At(column, row) == cell) {
                    return FindNode(index, column, row);
                }
            }
        }
        return kNoLink;
    };
    layout.homeNode = nodeOf(kHomeCell);
    layout.playerNode = nodeOf(kPlayerCell);
    // Chaser 0 starts on the door and chaser 1 on the home node.
    layout.chaserNodes = {nodeOf(kDoorCell), nodeOf(kHomeCell), nodeOf(kThirdChaserCell),
                          nodeOf(kFourthChaserCell)};
    // This confirms the door really landed on its record.
    if (layout.chaserNodes[0] != kDoorRecord) {
        throw std::runtime_error("the door is not at its record");
    }

    // Each link runs straight along the corridor to the next node.
    for (LayoutNode& node : layout.nodes) {
        for (int d = 0; d < 4; ++d) {
            int column = node.column + kColumnStep[static_cast<std::size_t>(d)];
            int row = node.row + kRowStep[static_cast<std::size_t>(d)];
            // Walks past straight-through path cells until it meets a node or a wall. Ending on a
            // wall means no link in that direction.
            while (grid.IsPath(column, row) && FindNode(index, column, row) == kNoLink) {
                column += kColumnStep[static_cast<std::size_t>(d)];
                row += kRowStep[static_cast<std::size_t>(d)];
            }
            if (grid.IsPath(column, row)) {
                node.links[static_cast<std::size_t>(d)] = FindNode(index, column, row);
            }
        }
    }
    // Each link must be answered by the neighbour's reverse link back to this node.
    for (std::size_t i = 0; i < layout.nodes.size(); ++i) {
        for (int d = 0; d < 4; ++d) {
            const int link = layout.nodes[i].links[static_cast<std::size_t>(d)];
            if (link != kNoLink &&
                layout.nodes[static_cast<std::size_t>(link)].links[static_cast<std::size_t>(Opposite(d))] !=
                    static_cast<int>(i)) {
                throw std::runtime_error("a one-way link at node " + std::to_string(i));
            }
        }
    }
    const LayoutNode& home = layout.nodes[static_cast<std::size_t>(layout.homeNode)];
    // Home must have a link to the left, and the door must be the node directly above it.
    if (home.links[kLeft] == kNoLink || home.links[kUp] != kDoorRecord) {
        throw std::runtime_error("home needs a way left and the door right above it");
    }

    // Home directions need the links. The reach must be set before OnPlayerCorridor and PlaceDots
    // read it.
    SetHomeDirections(layout);
    SetPlayerReach(layout);
    // Each power pill must lie on a corridor the player can walk.
    for (const Point& pill : layout.powerPills) {
        if (!OnPlayerCorridor(layout, pill)) {
            throw std::runtime_error("a power pill lies off the player's corridors");
        }
    }
    PlaceDots(layout);
    return layout;
}

}  // namespace data_generator
