// Every root with every chord type, checked against the chord rules that every front end's
// tests read, rather than against the engine's own tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/refresh.hpp"
#include "engine/vocabulary.hpp"
#include "tests/support/chord_rules.hpp"
#include "tests/support/memory_controls.hpp"
#include "tests/support/print_helpers.hpp"

namespace kavlo {
namespace {

bool contains(const std::vector<int>& tones, int tone) {
    return std::find(tones.begin(), tones.end(), tone) != tones.end();
}

// The engine paints with the rules' colours.
TEST(ChordFacts, TheColoursAreTheRules) {
    const rules::ChordRules& rules = rules::chordRules();
    EXPECT_EQ(colours::keyAtRest, rules.colour("key-at-rest"));
    EXPECT_EQ(colours::voiceKey, rules.colour("tone"));
    EXPECT_EQ(colours::voicePartner, rules.colour("tone-octave"));
    EXPECT_EQ(colours::auxKey, rules.colour("paler-tone"));
    EXPECT_EQ(colours::auxPartner, rules.colour("paler-octave"));
    EXPECT_EQ(colours::lowestDot, rules.colour("lowest-dot"));
    EXPECT_EQ(colours::furtherDot, rules.colour("further-dot"));
}

// The rules witness the engine's lists as the user meets them: each root and each chord type
// at its place in its list, so that a fault in the order of either fails.
TEST(ChordFacts, TheListsAreTheRulesInTheirOrder) {
    const rules::ChordRules& rules = rules::chordRules();
    std::vector<std::u16string> roots;
    for (const rules::Root& root : rules.roots) {
        roots.push_back(root.name);
    }
    EXPECT_EQ(roots, std::vector<std::u16string>(rootNames().begin(), rootNames().end()));
    std::vector<std::u16string> suffixes;
    for (const rules::ChordType& chord : rules.chords) {
        suffixes.push_back(chord.suffix);
    }
    std::vector<std::u16string> engineSuffixes;
    for (const ChordType& type : chordTypes()) {
        engineSuffixes.emplace_back(type.suffix);
    }
    EXPECT_EQ(suffixes, engineSuffixes);
}

TEST(ChordFacts, EveryRootWithEveryChordType) {
    const rules::ChordRules& rules = rules::chordRules();
    ASSERT_EQ(rules.roots.size(), 12u);
    ASSERT_EQ(rules.chords.size(), 18u);
    for (const rules::Root& root : rules.roots) {
        for (const rules::ChordType& chord : rules.chords) {
            SCOPED_TRACE(printable(root.name + u"|" + chord.suffix));
            MemoryControls controls;
            controls.root = root.name;
            controls.chord = chord.suffix;
            refresh(controls);

            // Each tone lights the key counted up from the root, and the key an octave away.
            std::set<int> soundingPitches;
            std::array<Colour, keyCount> expectedKeys;
            expectedKeys.fill(rules.colour("key-at-rest"));
            for (const int tone : chord.tones) {
                const bool paler = contains(chord.paler, tone);
                const int key = root.pitch + tone;
                const int partner = key < 12 ? key + 12 : key - 12;
                expectedKeys[key] = rules.colour(paler ? "paler-tone" : "tone");
                expectedKeys[partner] = rules.colour(paler ? "paler-octave" : "tone-octave");
                soundingPitches.insert((root.pitch + tone) % 12);
            }
            EXPECT_EQ(controls.keyFill, expectedKeys);

            // Every fretted position that sounds a chord pitch shows, and on each string the
            // lowest one is bright.
            for (const rules::GuitarString& string : rules.strings) {
                bool lowestSeen = false;
                for (int fret = 0; fret < 5; ++fret) {
                    const int p = string.positions[static_cast<std::size_t>(fret)];
                    const bool sounds = soundingPitches.contains((string.open + fret) % 12);
                    EXPECT_EQ(controls.dotShown[p], sounds) << "dot " << p;
                    const Colour expected = !sounds      ? colours::dotAfterReset
                                            : lowestSeen ? rules.colour("further-dot")
                                                         : rules.colour("lowest-dot");
                    EXPECT_EQ(controls.dotColour[p], expected) << "dot " << p;
                    lowestSeen = lowestSeen || sounds;
                }
            }

            const std::string pitchDigits = std::to_string(root.pitch);
            EXPECT_EQ(controls.rootRegisterText, Text(pitchDigits.begin(), pitchDigits.end()));
            EXPECT_EQ(controls.caption, root.name + chord.suffix);
        }
    }
}

}  // namespace
}  // namespace kavlo
