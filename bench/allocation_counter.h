#pragma once

#include <cstdint>

// The number of heap allocations the program has made so far. Linking
// allocation_counter.cpp replaces the global operator new of the whole
// program, the game's nothrow allocations included, to count them.
std::uint64_t AllocationCount();
