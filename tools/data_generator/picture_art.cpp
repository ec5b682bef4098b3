/*
 * Paints the seven full-screen pictures on an RGB canvas and quantises each one to the shared
 * palette. Every picture starts from Backdrop and adds lettering through DrawText in the title or
 * body style. It places enlarged frames from the already built sprite sheet with Sprite, then ends
 * with Quantize(true). Sprite sets are indexed as DrawSpriteSheet fills them: 0 the player, 1 to 4
 * the chasers, 5 the frightened chaser, 11 the dot. In directional sets the animation index is the
 * direction: 0 up, 1 down, 2 left, 3 right. DrawPictures runs the painters in a fixed order and
 * pairs each image with its file name.
 */
#include "picture_art.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "level_art.h"
#include "level_places.h"

namespace data_generator {

namespace {

const Rgb kInk{8, 4, 30};
const Rgb kText{232, 234, 255};
const Rgb kSoftText{170, 176, 230};

// Holds both fonts by reference, so the Font objects passed to DrawPictures must outlive every
// painter call.
struct Fonts {
    const Font& regular;
    const Font& bold;
};

// The night-sky backdrop every picture shares, framed like the maze's walls.
RgbCanvas Backdrop() {
    RgbCanvas canvas(kScreenWidth, kScreenHeight, PaletteColour(kBlack));
    for (int y = 0; y < kScreenHeight; ++y) {
        // Each row gets its own blend. Dividing by kScreenHeight - 1 makes the last row exactly
        // the bottom colour.
        const Rgb row = Mix(Rgb{4, 6, 30}, Rgb{46, 14, 70}, static_cast<float>(y) / (kScreenHeight - 1));
        canvas.FillRect(0, y, kScreenWidth, 1, row);
    }
    // A scatter of faint stars, the same on every run.
    unsigned seed = 12345;
    for (int i = 0; i < 220; ++i) {
        // A linear congruential step with unsigned wrap-around. Two steps per star give x and y,
        // with the low bits dropped by the shift. The last seed also sets the strength, from 0.2
        // to 0.79.
        seed = seed * 1103515245u + 12345u;
        const int x = static_cast<int>((seed >> 8) % kScreenWidth);
        seed = seed * 1103515245u + 12345u;
        const int y = static_cast<int>((seed >> 8) % kScreenHeight);
        canvas.Blend(x, y, Rgb{210, 210, 255}, 0.2f + static_cast<float>((seed >> 4) % 60) / 100.0f);
    }
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            // Signed distance, at the pixel centre, to a rounded rectangle inset 20 pixels on
            // every side with corner radius 14.
            const float d = RoundedRectDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 20, 20,
                                                kScreenWidth - 40, kScreenHeight - 40, 14);
            // Pixels at least half a pixel inside keep the sky. Beyond that the wall colour's
            // weight grows with d: 0 at -0.5, one half on the edge, full from 0.5 outward. This
            // gives an antialiased border with solid walls all round.
            if (d <= -0.5f) {
                continue;
            }
            canvas.Blend(x, y, PaletteColour(WallColour(d, false)), std::clamp(d + 0.5f, 0.0f, 1.0f));
        }
    }
    return canvas;
}

TextStyle TitleStyle() {
    // The same gold endpoints as the palette's gold ramp, so the gradient quantises onto nearby
    // entries. Lose copies this style and swaps in its own colours.
    TextStyle style;
    style.top = Rgb{255, 246, 160};
    style.bottom = Rgb{236, 110, 0};
    style.outline = 3.0f;
    style.outlineColour = kInk;
    style.shadow = 5;
    style.shadowColour = Rgb{0, 0, 0};
    return style;
}

TextStyle BodyStyle(Rgb colour = kText) {
    TextStyle style;
    style.top = style.bottom = colour;
    style.shadow = 2;
    style.shadowColour = Rgb{0, 0, 0};
    return style;
}

void Footer(RgbCanvas& canvas, const Fonts& fonts, const std::string& text) {
    // Every picture places its footer centred at the same height, y 548.
    DrawText(canvas, fonts.regular, text, 22, kScreenWidth / 2, 548, Align::kCentre, BodyStyle(kSoftText));
}

// A key drawn as a key cap, with its label centred on it.
void KeyCap(RgbCanvas& canvas, const Fonts& fonts, const std::string& label, int left, int top, int width) {
    constexpr int kHeight = 44;
    // Three layers: a near-black copy shifted 3 down as the cap's shadow, then the rim, then a
    // lighter face. The face is inset 3 at the sides and 2 at the top and is 8 shorter, so the rim
    // shows 6 pixels thick along the bottom.
    canvas.FillRoundedRect(static_cast<float>(left), static_cast<float>(top + 3), static_cast<float>(width), kHeight, 8, Rgb{0, 0, 10});
    canvas.FillRoundedRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(width), kHeight, 8, Rgb{150, 160, 210});
    canvas.FillRoundedRect(static_cast<float>(left + 3), static_cast<float>(top + 2), static_cast<float>(width - 6), kHeight - 8, 6, Rgb{236, 238, 255});
    TextStyle style;
    style.top = style.bottom = Rgb{20, 24, 70};
    DrawText(canvas, fonts.bold, label, 24, left + width / 2, top + 30, Align::kCentre, style);
}

// A frame of the sprite sheet, enlarged.
void Sprite(RgbCanvas& canvas, const SpriteSheetArt& sprites, int set, int animation, int frame, int scale,
            int centreX, int centreY) {
    // Looks up where the frame sits on the sheet. The set, animation and frame must exist in
    // sprites.frames.
    const FramePlace place = sprites.frames[static_cast<std::size_t>(set)][static_cast<std::size_t>(animation)]
                                           [static_cast<std::size_t>(frame)];
    // Shifts by half the enlarged size so the frame is centred. At scale 3 the 72-pixel frame
    // starts 36 pixels left of and above the given centre.
    canvas.DrawSprite(sprites.sheet, place.x, place.y, kSpriteSize, kSpriteSize, scale,
                      centreX - kSpriteSize * scale / 2, centreY - kSpriteSize * scale / 2);
}

// Glomper heading right along a line of dots, with the four chasers behind.
void Parade(RgbCanvas& canvas, const SpriteSheetArt& sprites, int y, int scale, bool withDots) {
    // Spacing between figures is 24 * 3 + 12 = 84 pixels at scale 3. The player stands one step
    // right of the screen's middle, facing right (animation 3).
    const int step = kSpriteSize * scale + 12;
    const int glomperX = kScreenWidth / 2 + step;
    Sprite(canvas, sprites, 0, 3, 2, scale, glomperX, y);
    for (int chaser = 0; chaser < 4; ++chaser) {
        // Chasers go leftward in set order 4, 3, 2, 1, each one step further back plus a 20-pixel
        // gap after the player. They alternate walking frames.
        Sprite(canvas, sprites, 4 - chaser, 3, chaser % 2, scale, glomperX - step * (chaser + 1) - 20, y);
    }
    if (withDots) {
        for (int i = 1; i <= 3; ++i) {
            // Dots lie ahead of the player, at offsets of 80, 120 and 160 pixels at scale 3.
            Sprite(canvas, sprites, 11, 0, 0, scale, glomperX + 40 * i * scale / 3 + 40, y);
        }
    }
}

IndexedImage Logo(const SpriteSheetArt& sprites, const Fonts& fonts) {
    RgbCanvas canvas = Backdrop();
    // Three concentric circles, radii 150, 144 and 138, make a ring round the enlarged player.
    canvas.FillCircle(400, 230, 150, Rgb{14, 20, 70});
    canvas.FillCircle(400, 230, 144, Rgb{24, 34, 110});
    canvas.FillCircle(400, 230, 138, Rgb{10, 14, 52});
    // Scale 9 gives a 216-pixel player facing right, centred 8 pixels left of the ring's centre.
    // Three dots follow at scale 6, at x 560, 620 and 680.
    Sprite(canvas, sprites, 0, 3, 2, 9, 392, 230);
    for (int i = 0; i < 3; ++i) {
        Sprite(canvas, sprites, 11, 0, 0, 6, 560 + i * 60, 230);
    }
    DrawText(canvas, fonts.bold, "GLOMPER", 84, kScreenWidth / 2, 480, Align::kCentre, TitleStyle());
    DrawText(canvas, fonts.regular, "a maze-chase game", 26, kScreenWidth / 2, 528, Align::kCentre, BodyStyle(kSoftText));
    return canvas.Quantize(true);
}

IndexedImage Title(const SpriteSheetArt& sprites, const Fonts& fonts) {
    RgbCanvas canvas = Backdrop();
    DrawText(canvas, fonts.bold, "Glomper", 140, kScreenWidth / 2, 250, Align::kCentre, TitleStyle());
    DrawText(canvas, fonts.regular, "Eat every dot. Mind the chasers.", 28, kScreenWidth / 2, 310, Align::kCentre,
             BodyStyle());
    Parade(canvas, sprites, 410, 3, true);
    Footer(canvas, fonts, "Press any key");
    return canvas.Quantize(true);
}

IndexedImage Menu(const SpriteSheetArt& sprites, const Fonts& fonts) {
    RgbCanvas canvas = Backdrop();
    DrawText(canvas, fonts.bold, "Glomper", 88, kScreenWidth / 2, 140, Align::kCentre, TitleStyle());
    // Each key letter is paired with its label. Rows are 64 pixels apart from y 190; the cap sits
    // at x 280, 48 wide, and the label starts 28 pixels after it.
    const std::array<std::pair<const char*, const char*>, 5> items{
        {{"N", "New game"}, {"R", "Resume"}, {"C", "Controls"}, {"A", "About"}, {"Q", "Quit"}}};
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int top = 190 + static_cast<int>(i) * 64;
        KeyCap(canvas, fonts, items[i].first, 280, top, 48);
        DrawText(canvas, fonts.bold, items[i].second, 34, 356, top + 34, Align::kLeft, BodyStyle());
    }
    Sprite(canvas, sprites, 0, 3, 1, 4, 130, 330);
    Sprite(canvas, sprites, 1, 2, 0, 4, 670, 330);
    Footer(canvas, fonts, "Press a key to choose");
    return canvas.Quantize(true);
}

IndexedImage Controls(const SpriteSheetArt& sprites, const Fonts& fonts) {
    RgbCanvas canvas = Backdrop();
    DrawText(canvas, fonts.bold, "Controls", 64, kScreenWidth / 2, 120, Align::kCentre, TitleStyle());
    const std::array<const char*, 4> arrows{"\u2190", "\u2191", "\u2193", "\u2192"};
    // Four caps 54 pixels apart starting at x 120 span 120 to 330. The text column for all three
    // rows starts at 360.
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        KeyCap(canvas, fonts, arrows[i], 120 + static_cast<int>(i) * 54, 180, 48);
    }
    DrawText(canvas, fonts.bold, "Move Glomper", 30, 360, 212, Align::kLeft, BodyStyle());
    // The P cap (228 to 276) and the wider Esc cap (210 to 294) share the centre x 252.
    KeyCap(canvas, fonts, "P", 228, 260, 48);
    DrawText(canvas, fonts.bold, "Pause and carry on", 30, 360, 292, Align::kLeft, BodyStyle());
    KeyCap(canvas, fonts, "Esc", 210, 340, 84);
    DrawText(canvas, fonts.bold, "Back to the menu", 30, 360, 372, Align::kLeft, BodyStyle());
    DrawText(canvas, fonts.regular, "A turn pressed up to 40 pixels before a corner is kept,", 21,
             kScreenWidth / 2, 430, Align::kCentre, BodyStyle(kSoftText));
    DrawText(canvas, fonts.regular, "and Glomper takes it at the corner if the way is open.", 21,
             kScreenWidth / 2, 458, Align::kCentre, BodyStyle(kSoftText));
    // The player facing left, with its third mouth opening.
    Sprite(canvas, sprites, 0, 2, 2, 3, 690, 200);
    Footer(canvas, fonts, "Press any key to return to the menu");
    return canvas.Quantize(true);
}

IndexedImage About(const SpriteSheetArt& sprites, const Fonts& fonts) {
    RgbCanvas canvas = Backdrop();
    DrawText(canvas, fonts.bold, "About", 64, kScreenWidth / 2, 120, Align::kCentre, TitleStyle());
    const std::array<const char*, 7> lines{
        "Glomper is always hungry, and the maze is full of dots.",
        "Clear every one of them to win, while four chasers",
        "roam the corridors looking for you.",
        "",
        "A power pill in each corner turns the tables: for a",
        "while the chasers flee, and you can eat them too.",
        "If a chaser catches you, you lose a life.",
    };
    // Lines are 36 pixels apart from y 190. The empty entry still takes its slot, leaving a gap
    // between the two paragraphs.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        DrawText(canvas, fonts.regular, lines[i], 25, kScreenWidth / 2, 190 + static_cast<int>(i) * 36,
                 Align::kCentre, BodyStyle());
    }
    for (int i = 0; i < 4; ++i) {
        // Four frightened chasers (set 5) face left on alternating frames at x 310 to 490. The
        // player at x 250 also faces left.
        Sprite(canvas, sprites, 5, 2, i % 2, 2, 310 + i * 60, 470);
    }
    Sprite(canvas, sprites, 0, 2, 3, 2, 250, 470);
    Footer(canvas, fonts, "Press any key to return to the menu");
    return canvas.Quantize(true);
}

IndexedImage Win(const SpriteSheetArt& sprites, const Fonts& fonts) {
    RgbCanvas canvas = Backdrop();
    DrawText(canvas, fonts.bold, "Maze cleared!", 80, kScreenWidth / 2, 190, Align::kCentre, TitleStyle());
    DrawText(canvas, fonts.regular, "Every dot is eaten. Well played!", 30, kScreenWidth / 2, 256, Align::kCentre,
             BodyStyle());
    Sprite(canvas, sprites, 0, 3, 3, 6, kScreenWidth / 2, 380);
    // The chasers scatter, frightened, two to each side.
    for (int i = 0; i < 4; ++i) {
        // Chasers 0 and 1 face left at x 150 and 240; chasers 2 and 3 face right at x 560 and 650.
        Sprite(canvas, sprites, 5, i < 2 ? 2 : 3, i % 2, 3, i < 2 ? 150 + i * 90 : 560 + (i - 2) * 90, 380);
    }
    Footer(canvas, fonts, "Press any key to return to the menu");
    return canvas.Quantize(true);
}

IndexedImage Lose(const SpriteSheetArt& sprites, const Fonts& fonts) {
    RgbCanvas canvas = Backdrop();
    // A copy of the title style with a red gradient; the outline and shadow are kept.
    TextStyle style = TitleStyle();
    style.top = Rgb{255, 170, 170};
    style.bottom = Rgb{210, 30, 40};
    DrawText(canvas, fonts.bold, "Game over", 96, kScreenWidth / 2, 200, Align::kCentre, style);
    DrawText(canvas, fonts.regular, "The chasers got you this time.", 30, kScreenWidth / 2, 262, Align::kCentre,
             BodyStyle());
    // Glomper in its plain look, cornered by the four chasers; a frame of
    // its caught look, out of the sequence it belongs to, would read as a
    // broken sprite.
    Sprite(canvas, sprites, 0, 3, 2, 4, 170, 390);
    for (int chaser = 0; chaser < 4; ++chaser) {
        // Chaser sets 1 to 4 face left toward the player at x 310, 420, 530 and 640, 110 apart.
        Sprite(canvas, sprites, 1 + chaser, 2, chaser % 2, 4, 310 + chaser * 110, 390);
    }
    Footer(canvas, fonts, "Press any key to return to the menu");
    return canvas.Quantize(true);
}

}  // namespace

std::vector<Picture> DrawPictures(const SpriteSheetArt& sprites, const Font& regularFont, const Font& boldFont) {
    // Each painter builds and quantises its own canvas, so the call order only sets the order of
    // the returned list.
    const Fonts fonts{regularFont, boldFont};
    std::vector<Picture> pictures;
    pictures.push_back({"logo.bmp", Logo(sprites, fonts)});
    pictures.push_back({"title.bmp", Title(sprites, fonts)});
    pictures.push_back({"menu.bmp", Menu(sprites, fonts)});
    pictures.push_back({"controls.bmp", Controls(sprites, fonts)});
    pictures.push_back({"about.bmp", About(sprites, fonts)});
    pictures.push_back({"win.bmp", Win(sprites, fonts)});
    pictures.push_back({"lose.bmp", Lose(sprites, fonts)});
    return pictures;
}

}  // namespace data_generator
