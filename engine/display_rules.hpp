#pragma once

#include <cstdint>

#include "engine/colour.hpp"
#include "engine/controls.hpp"

namespace kavlo {

// Key index: semitones above the lowest C of the two-octave keyboard (0..23).
// Fret position: semitones above the open low E string (0..28); 29 is the G string's fourth fret,
// which sounds the same as the open B string (19).
inline constexpr int mirroredDot = 29;
inline constexpr int mirrorSourceDot = 19;

// Fret position 0, the open low E string, lies 8 semitones below C.
inline constexpr int lowEToC = 8;

// The pitch (semitones above C) that fret position p sounds.
constexpr int pitchOfPosition(int p) {
    return ((p == mirroredDot ? mirrorSourceDot : p) - lowEToC + 12) % 12;
}

// All keys white, all dots hidden and black.
void initKey(Controls& controls);

// Colours key k (0..23) and the key an octave away from it.
void markKey(Controls& controls, std::int16_t k, Colour keyColour, Colour partnerColour);

// Shows every dot among positions 0..28 with the pitch of fret position f (8..30).
void markFret(Controls& controls, std::int16_t f);

// Dot 29 takes over the fill and visibility of dot 19.
void copy11(Controls& controls);

// Colours the visible dots of the string whose open position is s: the lowest fret bright,
// the others dark.
void leftSub(Controls& controls, std::int16_t s);

// The same for the G string, whose fourth fret is position 29.
void leftSub15(Controls& controls);

// Colours the visible dots string by string, low E to high E.
void leftWin(Controls& controls);

}  // namespace kavlo
