#pragma once

// The folder of the data files that the build generates. A run may name
// another one in GLOMPER_DATA_DIR; the test suites are built knowing their
// own as GLOMPER_BUILT_DATA_DIR.

#include <cstdlib>
#include <filesystem>

namespace testing_support {

inline std::filesystem::path GeneratedDataFolder() {
    const char* folder = std::getenv("GLOMPER_DATA_DIR");
    return folder != nullptr ? std::filesystem::path(folder)
                             : std::filesystem::path(GLOMPER_BUILT_DATA_DIR);
}

}  // namespace testing_support
