#include "window/qt/palette_colour.hpp"

namespace kavlo {

QPalette::ColorRole paletteRole(Colour systemColour) {
    return systemColour == colours::windowText ? QPalette::WindowText : QPalette::Window;
}

QColor toQColor(Colour colour, const QPalette& palette) {
    if (isSystemColour(colour)) {
        return palette.color(paletteRole(colour));
    }
    return QColor(redOf(colour), greenOf(colour), blueOf(colour));
}

}  // namespace kavlo
