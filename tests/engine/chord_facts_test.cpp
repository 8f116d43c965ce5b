// Every root with every chord type, checked against what a musician knows about the chord
// rather than against the engine's own tables.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/refresh.hpp"
#include "tests/support/memory_controls.hpp"
#include "tests/support/print_helpers.hpp"

namespace kavlo {
namespace {

struct RootFact {
    std::u16string_view name;
    int pitch;  // semitones above C
};

constexpr RootFact roots[] = {
    {u"C", 0},  {u"D", 2},  {u"E", 4},  {u"F", 5},  {u"G", 7},  {u"A", 9},
    {u"B", 11}, {u"C#", 1}, {u"D#", 3}, {u"F#", 6}, {u"G#", 8}, {u"A#", 10},
};

struct ChordFact {
    std::u16string_view suffix;
    std::set<int> pitches;  // semitones above the root, the root included
    std::set<int> paler;    // the tones shown in the paler colours
};

const ChordFact chords[] = {
    {u"", {0, 4, 7}, {}},        {u"m", {0, 3, 7}, {}},         {u"6", {0, 4, 7, 9}, {4}},
    {u"7", {0, 4, 7, 10}, {7}},  {u"m6", {0, 3, 7, 9}, {9}},    {u"m7", {0, 3, 7, 10}, {7}},
    {u"M7", {0, 4, 7, 11}, {7}}, {u"mM7", {0, 3, 7, 11}, {7}},  {u"9", {0, 2, 4, 7}, {}},
    {u"m9", {0, 2, 3, 7}, {}},   {u"dim", {0, 3, 6}, {}},       {u"aug", {0, 4, 8}, {}},
    {u"sus4", {0, 5, 7}, {}},    {u"69", {0, 2, 4, 7, 9}, {7}}, {u"79", {0, 2, 4, 7, 10}, {7}},
    {u"dim7", {0, 3, 6, 9}, {}}, {u"m7-5", {0, 3, 6, 10}, {}},  {u"1+2+5", {0, 2, 7}, {}},
};

// The strings from low E to high E, each with its positions from the open string to fret 4.
constexpr int strings[6][5] = {
    {0, 1, 2, 3, 4},      {5, 6, 7, 8, 9},      {10, 11, 12, 13, 14},
    {15, 16, 17, 18, 29}, {19, 20, 21, 22, 23}, {24, 25, 26, 27, 28},
};

// Open low E is E; each further semitone is one position higher, and 29 sounds as 19 does.
int pitchOfPosition(int p) {
    return ((p == 29 ? 19 : p) + 4) % 12;
}

TEST(ChordFacts, EveryRootWithEveryChordType) {
    for (const RootFact& root : roots) {
        for (const ChordFact& chord : chords) {
            SCOPED_TRACE(utf8(Text(root.name) + u"|" + Text(chord.suffix)));
            MemoryControls controls;
            controls.root = Text(root.name);
            controls.chord = Text(chord.suffix);
            refresh(controls);

            // Each tone lights the key counted up from the root, and the key an octave away.
            std::set<int> soundingPitches;
            std::array<Colour, keyCount> expectedKeys;
            expectedKeys.fill(colours::keyAtRest);
            for (const int interval : chord.pitches) {
                const bool paler = chord.paler.contains(interval);
                const int key = root.pitch + interval;
                const int partner = key < 12 ? key + 12 : key - 12;
                expectedKeys[key] = paler ? colours::auxKey : colours::voiceKey;
                expectedKeys[partner] = paler ? colours::auxPartner : colours::voicePartner;
                soundingPitches.insert((root.pitch + interval) % 12);
            }
            EXPECT_EQ(controls.keyFill, expectedKeys);

            // Every fretted position that sounds a chord pitch shows, and on each string the
            // lowest one is bright.
            for (const auto& string : strings) {
                bool lowestSeen = false;
                for (const int p : string) {
                    const bool sounds = soundingPitches.contains(pitchOfPosition(p));
                    EXPECT_EQ(controls.dotShown[p], sounds) << "dot " << p;
                    const Colour expected = !sounds      ? colours::dotAfterReset
                                            : lowestSeen ? colours::furtherDot
                                                         : colours::lowestDot;
                    EXPECT_EQ(controls.dotColour[p], expected) << "dot " << p;
                    lowestSeen = lowestSeen || sounds;
                }
            }

            const std::string pitchDigits = std::to_string(root.pitch);
            EXPECT_EQ(controls.rootRegisterText, Text(pitchDigits.begin(), pitchDigits.end()));
            EXPECT_EQ(controls.caption, Text(root.name) + Text(chord.suffix));
        }
    }
}

}  // namespace
}  // namespace kavlo
