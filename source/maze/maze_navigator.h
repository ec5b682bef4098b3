#pragma once

#include <vector>

class Actor;
class GameWorld;
class MazeNode;

// How far ahead of the player its target node may be for a key to be kept
// as the turn to take there.
constexpr int kNearNodeDistance = 40;
// How far short of its target node an actor already counts as arrived.
constexpr int kReachedNodeTolerance = 0;

// Moves the player and the four chasers from node to node. It holds the
// maze's nodes and the player's buffered turn; everything else about an
// actor lives in the actor, fetched from the world by its index at every
// test and change.
class MazeNavigator {
public:
    MazeNavigator();
    virtual ~MazeNavigator();

    // The nodes in "maze.dat" order and the world to find actors in.
    virtual void Init(std::vector<MazeNode*> nodes, GameWorld* world);
    // One arrow key for an actor (the player).
    virtual void SteerActor(int index, int dir);
    // One frame step for an actor: turn at a reached node, then move.
    virtual void UpdateActor(int index);
    // The node of a record of "maze.dat", counted from 0; null outside the list.
    virtual MazeNode* GetNode(int index);

protected:
    // The actor at that index of the world's list; null without a world or
    // outside the list.
    Actor* ActorAt(int index);
    void ReverseNodes(int index);
    void AdvanceNode(int index, int dir);
    void TurnAtNode(int index);
    bool IsNearNode(int index);
    bool HasReachedNode(int index);
    bool IsOppositeDirection(int index, int dir);
    bool IsOnNode(int index);

    int pendingTurn;
    std::vector<MazeNode*> nodes;  // not owned: nodes live until the program ends
    GameWorld* world;
};

// Defined with the shell's globals.
extern MazeNavigator g_Navigator;
