/*
 * Runs the drawing steps one by one, each on a fresh controls object, so that a step is checked
 * for what it leaves alone as well as for what it writes. In a refresh the steps build on each
 * other: marking lights keys and shows dots, copy11 carries dot 19's state to dot 29, and leftWin
 * then picks fills from what is visible. Positions run along the strings, five to a string from 0,
 * 5, 10, 19 and 24, but the G string has only 15 to 18 in sequence and takes 29 as its fourth
 * fret.
 */
#include "engine/display_rules.hpp"

#include <gtest/gtest.h>

#include <set>

#include "tests/support/memory_controls.hpp"
#include "tests/support/print_helpers.hpp"

namespace kavlo {
namespace {

// The three colours differ from one another, so a swapped key and partner colour shows up as
// surely as a missing write.
constexpr Colour untouched = rgb(1, 2, 3);
constexpr Colour keyColour = rgb(10, 20, 30);
constexpr Colour partnerColour = rgb(40, 50, 60);

// Controls whose every field holds a value the rules never write, so any write shows.
MemoryControls scribbled() {
    MemoryControls controls;
    controls.keyFill.fill(untouched);
    controls.dotColour.fill(untouched);
    // Dots start hidden because marking shows them; tests of hiding or of colouring by visibility
    // set dotShown themselves.
    controls.dotShown.fill(false);
    return controls;
}

// Comparing sets catches a missing dot and an extra one alike, and a failure prints the positions.
std::set<int> visibleDots(const MemoryControls& controls) {
    std::set<int> dots;
    for (int p = 0; p < dotCount; ++p) {
        if (controls.dotShown[p]) {
            dots.insert(p);
        }
    }
    return dots;
}

TEST(InitKey, AllKeysWhiteAllDotsHiddenAndBlack) {
    MemoryControls controls = scribbled();
    // Without this the dots would be hidden already, and an initKey that left dotShown alone would
    // pass.
    controls.dotShown.fill(true);
    initKey(controls);
    for (int i = 0; i < keyCount; ++i) {
        EXPECT_EQ(controls.keyFill[i], colours::keyAtRest) << "key " << i;
    }
    for (int p = 0; p < dotCount; ++p) {
        EXPECT_FALSE(controls.dotShown[p]) << "dot " << p;
        EXPECT_EQ(controls.dotColour[p], colours::dotAfterReset) << "dot " << p;
    }
}

// The partner is 12 above for keys below 12 and 12 below for the rest, so both stay within 0 to
// 23: 11 pairs with 23, and 12 with 0.
struct KeyCase {
    std::int16_t k;
    int partner;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter instead of
// its raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << "k=" << c.k;
}

class KeyMarking : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyMarking, ColoursTheKeyAndItsOctavePartnerOnly) {
    const auto [k, partner] = GetParam();
    MemoryControls controls = scribbled();
    markKey(controls, k, keyColour, partnerColour);
    for (int i = 0; i < keyCount; ++i) {
        const Colour expected = i == k ? keyColour : i == partner ? partnerColour : untouched;
        EXPECT_EQ(controls.keyFill[i], expected) << "key " << i;
    }
    // Marking a key must not show a dot; the fretboard is marked separately, by markFret.
    EXPECT_EQ(visibleDots(controls), std::set<int>{});
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyMarking,
                         testing::Values(KeyCase{0, 12}, KeyCase{5, 17}, KeyCase{11, 23},
                                         KeyCase{12, 0}, KeyCase{22, 10}, KeyCase{23, 11}));

// Only the remainder of f by 12 decides what is shown, so f may lie beyond the last position: 30
// leaves 6, which shows 6 and 18.
struct FretCase {
    std::int16_t f;
    std::set<int> shown;
};

void PrintTo(const FretCase& c, std::ostream* out) {
    *out << "f=" << c.f;
}

class FretMarking : public testing::TestWithParam<FretCase> {};

TEST_P(FretMarking, ShowsEveryPositionOfThePitchAndLeavesDot29Alone) {
    const auto& [f, shown] = GetParam();
    // One starting state alone could not tell leaving dot 29 as it was from setting it to that
    // same value. The case f = 29 shows 5 and 17, both A, but not dot 29, which sounds B.
    for (const bool dot29Shown : {false, true}) {
        MemoryControls controls = scribbled();
        controls.dotShown[mirroredDot] = dot29Shown;
        markFret(controls, f);

        std::set<int> expected = shown;
        if (dot29Shown) {
            expected.insert(mirroredDot);
        }
        EXPECT_EQ(visibleDots(controls), expected) << "f " << f << ", dot 29 shown " << dot29Shown;
        // Marking shows dots without filling them. The fill waits for leftWin, because the lowest
        // dot of a string is known only once all the tones are marked.
        for (int p = 0; p < dotCount; ++p) {
            EXPECT_EQ(controls.dotColour[p], untouched) << "fill of dot " << p;
        }
        for (int i = 0; i < keyCount; ++i) {
            EXPECT_EQ(controls.keyFill[i], untouched) << "key " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, FretMarking,
                         testing::Values(FretCase{8, {8, 20}}, FretCase{11, {11, 23}},
                                         FretCase{12, {0, 12, 24}}, FretCase{16, {4, 16, 28}},
                                         FretCase{17, {5, 17}}, FretCase{23, {11, 23}},
                                         FretCase{24, {0, 12, 24}}, FretCase{28, {4, 16, 28}},
                                         FretCase{29, {5, 17}}, FretCase{30, {6, 18}}));

// Over the whole range, exactly the positions 0..28 that sound the same pitch class light up.
TEST(FretMarking, EveryPositionOfTheSamePitchClassAcrossTheWholeRange) {
    // These 23 values cover all twelve remainders by 12, so each pitch class is met at least once.
    for (std::int16_t f = 8; f <= 30; ++f) {
        MemoryControls controls = scribbled();
        markFret(controls, f);
        std::set<int> expected;
        for (int p = 0; p <= 28; ++p) {
            if (p % 12 == f % 12) {
                expected.insert(p);
            }
        }
        EXPECT_EQ(visibleDots(controls), expected) << "f " << f;
    }
}

TEST(Copy11, Dot29FollowsDot19) {
    for (const bool shown : {false, true}) {
        MemoryControls controls = scribbled();
        controls.dotShown[mirrorSourceDot] = shown;
        controls.dotColour[mirrorSourceDot] = keyColour;
        // Starting from the opposite visibility makes copy11 write in both rounds, to hide as well
        // as to show.
        controls.dotShown[mirroredDot] = !shown;
        copy11(controls);
        EXPECT_EQ(controls.dotShown[mirroredDot], shown);
        EXPECT_EQ(controls.dotColour[mirroredDot], keyColour);
        EXPECT_EQ(controls.dotShown[mirrorSourceDot], shown);
    }
}

// shown is the input, and bright and dark divide it between them. In EveryString, 3 and 4 share
// the low E string, so 3 is bright and 4 dark, while 13 is alone on the D string and bright.
struct StringCase {
    const char* name;
    std::set<int> shown;
    std::set<int> bright;
    std::set<int> dark;
};

void PrintTo(const StringCase& c, std::ostream* out) {
    *out << c.name;
}

class LeftWin : public testing::TestWithParam<StringCase> {};

// On each string the visible dot at the lowest fret is bright, the other visible ones dark,
// and hidden dots keep the fill they had.
TEST_P(LeftWin, ColoursEachStringFromItsLowestVisibleFret) {
    const StringCase& c = GetParam();
    MemoryControls controls = scribbled();
    for (const int p : c.shown) {
        controls.dotShown[p] = true;
    }
    leftWin(controls);
    for (int p = 0; p < dotCount; ++p) {
        const Colour expected = c.bright.contains(p) ? colours::lowestDot
                                : c.dark.contains(p) ? colours::furtherDot
                                                     : untouched;
        EXPECT_EQ(controls.dotColour[p], expected) << "dot " << p;
    }
    EXPECT_EQ(visibleDots(controls), c.shown);
}

// Positions 18 and 19 are neighbours in number but lie on the G and B strings, so both are bright;
// 17 and 29 share the G string, so 29 is dark.
INSTANTIATE_TEST_SUITE_P(
    Strings, LeftWin,
    testing::Values(StringCase{"Nothing", {}, {}, {}},
                    StringCase{"GStringFretsTwoAndFour", {17, 29}, {17}, {29}},
                    StringCase{"GStringOnlyFretFour", {29}, {29}, {}},
                    StringCase{"GStringSkipsPosition19", {18, 19}, {18, 19}, {}},
                    StringCase{"LowEAllFrets", {0, 1, 2, 3, 4}, {0}, {1, 2, 3, 4}},
                    StringCase{"EveryString",
                               {3, 4, 6, 9, 13, 16, 22, 23, 25, 28},
                               {3, 6, 13, 16, 22, 25},
                               {4, 9, 23, 28}},
                    StringCase{"HighEOnly", {27}, {27}, {}}),
    [](const auto& info) { return info.param.name; });

TEST(LeftSub, OneStringOnly) {
    MemoryControls controls = scribbled();
    controls.dotShown.fill(true);
    // The argument is the string's open position, and the string is the five positions from there:
    // 10 to 14. Dots 9 and 15, on the strings beside it, keep their fill although they are
    // visible.
    leftSub(controls, 10);
    for (int p = 0; p < dotCount; ++p) {
        const Colour expected = p == 10              ? colours::lowestDot
                                : p >= 11 && p <= 14 ? colours::furtherDot
                                                     : untouched;
        EXPECT_EQ(controls.dotColour[p], expected) << "dot " << p;
    }
}

// Five positions in a row from 15 would take in 19, which is on the B string, and miss 29, so the
// G string has a routine of its own.
TEST(LeftSub15, SkipsTheOpenBStringAndEndsAtFretFour) {
    MemoryControls controls = scribbled();
    controls.dotShown.fill(true);
    leftSub15(controls);
    for (int p = 0; p < dotCount; ++p) {
        const Colour expected = p == 15                           ? colours::lowestDot
                                : (p >= 16 && p <= 18) || p == 29 ? colours::furtherDot
                                                                  : untouched;
        EXPECT_EQ(controls.dotColour[p], expected) << "dot " << p;
    }
}

// Standard tuning, open strings E A D G B E; the G string's fourth fret sounds B, as the open
// B string does.
TEST(PitchOfPosition, StandardTuning) {
    // Pitches count semitones up from C. The positions up to 28 follow (p + 4) % 12, so 8 gives 12
    // % 12 = 0, a C; for 29 that sum would give 9, but the dot sounds B, 11.
    constexpr int E = 4, A = 9, D = 2, G = 7, B = 11, C = 0, Gsharp = 8;
    EXPECT_EQ(pitchOfPosition(0), E);
    EXPECT_EQ(pitchOfPosition(5), A);
    EXPECT_EQ(pitchOfPosition(10), D);
    EXPECT_EQ(pitchOfPosition(15), G);
    EXPECT_EQ(pitchOfPosition(19), B);
    EXPECT_EQ(pitchOfPosition(24), E);
    EXPECT_EQ(pitchOfPosition(8), C);
    EXPECT_EQ(pitchOfPosition(28), Gsharp);
    EXPECT_EQ(pitchOfPosition(29), B);
}

}  // namespace
}  // namespace kavlo
