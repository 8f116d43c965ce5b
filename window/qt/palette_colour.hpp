#pragma once

#include <QColor>
#include <QPalette>

#include "engine/colour.hpp"

namespace kavlo {

// The palette role that stands for a system colour the form uses: window text, or the menu
// background behind everything else.
QPalette::ColorRole paletteRole(Colour systemColour);

// A fixed colour as it is, a system colour as the user's theme gives it.
QColor toQColor(Colour colour, const QPalette& palette);

}  // namespace kavlo
