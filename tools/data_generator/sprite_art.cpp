/*
 * Draws every sprite frame straight in palette indices and packs all the frames into one sheet.
 * Each frame is a 24 x 24 IndexedImage that starts transparent. It is painted by testing every
 * pixel centre against shapes made of circles, ellipses and lines, with later paints overwriting
 * earlier ones. SheetBuilder places frames left to right in a 16-column grid, in the order
 * DrawSpriteSheet draws them. DrawSpriteSheet records each place in art.frames by set, animation
 * and frame. Sets 0 to 12 are the sprites, and directional sets hold four animations in up, down,
 * left, right order. Sets 13 to 15 are the three banners, pasted on a row of their own.
 */
#include "sprite_art.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace data_generator {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSheetColumns = 16;

struct Vec {
    float x;
    float y;
};

// Up, down, left, right, as the game orders directions.
constexpr std::array<Vec, 4> kForward{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};
// The side of the face the player's eye sits on, for each direction.
constexpr std::array<Vec, 4> kEyeSide{{{-1, 0}, {1, 0}, {0, -1}, {0, -1}}};

// Pixel centres of a 24 x 24 frame, relative to its middle.
Vec FromMiddle(int x, int y) {
    // Pixel (0, 0) maps to (-11.5, -11.5) and pixel (12, 12) to (0.5, 0.5), so the middle lies
    // between four pixels.
    return {static_cast<float>(x) + 0.5f - 12.0f, static_cast<float>(y) + 0.5f - 12.0f};
}

float Length(Vec v) { return std::hypot(v.x, v.y); }

bool InEllipse(int x, int y, float cx, float cy, float rx, float ry) {
    // Tests the pixel centre, scaled so that the ellipse becomes the unit circle.
    const float dx = (static_cast<float>(x) + 0.5f - cx) / rx;
    const float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
    return dx * dx + dy * dy <= 1.0f;
}

using Shape = std::function<bool(int, int)>;

// Paints a shape; its rim (points with a neighbour outside it) in the
// outline colour when one is given.
void Paint(IndexedImage& frame, const Shape& inside, const std::function<std::uint8_t(int, int)>& colour,
           int outline = -1) {
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            if (!inside(x, y)) {
                continue;
            }
            // The shape tests are plain arithmetic, so neighbours beyond the frame's edge are
            // asked too. A shape that runs off the edge gets no rim along it.
            const bool rim = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            // An outline of -1, the default, turns the rim off; the rim is then painted in the
            // fill colour like the rest.
            frame.Set(x, y, rim && outline >= 0 ? static_cast<std::uint8_t>(outline) : colour(x, y));
        }
    }
}

IndexedImage NewFrame() { return IndexedImage(kSpriteSize, kSpriteSize, kTransparent); }

// The player: a round face with a mouth that opens toward the way it goes.
void DrawGlomper(IndexedImage& frame, int direction, float mouthHalfAngle, float radius) {
    const Vec forward = kForward[static_cast<std::size_t>(direction)];
    // The mouth is every point beyond 0.8 from the centre whose direction lies within
    // mouthHalfAngle of forward. At 0.84 radians, about 48 degrees each side, it is wide open; at
    // 0.06 it is nearly shut.
    auto inDisc = [=](int x, int y) { return Length(FromMiddle(x, y)) <= radius; };
    auto inMouth = [=](int x, int y) {
        const Vec v = FromMiddle(x, y);
        const float d = Length(v);
        return d > 0.8f && (v.x * forward.x + v.y * forward.y) / d >= std::cos(mouthHalfAngle);
    };
    // The mouth is painted first, without an outline. The body then leaves the wedge out, so its
    // rim outlines the mouth's edges as well as the disc.
    Paint(frame, [=](int x, int y) { return inDisc(x, y) && inMouth(x, y); },
          [](int, int) { return kMouth; });
    Paint(frame, [=](int x, int y) { return inDisc(x, y) && !inMouth(x, y); },
          [=](int x, int y) {
              const Vec v = FromMiddle(x, y);
              // The highlight is a small disc up and left of the centre. The shade covers the part
              // beyond half the radius along (0.55, 0.83), the lower right.
              if (Length({v.x + radius * 0.38f, v.y + radius * 0.42f}) < radius * 0.22f) {
                  return kPlayerLight;
              }
              return (v.x * 0.55f + v.y * 0.83f) > radius * 0.5f ? kPlayerShade : kPlayerBody;
          },
          kPlayerOutline);
    // Only radii 10.5 and 8.5 get an eye; the shrinking caught frames at 7.5 and 4.5 do not.
    // Facing right at 10.5, the pupil sits at (13.5, 6.75).
    if (radius >= 8.0f) {
        const Vec side = kEyeSide[static_cast<std::size_t>(direction)];
        const float ex = 12.0f + forward.x * 1.5f + side.x * radius * 0.5f;
        const float ey = 12.0f + forward.y * 1.5f + side.y * radius * 0.5f;
        Paint(frame, [=](int x, int y) { return InEllipse(x, y, ex, ey, 1.7f, 1.7f); },
              [](int, int) { return kPupil; });
    }
}

// Two eyes looking the way the chaser goes.
void DrawEyes(IndexedImage& frame, int direction) {
    const Vec look = kForward[static_cast<std::size_t>(direction)];
    // The eyes are centred at x 8 and 16 on row 10, nudged 0.8 toward the look. The pupil moves a
    // further 1.7 across or 1.9 up or down, so it sits at the eye's edge. Facing left, the first
    // eye is at 7.2 and its pupil at 5.5.
    for (float cx : {8.0f, 16.0f}) {
        const float ex = cx + look.x * 0.8f;
        const float ey = 10.0f + look.y * 0.8f;
        Paint(frame, [=](int x, int y) { return InEllipse(x, y, ex, ey, 3.2f, 3.9f); },
              [](int, int) { return kEyeWhite; });
        const float px = ex + look.x * 1.7f;
        const float py = ey + look.y * 1.9f;
        Paint(frame, [=](int x, int y) { return InEllipse(x, y, px, py, 1.7f, 1.7f); },
              [](int, int) { return kPupil; });
    }
}

// A chaser: a round-topped body with two little horns and two stubby feet
// that step in turn.
Shape ChaserBody(int frameIndex) {
    // The union of a dome, a rectangle for the sides, two feet and two horns. Any frameIndex other
    // than 0 draws the second step.
    return [=](int x, int y) {
        const float fx = static_cast<float>(x) + 0.5f;
        const float fy = static_cast<float>(y) + 0.5f;
        const bool dome = InEllipse(x, y, 12.0f, 11.5f, 9.6f, 9.6f);
        const bool sides = fx >= 2.6f && fx <= 21.4f && fy >= 11.5f && fy <= 19.5f;
        // The feet swap heights between the two frames, one 1.2 pixels lower than the other, which
        // makes the walk.
        const float leftFootY = frameIndex == 0 ? 20.6f : 19.4f;
        const float rightFootY = frameIndex == 0 ? 19.4f : 20.6f;
        const bool feet = InEllipse(x, y, 6.5f, leftFootY, 4.2f, 2.8f) ||
                          InEllipse(x, y, 17.5f, rightFootY, 4.2f, 2.8f);
        // Each horn is a narrow triangle: half-width 0.5 at y 1, widening by 0.6 per pixel to 2.6
        // at y 4.5.
        const bool horns = (fy >= 1.0f && fy <= 4.5f && std::fabs(fx - 6.0f) <= (fy - 1.0f) * 0.6f + 0.5f) ||
                           (fy >= 1.0f && fy <= 4.5f && std::fabs(fx - 18.0f) <= (fy - 1.0f) * 0.6f + 0.5f);
        return dome || sides || feet || horns;
    };
}

void DrawChaser(IndexedImage& frame, int direction, int frameIndex, std::uint8_t body, std::uint8_t shade) {
    Paint(frame, ChaserBody(frameIndex),
          [=](int x, int y) {
              const Vec v = FromMiddle(x, y);
              // Shade lies past the line where the projection onto (0.45, 0.9) exceeds 6.5, toward
              // the lower right.
              return (v.x * 0.45f + v.y * 0.9f) > 6.5f ? shade : body;
          },
          kChaserOutline);
    // The eyes are painted over the body, then a 4-pixel mouth line goes on row 16.
    DrawEyes(frame, direction);
    for (int x = 10; x <= 13; ++x) {
        frame.Set(x, 16, kChaserOutline);
    }
}

void DrawFrightened(IndexedImage& frame, int direction, int frameIndex) {
    Paint(frame, ChaserBody(frameIndex),
          [=](int x, int y) {
              const Vec v = FromMiddle(x, y);
              // A highlight disc of radius 2 centred 4 left of and 5 above the middle.
              if (Length({v.x + 4.0f, v.y + 5.0f}) < 2.0f) {
                  return kFrightLight;
              }
              return (v.x * 0.45f + v.y * 0.9f) > 6.5f ? kFrightShade : kFrightBody;
          },
          kChaserOutline);
    const Vec look = kForward[static_cast<std::size_t>(direction)];
    for (int cx : {7, 15}) {
        // The look vector's components are -1, 0 or 1, so the 2 x 2 eyes shift by a whole pixel.
        const int ex = cx + static_cast<int>(look.x);
        const int ey = 9 + static_cast<int>(look.y);
        frame.FillRect(ex, ey, 2, 2, kFrightFace);
    }
    // A wobbling mouth.
    for (int x = 5; x <= 18; ++x) {
        // A zigzag of period 4: phases 0 and 1 sit on row 15, phases 2 and 3 on row 16. The second
        // frame shifts it one pixel, so the mouth wobbles.
        const int phase = (x + frameIndex) % 4;
        frame.Set(x, phase < 2 ? 15 : 16, kFrightFace);
    }
}

void DrawSpark(IndexedImage& frame, int x, int y, std::uint8_t colour, int arm) {
    // A plus sign whose arms are arm pixels long; arm 0 sets only the centre pixel.
    for (int d = -arm; d <= arm; ++d) {
        frame.Set(x + d, y, colour);
        frame.Set(x, y + d, colour);
    }
}

// The player caught: it shrinks away into sparks over four frames.
void DrawCaught(IndexedImage& frame, int direction, int frameIndex) {
    const std::array<float, 4> radius{10.5f, 7.5f, 4.5f, 0.0f};
    const std::array<float, 4> mouth{1.1f, 1.7f, 2.3f, 0.0f};
    if (radius[static_cast<std::size_t>(frameIndex)] > 0.0f) {
        DrawGlomper(frame, direction, mouth[static_cast<std::size_t>(frameIndex)],
                    radius[static_cast<std::size_t>(frameIndex)]);
    }
    // Frames 0 to 3 show 0, 4, 8 and 8 sparks. They sit on a ring of radius 9, widened to 9.5 on
    // the last frame, starting at 45 degrees and alternating bright and dim. For frame 1, spark 0
    // lands at 12 + 9 * 0.707 = 18.36, truncated to (18, 18).
    const int sparks = frameIndex == 0 ? 0 : frameIndex == 1 ? 4 : 8;
    const float ring = frameIndex == 3 ? 9.5f : 9.0f;
    for (int i = 0; i < sparks; ++i) {
        const float a = kPi * 2.0f * static_cast<float>(i) / static_cast<float>(sparks) + kPi / 4.0f;
        DrawSpark(frame, static_cast<int>(12.0f + ring * std::cos(a)), static_cast<int>(12.0f + ring * std::sin(a)),
                  i % 2 == 0 ? kSpark : kSparkDim, 1);
    }
    // The last frame has no body: a ring of eight single dim pixels at radius 5 and a bright spark
    // in the middle.
    if (frameIndex == 3) {
        for (int i = 0; i < 8; ++i) {
            const float a = kPi * 2.0f * static_cast<float>(i) / 8.0f;
            DrawSpark(frame, static_cast<int>(12.0f + 5.0f * std::cos(a)), static_cast<int>(12.0f + 5.0f * std::sin(a)),
                      kSparkDim, 0);
        }
        DrawSpark(frame, 12, 12, kSpark, 1);
    }
}

void DrawApple(IndexedImage& frame, int frameIndex) {
    // Two overlapping ellipses give the apple's cleft top. The rim and the lower-right part share
    // the shade colour.
    Paint(frame,
          [](int x, int y) { return InEllipse(x, y, 9.5f, 14.0f, 6.0f, 7.0f) || InEllipse(x, y, 14.5f, 14.0f, 6.0f, 7.0f); },
          [](int x, int y) { return FromMiddle(x, y).x + FromMiddle(x, y).y > 7.0f ? kAppleShade : kAppleRed; },
          kAppleShade);
    frame.FillRect(12, 3, 1, 5, kStem);
    Paint(frame, [](int x, int y) { return InEllipse(x, y, 16.0f, 5.0f, 3.5f, 1.8f); },
          [](int, int) { return kLeafGreen; });
    // The shine is drawn after the body so it sits on top. The second frame adds a glint.
    frame.FillRect(7, 10, 2, 3, kPillShine);
    if (frameIndex == 1) {
        DrawSpark(frame, 19, 9, kSpark, 2);
    }
}

void DrawGem(IndexedImage& frame, int frameIndex) {
    Paint(frame,
          [](int x, int y) {
              const Vec v = FromMiddle(x, y);
              // The upper band widens from half-width 6 at y -6 to 10.8 at y -2. Below it the
              // half-width is 8 - y, narrowing from 10 to a point at y 8.
              return v.y >= -6.0f && v.y <= 8.0f && std::fabs(v.x) <= (v.y < -2.0f ? 6.0f + (v.y + 6.0f) * 1.2f : (8.0f - v.y) * 1.0f);
          },
          [](int x, int y) {
              const Vec v = FromMiddle(x, y);
              // Light in the top-left quarter, dark in the bottom-right, plain blue in the other
              // two.
              if (v.y < -2.0f) {
                  return v.x < 0 ? kGemLight : kGemBlue;
              }
              return v.x < 0 ? kGemBlue : kGemDark;
          },
          kGemDark);
    if (frameIndex == 1) {
        DrawSpark(frame, 7, 6, kWhite, 2);
    }
}

void DrawPowerPill(IndexedImage& frame) {
    // A disc of radius 6.2 with no outline, shining where within 2 of (-2, -2).
    Paint(frame, [](int x, int y) { return Length(FromMiddle(x, y)) <= 6.2f; },
          [](int x, int y) { return Length({FromMiddle(x, y).x + 2.0f, FromMiddle(x, y).y + 2.0f}) < 2.0f ? kPillShine : kPillColour; });
}

void DrawDot(IndexedImage& frame) {
    frame.FillRect(10, 10, 4, 4, kDotColour);
    // Clears the four corners of the 4 x 4 square, at x 10 and 13 and y 10 and 13, to round it.
    for (int corner : {0, 1}) {
        frame.Set(10 + corner * 3, 10, kTransparent);
        frame.Set(10 + corner * 3, 13, kTransparent);
    }
}

IndexedImage DrawBanner(const Font& font, const char* word) {
    constexpr float kCorner = 6.0f;
    // The canvas starts in the edge colour. The plate, inset 2 pixels with corner radius 4, leaves
    // a 2-pixel border whose inner curve follows the outer corner of 6.
    RgbCanvas canvas(kBannerWidth, kSpriteSize, PaletteColour(kBannerEdge));
    canvas.FillRoundedRect(2.0f, 2.0f, kBannerWidth - 4.0f, kSpriteSize - 4.0f, kCorner - 2.0f,
                           PaletteColour(kBannerPlate));
    TextStyle style;
    style.top = PaletteColour(kPlayerLight);
    style.bottom = PaletteColour(kPlayerShade);
    // Lettering in the player's light-to-shade gradient, size 15, centred horizontally at y 17.
    DrawText(canvas, font, word, 15, kBannerWidth / 2, 17, Align::kCentre, style);
    IndexedImage banner = canvas.Quantize(false);
    // Outside the plate's rounded corners the banner is see-through, with a
    // hard edge so that no fringe of the key's colour is left.
    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kBannerWidth; ++x) {
            // Tested at pixel centres against the whole banner with corner 6; only pixels whose
            // centre lies outside turn transparent.
            if (RoundedRectDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 0.0f, 0.0f,
                                    kBannerWidth, kSpriteSize, kCorner) > 0.0f) {
                banner.Set(x, y, kTransparent);
            }
        }
    }
    return banner;
}

class SheetBuilder {
public:
    explicit SheetBuilder(SpriteSheetArt& art) : art(art) {}

    // Puts a 24 x 24 frame at the next cell of the sheet.
    FramePlace Add(const IndexedImage& frame) {
        // Cell n lands at column n % 16 and row n / 16, so cell 17 goes to (24, 24).
        const FramePlace place{(cell % kSheetColumns) * kSpriteSize, (cell / kSheetColumns) * kSpriteSize};
        art.sheet.Paste(frame, place.x, place.y);
        ++cell;
        return place;
    }
    // Rounds cell up to the next multiple of 16, so 82 becomes 96. At a row start it stays put, so
    // a repeated call never skips a row.
    void NextRow() { cell = (cell + kSheetColumns - 1) / kSheetColumns * kSheetColumns; }
    int Row() const { return cell / kSheetColumns; }

private:
    // Refers to the art being built, so the builder must not outlive it.
    SpriteSheetArt& art;
    int cell = 0;
};

}  // namespace

const std::array<const char*, 3>& BannerWords() {
    // Their order fixes the sets: READY in 13, STEADY in 14, GO! in 15.
    static const std::array<const char*, 3> words{"READY", "STEADY", "GO!"};
    return words;
}

SpriteSheetArt DrawSpriteSheet(const Font& boldFont) {
    SpriteSheetArt art;
    constexpr int kRows = 7;
    // Starts fully transparent, so cells that no frame uses stay see-through. The sheet is 16 x 24
    // = 384 pixels wide and 7 rows, 168 pixels, high.
    art.sheet = IndexedImage(kSheetColumns * kSpriteSize, kRows * kSpriteSize, kTransparent);
    SheetBuilder builder(art);

    // A directional set: for each of the four ways, its frames in turn.
    auto directional = [&](int set, int frameCount, const std::function<void(IndexedImage&, int, int)>& draw) {
        // Frames go onto the sheet direction by direction, with each direction's frames
        // consecutive; animation d of the set is direction d.
        art.frames[static_cast<std::size_t>(set)].resize(4);
        for (int d = 0; d < 4; ++d) {
            for (int k = 0; k < frameCount; ++k) {
                IndexedImage frame = NewFrame();
                draw(frame, d, k);
                art.frames[static_cast<std::size_t>(set)][static_cast<std::size_t>(d)].push_back(builder.Add(frame));
            }
        }
    };
    auto single = [&](int set, int frameCount, const std::function<void(IndexedImage&, int)>& draw) {
        art.frames[static_cast<std::size_t>(set)].resize(1);
        for (int k = 0; k < frameCount; ++k) {
            IndexedImage frame = NewFrame();
            draw(frame, k);
            art.frames[static_cast<std::size_t>(set)][0].push_back(builder.Add(frame));
        }
    };

    // Mouth half-angles in radians, opening wider frame by frame.
    const std::array<float, 4> mouth{0.06f, 0.32f, 0.58f, 0.84f};
    directional(0, 4, [&](IndexedImage& f, int d, int k) { DrawGlomper(f, d, mouth[static_cast<std::size_t>(k)], 10.5f); });
    // After the 16 player frames, cell is already 16, so this call leaves it there.
    builder.NextRow();
    const std::array<std::pair<std::uint8_t, std::uint8_t>, 4> chaserColours{
        {{kChaser1Body, kChaser1Shade}, {kChaser2Body, kChaser2Shade},
         {kChaser3Body, kChaser3Shade}, {kChaser4Body, kChaser4Shade}}};
    for (int chaser = 0; chaser < 4; ++chaser) {
        const auto colours = chaserColours[static_cast<std::size_t>(chaser)];
        directional(1 + chaser, 2, [&](IndexedImage& f, int d, int k) { DrawChaser(f, d, k, colours.first, colours.second); });
    }
    directional(5, 2, DrawFrightened);
    directional(6, 1, [](IndexedImage& f, int d, int) { DrawEyes(f, d); });
    single(8, 2, DrawApple);
    single(9, 2, DrawGem);
    // Sheet position follows call order, not set number, so the caught frames come after the apple
    // and gem, at cells 64 to 79.
    directional(7, 4, DrawCaught);
    single(10, 1, [](IndexedImage& f, int) { DrawPowerPill(f); });
    single(11, 1, [](IndexedImage& f, int) { DrawDot(f); });
    // A smaller player of radius 8.5, facing right with the third mouth opening; it is still large
    // enough for an eye.
    single(12, 1, [&](IndexedImage& f, int) { DrawGlomper(f, 3, mouth[2], 8.5f); });
    // The 83 frames fill cells 0 to 82. This call moves to cell 96, so the banners start on row 6,
    // at y 144, the sheet's last row.
    builder.NextRow();

    const int bannerTop = builder.Row() * kSpriteSize;
    for (int b = 0; b < 3; ++b) {
        // Banners are pasted side by side with a 2-pixel gap rather than through the builder. Each
        // one becomes a set with a single animation of one frame.
        const FramePlace place{b * (kBannerWidth + 2), bannerTop};
        art.sheet.Paste(DrawBanner(boldFont, BannerWords()[static_cast<std::size_t>(b)]), place.x, place.y);
        art.frames[static_cast<std::size_t>(13 + b)] = {{place}};
    }
    return art;
}

}  // namespace data_generator
