#pragma once

#include <QColor>
#include <QPalette>

#include "engine/colour.hpp"

namespace kavlo {

// The palette role that plays the part of one of Windows' system colours in a Qt theme; the
// window's background for one that has no counterpart.
QPalette::ColorRole paletteRole(Colour systemColour);

// A fixed colour as it is, a system colour as the user's theme gives it.
QColor toQColor(Colour colour, const QPalette& palette);

}  // namespace kavlo
