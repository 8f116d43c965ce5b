// Arbitrary bytes become the two list texts; after a refresh the display must obey the rules
// that hold for every chord, known or not.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>

#include "engine/refresh.hpp"
#include "engine/vocabulary.hpp"
#include "tests/support/memory_controls.hpp"

namespace {

using namespace kavlo;

// Checks in every build, where assert would vanish under NDEBUG. The abort is what makes libFuzzer
// count the input as a failure and keep it.
void require(bool holds, const char* rule) {
    if (!holds) {
        std::fprintf(stderr, "broken rule: %s\n", rule);
        std::abort();
    }
}

// The first byte says where the root text ends; the rest are UTF-16 code units, two bytes each.
// With its top bit set, the texts are list entries chosen by the next two bytes instead.
void splitTexts(const std::uint8_t* data, std::size_t size, Text& root, Text& chord) {
    if (size == 0) {
        return;
    }
    // The remainders bring any byte into the range of its list, so 0x80, 1, 2 picks root name 1
    // and chord type 2. With fewer than three bytes the input falls through to the code units
    // below.
    if ((data[0] & 0x80) != 0 && size >= 3) {
        root = Text(rootNames()[data[1] % rootNames().size()]);
        chord = Text(chordTypes()[data[2] % chordTypes().size()].suffix);
        return;
    }
    Text units;
    // The low byte comes first, and an odd byte at the end is dropped. Nothing filters the units,
    // so zeros and unpaired surrogates reach the engine as well.
    for (std::size_t i = 1; i + 1 < size; i += 2) {
        units += static_cast<char16_t>(data[i] | data[i + 1] << 8);
    }
    // The split is capped at the number of units read. The bytes 01 43 00 6D 00 give the units
    // "Cm" and a split of 1, hence root "C" and chord "m".
    const std::size_t split = std::min<std::size_t>(data[0] & 0x7F, units.size());
    root = units.substr(0, split);
    chord = units.substr(split);
}

// Dot indexes per string, from the open string upwards; checkDots relies on that order to find the
// lowest visible dot. Dot 29 stands out of sequence at the end of the fourth string.
constexpr std::array<std::array<int, 5>, 6> strings{{
    {0, 1, 2, 3, 4},
    {5, 6, 7, 8, 9},
    {10, 11, 12, 13, 14},
    {15, 16, 17, 18, 29},
    {19, 20, 21, 22, 23},
    {24, 25, 26, 27, 28},
}};

void checkKeys(const MemoryControls& c) {
    for (int k = 0; k < 12; ++k) {
        // Either octave may hold the main colour, but its partner must be of the same role:
        // voiceKey beside auxPartner fails, as does one lit key beside one at rest.
        const Colour lower = c.keyFill[k];
        const Colour upper = c.keyFill[k + 12];
        const bool pair = (lower == colours::keyAtRest && upper == colours::keyAtRest) ||
                          (lower == colours::voiceKey && upper == colours::voicePartner) ||
                          (lower == colours::voicePartner && upper == colours::voiceKey) ||
                          (lower == colours::auxKey && upper == colours::auxPartner) ||
                          (lower == colours::auxPartner && upper == colours::auxKey);
        require(pair, "keys are lit in pairs an octave apart, in the colours of one role");
    }
}

void checkDots(const MemoryControls& c) {
    for (const auto& string : strings) {
        bool seenVisible = false;
        for (const int p : string) {
            if (!c.dotShown[p]) {
                require(c.dotColour[p] == colours::dotAfterReset, "hidden dots are black");
                continue;
            }
            // Hidden dots are skipped without setting seenVisible. With dots 0 and 3 both shown, 0
            // is bright and 3 dark; once 0 is hidden, 3 must be the bright one.
            require(c.dotColour[p] == (seenVisible ? colours::furtherDot : colours::lowestDot),
                    "on each string the lowest visible dot alone is bright, the others dark");
            seenVisible = true;
        }
    }
    require(c.dotShown[29] == c.dotShown[19], "dot 29 shows when dot 19 does");

    // The fretboard sounds exactly the pitches the keyboard lights.
    std::set<int> lit;
    for (int k = 0; k < keyCount; ++k) {
        // Counting the main colours alone is enough, since checkKeys has shown that a partner lies
        // an octave away and so has the same pitch modulo 12.
        if (c.keyFill[k] == colours::voiceKey || c.keyFill[k] == colours::auxKey) {
            lit.insert(k % 12);
        }
    }
    // Dot 0 is an E, 4 semitones above C, and each index up to 28 adds one: dot 8 gives 12 % 12 =
    // 0, a C. Dot 29 breaks the sequence, as it sounds the same B as dot 19, so it is compared
    // with that dot above.
    for (int p = 0; p <= 28; ++p) {
        require(c.dotShown[p] == lit.contains((p + 4) % 12),
                "a dot shows exactly where a lit pitch sounds");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Fresh controls for each input keep one run from influencing the next, so a failure can be
    // repeated from its bytes alone.
    MemoryControls controls;
    splitTexts(data, size, controls.root, controls.chord);
    refresh(controls);

    checkKeys(controls);
    checkDots(controls);
    require(controls.caption == controls.root + controls.chord, "the caption joins both texts");

    const auto& names = rootNames();
    const bool knownRoot =
        std::find(names.begin(), names.end(), std::u16string_view(controls.root)) != names.end();
    if (!knownRoot) {
        require(controls.rootRegisterText == u"0", "an unknown root registers as C");
        MemoryControls onC;
        onC.root = u"C";
        onC.chord = controls.chord;
        refresh(onC);
        // The pictures are compared field by field because the root texts and captions of the two
        // differ, which would make operator== fail.
        require(onC.keyFill == controls.keyFill && onC.dotShown == controls.dotShown &&
                    onC.dotColour == controls.dotColour,
                "an unknown root draws as C");
    }
    // The root is always drawn as a chord tone.
    const int root = pitchIndex(controls.root);
    require(controls.keyFill[root] == colours::voiceKey, "the root is lit as a chord tone");
    return 0;
}
