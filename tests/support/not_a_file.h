#pragma once

// What can stand under a data file's name without being a file the game
// can read: nothing at all, a folder, and a pipe with no writer, which
// would hold a plain open up for ever. The readers refuse each at once.

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

namespace testing_support {

struct NotAFile {
    const char* name;
    void (*make)(const std::filesystem::path& path);
};

inline const NotAFile kNotAFile[] = {
    {"missing", [](const std::filesystem::path&) {}},
    {"a folder", [](const std::filesystem::path& path) { std::filesystem::create_directory(path); }},
    {"a pipe", [](const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
};

}  // namespace testing_support
