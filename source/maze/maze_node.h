#pragma once

#include <vector>

class Actor;

// The home direction of the maze's home node, inside the chasers' pen.
constexpr int kHomeMarker = -100;

// One point of the maze where corridors meet, turn or end: its pixel
// position (where an actor's bottom centre stands when on it), its
// neighbour in each Direction, the way an eaten chaser takes from it to get
// home, and whether it is the door of the chasers' pen. Built once by the
// maze reader and only read afterwards.
class MazeNode {
public:
    MazeNode(int x, int y, int id, int homeDirection);
    virtual ~MazeNode();

    // Four entries in Direction order; null where there is no way.
    virtual void SetNeighbors(std::vector<MazeNode*> neighbors);
    virtual MazeNode* GetNeighbor(int dir);
    // May this actor leave the node this way? The links decide, except on
    // the door node (see CanMoveFromDoor).
    virtual bool CanMove(int dir, Actor* actor);
    virtual int GetHomeDirection();
    virtual bool IsDoor();
    // The door is one-way: only an eaten chaser may leave it downwards.
    virtual bool CanMoveFromDoor(int dir, Actor* actor);
    virtual void SetDoor(bool door);
    virtual int GetX();
    virtual int GetY();
    virtual int GetId();

protected:
    int x;
    int y;
    int id;  // the record's place in "maze.dat", counted from 1
    int homeDirection;
    std::vector<MazeNode*> neighbors;  // not owned
    bool isDoor;
};
