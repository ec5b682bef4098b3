#pragma once

// A fresh temporary folder that becomes the current folder for the life of
// the object: the game opens its data files by bare name, so a test lays
// its fixture files here. The folder and everything in it go afterwards.

#include <filesystem>
#include <string>

namespace testing_support {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

    // Writes a file of this name into the folder.
    void WriteText(const std::string& name, const std::string& text) const;
    void WriteBytes(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path path;
    std::filesystem::path previous;
};

}  // namespace testing_support
