// glomper-screenshot-check <screenshot.ppm> <data folder> [<picture file>]
//
// Tells whether a screenshot of the desktop shows the game's 800 x 600
// picture at the desktop's top-left, one desktop pixel per game pixel.
//
// Given a picture file of the data folder ("logo.bmp", "menu.bmp", ...), it
// passes when at least 99 % of the pixels have the colour of the same pixel
// of that picture in its own colours: the screen shows that picture. The
// pictures differ from each other in far more pixels than that.
//
// Without one, it tells whether the game is in play. It passes when
//   - at least 80 % of the pixels have the colour of the same pixel of
//     "lvl1.bmp" in its own colours (the maze in the level's colours; the
//     sprites, the eaten dots and the score make up the rest), and
//   - at least 90 % of the visible pixels of the player's first
//     right-facing frame (from "sprites.bmp" as "sprites.dat" places it,
//     in the level's colours) stand at the player's start in "objects.dat":
//     after the get-ready sequence the player waits there, facing right;
//   - and, since the get-ready frames look the same but for their banners,
//     no banner shows: fewer than half the visible pixels of each banner's
//     picture stand at the banners' place.
// Exit code 0 when all of it holds, 1 when not, 2 when a file cannot be read.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "picture.h"

namespace {

constexpr int kTransparent = 253;
constexpr int kSprite = 24;
constexpr int kBannerWidth = 94;
constexpr std::size_t kObjectsValues = 86;  // the banners' place is the last pair
constexpr std::size_t kSpritesValues = 182; // the banners' frames are the last three pairs

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const Rgb&) const = default;
};

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
    Rgb At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A binary PPM ("P6", 255 as the largest value), as ImageMagick writes it.
bool ReadPpm(const std::string& path, Screenshot& shot) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int largest = 0;
    if (!(in >> magic >> shot.width >> shot.height >> largest) || magic != "P6" ||
        largest != 255 || shot.width < 800 || shot.height < 600 || shot.width > 8192 ||
        shot.height > 8192) {
        return false;
    }
    in.get();
    std::vector<unsigned char> bytes(static_cast<std::size_t>(shot.width) * shot.height * 3);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        return false;
    }
    shot.pixels.resize(bytes.size() / 3);
    for (std::size_t i = 0; i < shot.pixels.size(); ++i) {
        shot.pixels[i] = {bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]};
    }
    return true;
}

std::vector<int> ReadNumbers(const std::string& path, std::size_t count) {
    std::ifstream in(path);
    std::vector<int> numbers;
    for (int value = 0; numbers.size() < count && in >> value;) {
        numbers.push_back(value);
    }
    return numbers;
}

// A pixel of a picture in the picture's own colours.
Rgb Colour(const shell_testing::Picture& picture, int index) {
    const PALETTEENTRY& entry = picture.palette[static_cast<std::size_t>(index)];
    return {entry.peRed, entry.peGreen, entry.peBlue};
}

struct Match {
    int visible = 0;   // pixels of the sprite that are not transparent
    int matching = 0;  // of those, the ones the screenshot shows
};

// The sprite of the sheet's width x 24 block at (sx, sy), in the level's
// colours, against the screenshot with its bottom centre on (x, y).
Match Compare(const Screenshot& shot, const shell_testing::Picture& level,
              const shell_testing::Picture& sheet, int sx, int sy, int width, int x, int y) {
    Match match;
    const int left = x - width / 2;
    const int top = y - kSprite;
    for (int row = 0; row < kSprite; ++row) {
        for (int column = 0; column < width; ++column) {
            if (sx + column < 0 || sy + row < 0 || sx + column >= sheet.width ||
                sy + row >= sheet.height || left + column < 0 || top + row < 0 ||
                left + column >= 800 || top + row >= 600) {
                continue;
            }
            const int index = sheet.At(sx + column, sy + row);
            if (index == kTransparent) {
                continue;
            }
            ++match.visible;
            match.matching += shot.At(left + column, top + row) == Colour(level, index) ? 1 : 0;
        }
    }
    return match;
}

// The exit code for a picture: 0 when the screenshot shows it, 1 when not,
// 2 when it cannot be read.
int ShowsPicture(const Screenshot& shot, const std::string& path) {
    shell_testing::Picture picture;
    if (!shell_testing::ReadBmp(path, picture) || picture.width != 800 || picture.height != 600) {
        std::fprintf(stderr, "glomper-screenshot-check: cannot read %s\n", path.c_str());
        return 2;
    }
    int same = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            same += shot.At(x, y) == Colour(picture, picture.At(x, y)) ? 1 : 0;
        }
    }
    std::printf("%s: %d of %d pixels\n", path.c_str(), same, 800 * 600);
    return same * 100 >= 800 * 600 * 99 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr,
                     "usage: glomper-screenshot-check <screenshot.ppm> <data folder> "
                     "[<picture file>]\n");
        return 2;
    }
    const std::string data = argv[2];
    Screenshot shot;
    if (argc == 4) {
        if (!ReadPpm(argv[1], shot)) {
            std::fprintf(stderr, "glomper-screenshot-check: cannot read the screenshot\n");
            return 2;
        }
        return ShowsPicture(shot, data + "/" + argv[3]);
    }
    shell_testing::Picture level;
    shell_testing::Picture sheet;
    const std::vector<int> objects = ReadNumbers(data + "/objects.dat", kObjectsValues);
    const std::vector<int> sprites = ReadNumbers(data + "/sprites.dat", kSpritesValues);
    if (!ReadPpm(argv[1], shot) || !shell_testing::ReadBmp(data + "/lvl1.bmp", level) ||
        !shell_testing::ReadBmp(data + "/sprites.bmp", sheet) || level.width != 800 ||
        level.height != 600 || objects.size() != kObjectsValues ||
        sprites.size() != kSpritesValues || sprites[0] < 1 || sprites[0] > 4) {
        std::fprintf(stderr, "glomper-screenshot-check: cannot read the screenshot or the data\n");
        return 2;
    }

    int sameAsLevel = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            sameAsLevel += shot.At(x, y) == Colour(level, level.At(x, y)) ? 1 : 0;
        }
    }

    // Set 0 of "sprites.dat": a count n, then n pairs for each of the four
    // directions up, down, left and right.
    const int count = sprites[0];
    const Match player = Compare(shot, level, sheet, sprites[1 + 2 * 3 * count],
                                 sprites[2 + 2 * 3 * count], kSprite, objects[1], objects[2]);
    bool banner = false;
    for (int i = 0; i < 3; ++i) {
        const std::size_t pair = kSpritesValues - 6 + 2 * static_cast<std::size_t>(i);
        const Match shown = Compare(shot, level, sheet, sprites[pair], sprites[pair + 1],
                                    kBannerWidth, objects[kObjectsValues - 2],
                                    objects[kObjectsValues - 1]);
        banner = banner || shown.matching * 2 >= shown.visible;
    }

    const bool maze = sameAsLevel * 10 >= 800 * 600 * 8;
    const bool playerShown = player.visible > 0 && player.matching * 10 >= player.visible * 9;
    std::printf("level colours: %d of %d pixels; player: %d of %d pixels; %s\n", sameAsLevel,
                800 * 600, player.matching, player.visible, banner ? "a banner" : "no banner");
    return maze && playerShown && !banner ? 0 : 1;
}
