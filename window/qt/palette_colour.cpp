#include "window/qt/palette_colour.hpp"

#include <cstdint>

namespace kavlo {
namespace {

// Windows' system colours, by index, and the palette role that plays each part in a Qt theme.
struct SystemRole {
    std::uint8_t index;
    QPalette::ColorRole role;
};

// clang-format off
constexpr SystemRole systemRoles[] = {
    { 4, QPalette::Window},           // menu background, behind the whole form
    { 5, QPalette::Base},             // window background, behind text fields
    { 8, QPalette::WindowText},       // window text
    {13, QPalette::Highlight},        // selected items
    {14, QPalette::HighlightedText},  // their text
    {15, QPalette::Button},           // button face
    {18, QPalette::ButtonText},       // button text
    {23, QPalette::ToolTipText},      // tooltip text
    {24, QPalette::ToolTipBase},      // tooltip background
};
// clang-format on

}  // namespace

QPalette::ColorRole paletteRole(Colour systemColour) {
    for (const SystemRole& known : systemRoles) {
        if (known.index == systemColourIndex(systemColour)) {
            return known.role;
        }
    }
    return QPalette::Window;
}

QColor toQColor(Colour colour, const QPalette& palette) {
    if (isSystemColour(colour)) {
        return palette.color(paletteRole(colour));
    }
    return QColor(redOf(colour), greenOf(colour), blueOf(colour));
}

}  // namespace kavlo
