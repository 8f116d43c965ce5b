#pragma once

#include <cstdint>

#include "engine/controls.hpp"

namespace kavlo {

// Marks the tone n semitones above the registered root as a chord tone on both instruments.
void voice(Controls& controls, std::int16_t n);

// Marks the tone n semitones above the registered root as an auxiliary tone.
void aux(Controls& controls, std::int16_t n);

// Recomputes everything the instruments and the chord name show from the two list texts.
void refresh(Controls& controls);

// The root register read back as a number, the way a text field's number is read:
// leading blanks, an optional sign, digits and an optional fraction; anything else ends it.
double registerValue(const Text& text);

// Rounds to the nearest 16-bit integer, ties to even; values beyond the range saturate.
std::int16_t roundToInt16(double value);

}  // namespace kavlo
