/*
 * Compares test pictures in two ways. SamePixels checks the size first and then the colour indices
 * row by row, stopping at the first difference. On a mismatch it writes both pictures as BMP files
 * into one folder under the system temp directory and names them in the failure message.
 * ShowsPicture is a plain true-or-false check of a presented frame's size, indices and palette.
 */
#include "picture_match.h"

#include <filesystem>
#include <sstream>

#include "platform/headless/bmp_writer.h"

namespace shell_testing {

::testing::AssertionResult SamePixels(const Picture& actual, const Picture& expected,
                                      const std::string& name) {
    std::ostringstream difference;
    if (actual.width != expected.width || actual.height != expected.height) {
        difference << "size " << actual.width << " x " << actual.height << ", expected "
                   << expected.width << " x " << expected.height;
    } else {
        // The stream stays empty until a difference is written, so its position acts as the found
        // flag: the inner break leaves the row, and this test stops the outer loop.
        for (int y = 0; y < actual.height && difference.tellp() == 0; ++y) {
            for (int x = 0; x < actual.width; ++x) {
                if (actual.At(x, y) != expected.At(x, y)) {
                    difference << "first difference at (" << x << ", " << y << "): index "
                               << int{actual.At(x, y)} << ", expected " << int{expected.At(x, y)};
                    break;
                }
            }
        }
    }
    if (difference.tellp() == 0) {
        return ::testing::AssertionSuccess();
    }
    // Creation errors are ignored, so the mismatch is still reported when the folder cannot be
    // made.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "glomper-shell-mismatches";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::string stem = (folder / name).string();
    // A side with no pixels, such as a default Picture, gets no file.
    if (actual.width > 0 && actual.height > 0) {
        headless::WriteIndexedBmp(stem + "-actual.bmp", actual.width, actual.height, actual.pixels,
                                  actual.palette.data());
    }
    if (expected.width > 0 && expected.height > 0) {
        headless::WriteIndexedBmp(stem + "-expected.bmp", expected.width, expected.height,
                                  expected.pixels, expected.palette.data());
    }
    return ::testing::AssertionFailure() << name << ": " << difference.str() << " (see " << stem
                                         << "-actual.bmp and " << stem << "-expected.bmp)";
}

bool ShowsPicture(const headless::Frame& frame, const Picture& picture) {
    return frame.width == picture.width && frame.height == picture.height &&
           frame.pixels == picture.pixels && SameColours(frame.palette, picture.palette);
}

}  // namespace shell_testing
