// Where the picture lies in windows of the sizes people have: the largest
// rectangle of the frame's 4 : 3 shape, centred. At 1280 x 720 and
// 2560 x 1440 that is 960 and 1920 pixels wide, where SDL's own rounding
// made it a column narrower.

#include <gtest/gtest.h>

#include "platform/sdl/picture_area.h"

namespace {

using sdl_backend::PictureArea;
using sdl_backend::PlacePicture;

TEST(PictureArea, IsTheLargestCentredRectangleOfTheFramesShape) {
    struct Case {
        int width, height;
        PictureArea expected;
    };
    const Case cases[] = {
        {800, 600, {0, 0, 800, 600}},
        {1280, 720, {160, 0, 960, 720}},
        {1920, 1080, {240, 0, 1440, 1080}},
        {2560, 1440, {320, 0, 1920, 1440}},
        {3840, 2160, {480, 0, 2880, 2160}},
        {1366, 768, {171, 0, 1024, 768}},
        {1280, 1024, {0, 32, 1280, 960}},
        {801, 601, {0, 0, 801, 600}},
        {1281, 720, {160, 0, 960, 720}},
        {800, 601, {0, 0, 800, 600}},
        {1, 1, {0, 0, 1, 0}},
        {0, 600, {}},
        {800, -1, {}},
    };
    for (const Case& c : cases) {
        const PictureArea area = PlacePicture(c.width, c.height, 800, 600);
        EXPECT_EQ(area, c.expected) << c.width << " x " << c.height << ": " << area.width << " x "
                                    << area.height << " at " << area.left << ", " << area.top;
    }
}

}  // namespace
