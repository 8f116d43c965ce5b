#pragma once

#include <string>
#include <string_view>

#include "engine/colour.hpp"

// What screen readers say of the chord name, the keys and the dots, for both front ends.
namespace kavlo::spoken {

// A chord name as a musician says it: "#" is read as "sharp".
std::u16string chordName(std::u16string_view caption);

// "C sharp, octave 2" for key 13; "chord tone", "auxiliary tone", ... for how it is lit.
std::u16string keyName(int key);
std::u16string keyState(Colour fill);

// "G string, fret 4" for dot 29; its pitch when shown ("B, lowest on its string").
std::u16string dotName(int dot);
std::u16string dotState(int dot, bool shown, Colour fill);

}  // namespace kavlo::spoken
