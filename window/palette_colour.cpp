#include "palette_colour.hpp"

namespace kavlo {
namespace {

// The desktop's numbered system colours, as the Qt palette names them.
QPalette::ColorRole roleOfSystemColour(int index) {
    switch (index) {
        case 5:  // window
            return QPalette::Base;
        case 8:  // window text
        case 7:  // menu text
            return QPalette::WindowText;
        case 13:  // highlight
            return QPalette::Highlight;
        case 14:  // highlighted text
            return QPalette::HighlightedText;
        case 15:  // button face
            return QPalette::Button;
        case 18:  // button text
            return QPalette::ButtonText;
        default:  // menu background (4) and the other backgrounds
            return QPalette::Window;
    }
}

}  // namespace

QPalette::ColorRole paletteRole(Colour systemColour) {
    return roleOfSystemColour(systemColourIndex(systemColour));
}

QColor toQColor(Colour colour, const QPalette& palette) {
    if (isSystemColour(colour)) {
        return palette.color(paletteRole(colour));
    }
    return QColor(redOf(colour), greenOf(colour), blueOf(colour));
}

}  // namespace kavlo
