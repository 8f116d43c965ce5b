/*
 * Turns tones into key fills and fretboard dots, keeping all state in the controls. A refresh
 * clears with initKey, marks each tone with markKey and markFret, then runs copy11 and leftWin.
 * Those last two read back which dots are visible, so they must follow all marking.
 */
#include "engine/display_rules.hpp"

#include <array>
#include <cassert>

namespace kavlo {
namespace {

constexpr int octave = 12;

// Walks the dots of one string from its open position upwards.
template <typename Positions>
void colourString(Controls& controls, const Positions& positions) {
    Colour colour = colours::lowestDot;
    for (const int p : positions) {
        // Hidden dots do not use up the bright colour; it goes to the lowest visible one.
        if (controls.dotVisible(p)) {
            controls.setDotFill(p, colour);
            colour = colours::furtherDot;
        }
    }
}

}  // namespace

void initKey(Controls& controls) {
    for (int i = 0; i < keyCount; ++i) {
        controls.setKeyFill(i, colours::keyAtRest);
    }
    for (int p = 0; p < dotCount; ++p) {
        controls.setDotVisible(p, false);
        controls.setDotFill(p, colours::dotAfterReset);
    }
}

void markKey(Controls& controls, std::int16_t k, Colour keyColour, Colour partnerColour) {
    assert(k >= 0 && k < keyCount);
    controls.setKeyFill(k, keyColour);
    controls.setKeyFill(k <= 11 ? k + octave : k - octave, partnerColour);
}

// Shows f and its octaves on the board: 10 shows 10 and 22, 16 shows 4, 16 and 28, and 30 shows
// only 18 and 6. Position 29 is left to copy11.
void markFret(Controls& controls, std::int16_t f) {
    assert(f >= 8 && f <= 30);
    if (f < 29) {
        controls.setDotVisible(f, true);
    }
    if (f >= 12 && f <= 23) {
        controls.setDotVisible(f - octave, true);
    } else if (f >= 24 && f <= 30) {
        controls.setDotVisible(f - octave, true);
        controls.setDotVisible(f - 2 * octave, true);
    }
    if (f >= 8 && f <= 16) {
        controls.setDotVisible(f + octave, true);
    }
}

// Must run before leftWin, which colours dot 29 only if it is visible.
void copy11(Controls& controls) {
    controls.setDotFill(mirroredDot, controls.dotFill(mirrorSourceDot));
    controls.setDotVisible(mirroredDot, controls.dotVisible(mirrorSourceDot));
}

void leftSub(Controls& controls, std::int16_t s) {
    colourString(controls, std::array{s + 0, s + 1, s + 2, s + 3, s + 4});
}

void leftSub15(Controls& controls) {
    colourString(controls, std::array{15, 16, 17, 18, 29});
}

void leftWin(Controls& controls) {
    leftSub(controls, 0);
    leftSub(controls, 5);
    leftSub(controls, 10);
    leftSub15(controls);
    leftSub(controls, 19);
    leftSub(controls, 24);
}

}  // namespace kavlo
