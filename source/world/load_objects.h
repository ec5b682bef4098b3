#pragma once

constexpr int kFileActorCount = 10;  // the actor records of "objects.dat"
constexpr int kPowerPillCount = 4;
constexpr int kDotSpacing = 16;      // pixels between two dots of a run
constexpr int kMaxDots = 10000;      // the most dots "dots.dat" may make

// Reads "objects.dat" and then "dots.dat" from the current folder into
// g_World, giving the actors their looks and their nodes from g_Navigator.
// False when either file is missing or malformed or something cannot be
// allocated; start-up then ends. What was appended before the fault stays
// in the world's lists, as after a whole load.
bool LoadObjects();
