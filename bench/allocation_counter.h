#pragma once

#include <cstddef>
#include <cstdint>

// The number of heap allocations the program has made so far. Linking
// allocation_counter.cpp replaces the global operator new of the whole
// program, the game's nothrow allocations included, to count them.
std::uint64_t AllocationCount();

// Allocations of exactly this many bytes are also counted on their own, so
// that a test can tell one kind of allocation from the others by its size.
void WatchAllocationSize(std::size_t size);
std::uint64_t WatchedAllocationCount();
