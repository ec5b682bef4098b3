// Writes the game's thirteen data files into one folder: the four text
// files of the maze, the actors, the dots and the sprite frames, and the
// nine pictures, all from the maze's grid and the drawings in this tool.
//
//   glomper-data-generator <output folder> <regular font> <bold font>

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "data_files.h"
#include "level_art.h"
#include "lettering.h"
#include "maze_builder.h"
#include "maze_description.h"
#include "picture_art.h"
#include "sprite_art.h"

namespace {

int Generate(const std::filesystem::path& folder, const std::string& regularPath, const std::string& boldPath) {
    using namespace data_generator;
    const Font regular(regularPath);
    const Font bold(boldPath);
    const MazeLayout layout = BuildMazeLayout(MazeGrid());
    const SpriteSheetArt sprites = DrawSpriteSheet(bold);

    std::filesystem::create_directories(folder);
    auto at = [&](const char* name) { return (folder / name).string(); };
    bool ok = WriteMazeFile(at("maze.dat"), layout) && WriteObjectsFile(at("objects.dat"), layout) &&
              WriteDotsFile(at("dots.dat"), layout) && WriteSpritesFile(at("sprites.dat"), sprites) &&
              sprites.sheet.Write(at("sprites.bmp")) && DrawLevel(layout, bold).Write(at("lvl1.bmp"));
    if (ok) {
        for (const Picture& picture : DrawPictures(sprites, regular, bold)) {
            ok = ok && picture.image.Write(at(picture.fileName.c_str()));
        }
    }
    if (!ok) {
        std::cerr << "glomper-data-generator: cannot write into " << folder << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: glomper-data-generator <output folder> <regular font> <bold font>\n";
        return 2;
    }
    try {
        return Generate(argv[1], argv[2], argv[3]);
    } catch (const std::exception& error) {
        std::cerr << "glomper-data-generator: " << error.what() << "\n";
        return 1;
    }
}
