#pragma once

#include <array>

#include "window/form/form_controls.hpp"

namespace kavlo::layout {

// Every place is in twips, 1/1440 inch. Window controls are relative to the client area; the
// keyboard and the fretboard are relative to the tab control's top-left corner, tab strip
// included.

struct Box {
    int left, top, width, height;
};

struct Segment {
    const char* name;
    int x1, y1, x2, y2;
};

inline constexpr int twipsPerInch = 1440;

// Twips to pixels on a screen of this many dots per inch, rounded to the nearest pixel:
// at 96 dpi, 15 twips make one pixel.
constexpr int toPixels(int twips, int dpi = 96) {
    const long scaled = static_cast<long>(twips) * dpi;
    const long half = twipsPerInch / 2;
    return static_cast<int>((scaled + (scaled >= 0 ? half : -half)) / twipsPerInch);
}

// A place in whole pixels, right and bottom excluded.
struct PixelRect {
    int left, top, right, bottom;
    friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A box in pixels: its corner and its size are each rounded, so that boxes of one size keep
// one size in pixels wherever they lie.
constexpr PixelRect toPixels(const Box& box, int dpi = 96) {
    const int left = toPixels(box.left, dpi);
    const int top = toPixels(box.top, dpi);
    return {left, top, left + toPixels(box.width, dpi), top + toPixels(box.height, dpi)};
}

// A line in pixels, one pixel wide: both end points belong to it.
constexpr PixelRect toPixels(const Segment& line, int dpi = 96) {
    const int left = toPixels(line.x1 < line.x2 ? line.x1 : line.x2, dpi);
    const int top = toPixels(line.y1 < line.y2 ? line.y1 : line.y2, dpi);
    const int right = toPixels(line.x1 < line.x2 ? line.x2 : line.x1, dpi) + 1;
    const int bottom = toPixels(line.y1 < line.y2 ? line.y2 : line.y1, dpi) + 1;
    return {left, top, right, bottom};
}

// A place in 96-dpi pixels on a screen with this many screen pixels to one of them: each
// corner and the size rounded to the nearest screen pixel, as desktops scale their windows.
constexpr int roundToPixel(double value) {
    return static_cast<int>(value >= 0 ? value + 0.5 : value - 0.5);
}
constexpr PixelRect scaled(const PixelRect& r, double ratio) {
    const int left = roundToPixel(r.left * ratio);
    const int top = roundToPixel(r.top * ratio);
    return {left, top, left + roundToPixel((r.right - r.left) * ratio),
            top + roundToPixel((r.bottom - r.top) * ratio)};
}

// Where a line lies on a screen with this many screen pixels to a 96-dpi pixel: its place at
// 96 dpi, both end points in, scaled as every box is, so that every front end ends it on the
// same screen pixel.
constexpr PixelRect toScreen(const Segment& line, double ratio) {
    return scaled(toPixels(line), ratio);
}

// Outlines stay one 96-dpi pixel wide, and at least one screen pixel.
constexpr int outlineWidth(double ratio) {
    return ratio < 2 ? 1 : static_cast<int>(ratio);
}

inline constexpr Box clientArea{0, 0, 5190, 3495};

// clang-format off
inline constexpr Box tabControl{   0,  600, 5175, 2895};
inline constexpr Box txtRoot{   4320,  240,  615,  285};
inline constexpr Box cmdShow{   5160,  120,  735,  375};
inline constexpr Box cboChord{   840,  120,  855,  315};
inline constexpr Box cboRoot{    120,  120,  615,  315};
inline constexpr Box lblChord{  2160,  120, 2175,  495};
inline constexpr Segment line2{form::idOf(form::Control::Line2).data(), 0, 0, 5040, 0};
// clang-format on

inline constexpr int tabStripHeight = 520;

// The keyboard: key index (semitones above the lowest C), left and top of each key.
inline constexpr int keyWidth = 255;
inline constexpr int keyHeight = 735;

struct KeyPlace {
    int left, top;
};

// clang-format off
inline constexpr std::array<KeyPlace, 24> keys{{
    // C          C#           D            D#           E            F
    {960, 1320}, {1080, 960}, {1200, 1320}, {1320, 960}, {1440, 1320}, {1680, 1320},
    // F#         G            G#           A            A#           B
    {1800, 960}, {1920, 1320}, {2040, 960}, {2160, 1320}, {2280, 960}, {2400, 1320},
    // C          C#           D            D#           E            F
    {2640, 1320}, {2760, 960}, {2880, 1320}, {3000, 960}, {3120, 1320}, {3360, 1320},
    // F#         G            G#           A            A#           B
    {3480, 960}, {3600, 1320}, {3720, 960}, {3840, 1320}, {3960, 960}, {4080, 1320},
}};

// Bottom first: the sharps lie under the naturals, which cover their lower part.
inline constexpr std::array<int, 24> keyStacking{
    1, 3, 6, 8, 10, 13, 15, 18, 20, 22,
    0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19, 21, 23,
};

// The fretboard, high E string at the top. The strings and fret lines lie under the dots.
inline constexpr std::array<Segment, 12> fretboardLines{{
    {"Line1",   840,  960, 4440,  960},  // high E string
    {"Line3",   840, 1200, 4440, 1200},  // B string
    {"Line4",   840, 1440, 4440, 1440},  // G string
    {"Line5",   840, 1680, 4440, 1680},  // D string
    {"Line6",   840, 1920, 4440, 1920},  // A string
    {"Line7",   840, 2160, 4440, 2160},  // low E string
    {"Line8",   840,  960,  840, 2160},  // nut, outer line
    {"Line9",   960,  960,  960, 2160},  // nut, inner line
    {"Line10", 1680,  960, 1680, 2160},  // fret 1
    {"Line11", 2400,  960, 2400, 2160},  // fret 2
    {"Line12", 3120,  960, 3120, 2160},  // fret 3
    {"Line13", 3840,  960, 3840, 2160},  // fret 4
}};
// clang-format on

inline constexpr int dotSize = 255;

// The open string and the first four frets.
inline constexpr int fretsPerString = 5;

// Left of the dot at each fret; fret 0, the open string, is a square left of the nut.
inline constexpr std::array<int, fretsPerString> fretLeft{480, 1200, 1920, 2640, 3360};

struct StringDots {
    const char* name;
    int top;
    std::array<int, fretsPerString> positions;  // fret 0 to fret 4
};

// clang-format off
inline constexpr std::array<StringDots, 6> strings{{
    {"high E",  840, {24, 25, 26, 27, 28}},
    {"B",      1080, {19, 20, 21, 22, 23}},
    {"G",      1320, {15, 16, 17, 18, 29}},
    {"D",      1560, {10, 11, 12, 13, 14}},
    {"A",      1800, { 5,  6,  7,  8,  9}},
    {"low E",  2040, { 0,  1,  2,  3,  4}},
}};
// clang-format on

// Where a dot sits: its string and fret.
struct DotPlace {
    const StringDots* string;
    int fret;
};

constexpr DotPlace placeOfDot(int dot) {
    for (const StringDots& string : strings) {
        for (int fret = 0; fret < fretsPerString; ++fret) {
            if (string.positions[fret] == dot) {
                return {&string, fret};
            }
        }
    }
    return {nullptr, -1};
}

}  // namespace kavlo::layout
