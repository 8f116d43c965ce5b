#pragma once

#include <cstdint>

namespace kavlo {

// A colour in the 0x00BBGGRR layout: red in the lowest byte, then green, then blue.
// With the top bit set, 0x80000000 + n names the desktop's system colour n instead,
// so the window can follow the user's theme.
struct Colour {
    std::uint32_t value = 0;

    friend constexpr bool operator==(Colour, Colour) = default;
};

constexpr Colour rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return Colour{static_cast<std::uint32_t>(red) | static_cast<std::uint32_t>(green) << 8 |
                  static_cast<std::uint32_t>(blue) << 16};
}

constexpr Colour systemColour(std::uint8_t index) {
    return Colour{0x80000000u + index};
}

constexpr bool isSystemColour(Colour colour) {
    return (colour.value & 0x80000000u) != 0;
}
constexpr std::uint8_t systemColourIndex(Colour colour) {
    return colour.value & 0xFFu;
}

constexpr std::uint8_t redOf(Colour colour) {
    return colour.value & 0xFFu;
}
constexpr std::uint8_t greenOf(Colour colour) {
    return (colour.value >> 8) & 0xFFu;
}
constexpr std::uint8_t blueOf(Colour colour) {
    return (colour.value >> 16) & 0xFFu;
}

namespace colours {

inline constexpr Colour keyAtRest = rgb(255, 255, 255);
inline constexpr Colour voiceKey = rgb(0, 127, 127);
inline constexpr Colour voicePartner = rgb(219, 112, 219);
inline constexpr Colour auxKey = rgb(50, 204, 153);
inline constexpr Colour auxPartner = rgb(255, 192, 219);
inline constexpr Colour dotAfterReset = rgb(0, 0, 0);
inline constexpr Colour lowestDot = rgb(0, 255, 16);
inline constexpr Colour furtherDot = rgb(0, 128, 16);

// How the dots look in the window's design, before the first refresh replaces it.
inline constexpr Colour designDot = rgb(0, 255, 0);
inline constexpr Colour designDot29 = rgb(255, 255, 0);

// The desktop colours the window is painted with.
inline constexpr Colour menuBackground = systemColour(4);
inline constexpr Colour windowText = systemColour(8);

static_assert(keyAtRest == Colour{0x00FFFFFF});
static_assert(voiceKey == Colour{0x007F7F00});
static_assert(voicePartner == Colour{0x00DB70DB});
static_assert(auxKey == Colour{0x0099CC32});
static_assert(auxPartner == Colour{0x00DBC0FF});
static_assert(dotAfterReset == Colour{0x00000000});
static_assert(lowestDot == Colour{0x0010FF00});
static_assert(furtherDot == Colour{0x00108000});
static_assert(designDot == Colour{0x0000FF00});
static_assert(designDot29 == Colour{0x0000FFFF});
static_assert(menuBackground == Colour{0x80000004});

}  // namespace colours
}  // namespace kavlo
