#pragma once

#include <QColor>
#include <QPalette>

#include "colour.hpp"

namespace kavlo {

// A fixed colour as it is, a system colour as the user's theme gives it.
QColor toQColor(Colour colour, const QPalette& palette);

// The palette role that stands for a system colour.
QPalette::ColorRole paletteRole(Colour systemColour);

}  // namespace kavlo
