/*
 * Makes a uniquely named folder under the system temporary folder and makes it current.
 * Destruction returns to the previous current folder and removes the folder with its contents,
 * ignoring errors.
 */
#include "temp_folder.h"

#include <fstream>
#include <stdexcept>
#include <cstdlib>
#include <unistd.h>

namespace testing_support {

TempFolder::TempFolder() : previous(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "glomper-test-XXXXXX").string();
    // mkdtemp fills in the X's in place, so path is taken from pattern afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    path = pattern;
    std::filesystem::current_path(path);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous, ignored);
    std::filesystem::remove_all(path, ignored);
}

void TempFolder::WriteText(const std::string& name, const std::string& text) const {
    WriteBytes(name, text);
}

void TempFolder::WriteBytes(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path / name, std::ios::binary);
    out << bytes;
}

}  // namespace testing_support
