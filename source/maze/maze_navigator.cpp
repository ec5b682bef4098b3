#include "maze/maze_navigator.h"

#include <cstddef>
#include <utility>

#include "common/game_types.h"
#include "maze/maze_node.h"
#include "world/actor.h"
#include "world/game_world.h"

namespace {

bool IsWay(int dir) {
    return dir >= DirUp && dir <= DirRight;
}

// Whether the node has a neighbour that way. Only the four ways are ever
// asked of a node, so nothing is read outside its links.
bool HasLink(MazeNode* node, int dir) {
    return IsWay(dir) && node->GetNeighbor(dir) != nullptr;
}

// Arrival and nearness look only along the way the actor moves: it has got
// there once its coordinate on that axis equals the node's or has gone past.
// Worked in 64 bits, since positions come from the data files.
bool WithinAhead(int dir, long long actorX, long long actorY, MazeNode* node, int tolerance) {
    switch (dir) {
        case DirUp:
            return actorY - tolerance <= node->GetY();
        case DirDown:
            return actorY + tolerance >= node->GetY();
        case DirLeft:
            return actorX - tolerance <= node->GetX();
        case DirRight:
            return actorX + tolerance >= node->GetX();
        default:
            return false;
    }
}

}  // namespace

MazeNavigator::MazeNavigator() : pendingTurn(DirNone), world(nullptr) {}

MazeNavigator::~MazeNavigator() = default;

void MazeNavigator::Init(std::vector<MazeNode*> nodes, GameWorld* world) {
    pendingTurn = DirNone;
    this->nodes = std::move(nodes);
    this->world = world;
}

void MazeNavigator::SteerActor(int index, int dir) {
    Actor* actor = ActorAt(index);
    // The pause swallows keys whole: the buffered turn stays as it was.
    if (actor == nullptr || actor->IsFrozen()) {
        return;
    }
    // A key names one of the four ways, and an actor that has never been
    // given a node cannot be turned at one.
    MazeNode* target = actor->GetTargetNode();
    if (!IsWay(dir) || target == nullptr) {
        return;
    }
    if (HasReachedNode(index) || IsOnNode(index)) {
        actor->SetPosition(target->GetX(), target->GetY());
        pendingTurn = dir;
        TurnAtNode(index);
        return;
    }
    if (IsOppositeDirection(index, dir)) {
        // Turning back needs the node it came from to head for; an actor that
        // has left no node yet keeps going.
        if (actor->GetPreviousNode() == nullptr) {
            return;
        }
        // The buffered turn stays: it is tried at the node now ahead.
        actor->SetDirection(dir);
        ReverseNodes(index);
        return;
    }
    if (IsNearNode(index)) {
        pendingTurn = dir;
    }
}

void MazeNavigator::UpdateActor(int index) {
    Actor* actor = ActorAt(index);
    if (actor == nullptr || actor->IsFrozen()) {
        return;
    }
    MazeNode* target = actor->GetTargetNode();
    if (target != nullptr && HasReachedNode(index)) {
        if (index == kPlayerIndex) {
            actor->SetPosition(target->GetX(), target->GetY());
            TurnAtNode(index);
        } else if (index >= kFirstChaserIndex && index <= kLastChaserIndex) {
            // The chaser decides while its target is still the node it has
            // reached. A decision that leads nowhere from that node stops it
            // there rather than sending it toward no node at all.
            const int dir = actor->ChooseDirection(index);
            if (HasLink(target, dir)) {
                actor->SetDirection(dir);
                TurnAtNode(index);
            } else {
                actor->Stop();
            }
        }
    }
    actor->Move();
}

MazeNode* MazeNavigator::GetNode(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= nodes.size()) {
        return nullptr;
    }
    return nodes[index];
}

Actor* MazeNavigator::ActorAt(int index) {
    return world != nullptr ? world->GetActor(index) : nullptr;
}

void MazeNavigator::ReverseNodes(int index) {
    Actor* actor = ActorAt(index);
    MazeNode* target = actor->GetTargetNode();
    actor->SetTargetNode(actor->GetPreviousNode());
    actor->SetPreviousNode(target);
}

void MazeNavigator::AdvanceNode(int index, int dir) {
    Actor* actor = ActorAt(index);
    MazeNode* reached = actor->GetTargetNode();
    actor->SetPreviousNode(reached);
    actor->SetTargetNode(reached->GetNeighbor(dir));
}

void MazeNavigator::TurnAtNode(int index) {
    Actor* actor = ActorAt(index);
    MazeNode* node = actor->GetTargetNode();
    const int cur = actor->GetDirection();
    if (index != kPlayerIndex) {
        if (HasLink(node, cur)) {
            AdvanceNode(index, cur);
        } else {
            actor->Stop();
        }
        return;
    }
    // A way must be both open to the player and linked, so that the player
    // always has a node ahead of it.
    auto allows = [&](int dir) { return HasLink(node, dir) && node->CanMove(dir, actor); };
    if (allows(pendingTurn)) {
        actor->SetDirection(pendingTurn);
        AdvanceNode(index, pendingTurn);
    } else if (allows(cur)) {
        actor->SetDirection(cur);
        AdvanceNode(index, cur);
    } else {
        actor->Stop();
    }
    // A buffered turn is tried at the one node that follows it, never later.
    pendingTurn = DirNone;
}

bool MazeNavigator::IsNearNode(int index) {
    Actor* actor = ActorAt(index);
    MazeNode* node = actor->GetTargetNode();
    return node != nullptr &&
           WithinAhead(actor->GetDirection(), actor->GetX(), actor->GetY(), node, kNearNodeDistance);
}

bool MazeNavigator::HasReachedNode(int index) {
    Actor* actor = ActorAt(index);
    MazeNode* node = actor->GetTargetNode();
    return node != nullptr && WithinAhead(actor->GetDirection(), actor->GetX(), actor->GetY(), node,
                                          kReachedNodeTolerance);
}

bool MazeNavigator::IsOppositeDirection(int index, int dir) {
    const int cur = ActorAt(index)->GetDirection();
    return (dir == DirUp && cur == DirDown) || (dir == DirDown && cur == DirUp) ||
           (dir == DirLeft && cur == DirRight) || (dir == DirRight && cur == DirLeft);
}

bool MazeNavigator::IsOnNode(int index) {
    Actor* actor = ActorAt(index);
    MazeNode* node = actor->GetTargetNode();
    return node != nullptr && actor->GetX() == node->GetX() && actor->GetY() == node->GetY();
}
