#pragma once

#include <QString>

#include "colour.hpp"

namespace kavlo {

// Lets screen readers describe the keys, the dots and the chord name. Every text is worked
// out from the controls' current properties when it is asked for.
void installAccessibility();

// How a screen reader should say a chord name: "#" is read as "sharp".
QString spokenChordName(const QString& caption);

// "C sharp, octave 2" and "chord tone" for a key; "G string, fret 4" and "B" for a dot.
QString keyName(int key);
QString keyState(Colour fill);
QString dotName(int dot);
QString dotState(int dot, bool shown, Colour fill);

}  // namespace kavlo
