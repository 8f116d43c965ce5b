/*
 * Pins down the engine's word tables and the lookups on them, using literal expectations instead
 * of values taken from the tables. The first two tests fix the order of both lists. The
 * parameterised ones send a text through setRoot or tonePlan and compare the register text or the
 * tones, with one group of known texts and one of near misses for each.
 */
#include "engine/vocabulary.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/memory_controls.hpp"
#include "tests/support/print_helpers.hpp"

namespace kavlo {
namespace {

// The order matters as well as the names, since the lists are picked from by index.
TEST(RootNames, TwelveSharpNamesNaturalsFirst) {
    const std::vector<std::u16string_view> expected{u"C", u"D",  u"E",  u"F",  u"G",  u"A",
                                                    u"B", u"C#", u"D#", u"F#", u"G#", u"A#"};
    // A span has no equality of its own, so its items are copied into a vector. The round brackets
    // matter: braces would build a vector holding the two iterators.
    EXPECT_EQ(std::vector(rootNames().begin(), rootNames().end()), expected);
}

TEST(ChordTypes, EighteenSuffixesInListOrder) {
    const std::vector<std::u16string_view> expected{
        u"",   u"m",   u"6",   u"7",    u"m6", u"m7", u"M7",   u"mM7",  u"9",
        u"m9", u"dim", u"aug", u"sus4", u"69", u"79", u"dim7", u"m7-5", u"1+2+5"};
    std::vector<std::u16string_view> suffixes;
    for (const ChordType& type : chordTypes()) {
        suffixes.push_back(type.suffix);
    }
    EXPECT_EQ(suffixes, expected);
}

// The views point at string literals, which outlive every copy the test framework makes of a case.
struct RootCase {
    std::u16string_view text;
    std::u16string_view registerText;
};

void PrintTo(const RootCase& c, std::ostream* out) {
    *out << '"' << printable(Text(c.text)) << '"';
}

class SetRoot : public testing::TestWithParam<RootCase> {};

TEST_P(SetRoot, WritesThePitchIndexAsPlainDecimal) {
    MemoryControls controls;
    controls.root = Text(GetParam().text);
    // Filled beforehand so that the cases expecting "0" fail if setRoot leaves the register
    // untouched.
    controls.rootRegisterText = u"stale";
    setRoot(controls);
    EXPECT_EQ(controls.rootRegisterText, GetParam().registerText);
}

// Covers all twelve names in pitch order; A# and B are the ones that need two digits.
INSTANTIATE_TEST_SUITE_P(ListNames, SetRoot,
                         testing::Values(RootCase{u"C", u"0"}, RootCase{u"C#", u"1"},
                                         RootCase{u"D", u"2"}, RootCase{u"D#", u"3"},
                                         RootCase{u"E", u"4"}, RootCase{u"F", u"5"},
                                         RootCase{u"F#", u"6"}, RootCase{u"G", u"7"},
                                         RootCase{u"G#", u"8"}, RootCase{u"A", u"9"},
                                         RootCase{u"A#", u"10"}, RootCase{u"B", u"11"}));

// Anything that is not exactly one of the twelve names counts as C.
INSTANTIATE_TEST_SUITE_P(UnknownTexts, SetRoot,
                         testing::Values(RootCase{u"Bb", u"0"}, RootCase{u"c", u"0"},
                                         RootCase{u"m", u"0"}, RootCase{u"Combo1", u"0"},
                                         RootCase{u"", u"0"}, RootCase{u"G ", u"0"},
                                         RootCase{u" G", u"0"}, RootCase{u"g#", u"0"},
                                         RootCase{u"E#", u"0"}, RootCase{u"11", u"0"}));

struct PlanCase {
    std::u16string_view suffix;
    TonePlan plan;
};

void PrintTo(const PlanCase& c, std::ostream* out) {
    *out << '"' << printable(Text(c.suffix)) << '"';
}

class TonePlanLookup : public testing::TestWithParam<PlanCase> {};

// Plans are equal when they hold the same tones in the same order, each with the same role; unused
// slots do not count. A plan with the right intervals but one tone in the wrong role fails.
TEST_P(TonePlanLookup, MatchesExactly) {
    EXPECT_EQ(tonePlan(GetParam().suffix), GetParam().plan);
}

// The cases include suffixes that are easily confused. "M7" and "m7" differ only in case but have
// the tones 4, 7, 11 and 3, 7, 10. "6" and "m6" put the auxiliary role on different tones, 4 and
// 9. "69" has four tones, the most a plan can hold.
INSTANTIATE_TEST_SUITE_P(
    Chords, TonePlanLookup,
    testing::Values(
        PlanCase{u"", {{4, Role::voice}, {7, Role::voice}}},
        PlanCase{u"M7", {{4, Role::voice}, {7, Role::aux}, {11, Role::voice}}},
        PlanCase{u"m7", {{3, Role::voice}, {7, Role::aux}, {10, Role::voice}}},
        PlanCase{u"6", {{4, Role::aux}, {7, Role::voice}, {9, Role::voice}}},
        PlanCase{u"m6", {{3, Role::voice}, {7, Role::voice}, {9, Role::aux}}},
        PlanCase{u"69", {{2, Role::voice}, {4, Role::voice}, {7, Role::aux}, {9, Role::voice}}},
        PlanCase{u"1+2+5", {{2, Role::voice}, {7, Role::voice}}}));

// Suffixes are case-sensitive and must match as a whole; the empty suffix is the major chord.
INSTANTIATE_TEST_SUITE_P(Unknown, TonePlanLookup,
                         testing::Values(PlanCase{u" ", {}}, PlanCase{u"M", {}},
                                         PlanCase{u"Combo1", {}}, PlanCase{u"DIM", {}},
                                         PlanCase{u"m7 ", {}}, PlanCase{u"mm7", {}},
                                         PlanCase{u"maj7", {}}, PlanCase{u"1+2+", {}}));

}  // namespace
}  // namespace kavlo
