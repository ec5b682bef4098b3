// The program's global allocation and deallocation functions, counting
// every allocation. They live in a file of their own so that the compiler
// never sees a delete paired with a new it cannot match.

#include "allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Counted before malloc, so allocations of zero bytes and allocations that fail are counted too.
// Relaxed order is enough: the counters guard no other memory.
std::atomic<std::uint64_t> allocationCount{0};
// Starts at 0, so until WatchAllocationSize is called, requests of zero bytes are the watched
// ones. Changing the size does not reset watchedCount.
std::atomic<std::size_t> watchedSize{0};
std::atomic<std::uint64_t> watchedCount{0};

void* CountedAllocation(std::size_t size) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (size == watchedSize.load(std::memory_order_relaxed)) {
        watchedCount.fetch_add(1, std::memory_order_relaxed);
    }
    // A request of zero bytes takes 1 byte, so that malloc never answers null merely for the size
    // and each new gets a pointer of its own.
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

std::uint64_t AllocationCount() { return allocationCount.load(std::memory_order_relaxed); }

void WatchAllocationSize(std::size_t size) { watchedSize.store(size, std::memory_order_relaxed); }

std::uint64_t WatchedAllocationCount() { return watchedCount.load(std::memory_order_relaxed); }

// The throwing forms turn a null from malloc into bad_alloc; the nothrow forms below pass the null
// back.
void* operator new(std::size_t size) {
    if (void* memory = CountedAllocation(size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    if (void* memory = CountedAllocation(size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAllocation(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAllocation(size);
}

// Every form frees memory from CountedAllocation's malloc; the sized forms ignore the size.
// Deallocations are not counted.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
