#include "maze/maze_node.h"

#include <cstddef>
#include <utility>

#include "common/game_types.h"
#include "world/actor.h"

MazeNode::MazeNode(int x, int y, int id, int homeDirection)
    : x(x), y(y), id(id), homeDirection(homeDirection), isDoor(false) {}

MazeNode::~MazeNode() = default;

void MazeNode::SetNeighbors(std::vector<MazeNode*> neighbors) {
    this->neighbors = std::move(neighbors);
}

// A way outside the four, or a node not linked yet, has no neighbour: the
// answer is "no way" rather than a read past the list.
MazeNode* MazeNode::GetNeighbor(int dir) {
    if (dir < 0 || static_cast<std::size_t>(dir) >= neighbors.size()) {
        return nullptr;
    }
    return neighbors[dir];
}

bool MazeNode::CanMove(int dir, Actor* actor) {
    if (IsDoor()) {
        return CanMoveFromDoor(dir, actor);
    }
    return GetNeighbor(dir) != nullptr;
}

int MazeNode::GetHomeDirection() {
    return homeDirection;
}

bool MazeNode::IsDoor() {
    return isDoor;
}

bool MazeNode::CanMoveFromDoor(int dir, Actor* actor) {
    const int mode = actor->GetMode();
    if (mode != ModeNone && dir == DirDown) {
        // Only an eaten chaser goes back down into the pen, and it needs no
        // link to do so: the pen's way in is the door itself.
        return mode == ModeEaten;
    }
    return GetNeighbor(dir) != nullptr && dir != DirDown;
}

void MazeNode::SetDoor(bool door) {
    isDoor = door;
}

int MazeNode::GetX() {
    return x;
}

int MazeNode::GetY() {
    return y;
}

int MazeNode::GetId() {
    return id;
}
