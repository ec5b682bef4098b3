#pragma once

// Files held in memory, for the fuzzers, which hand each input to a reader
// as the file it opens: writing a file to disk for every one of millions of
// inputs would be slow. While a name is held, CreateFileA opens these bytes
// in place of any file of that name, and ReadFile reads them as it would
// the file's. The real game never holds one.

#include <cstddef>

namespace platform {

// Holds a copy of the bytes under this name, replacing any held before.
// Handles already open keep what they opened.
void HoldMemoryFile(const char* name, const void* bytes, std::size_t size);
// Lets every held name go.
void DropMemoryFiles();

}  // namespace platform
