/*
 * Follows a root text and a chord text to the finished picture of keys, dots, register and
 * caption. One test walks the steps by hand in order: the root's pitch is set, the board is
 * cleared, each tone is marked, dot 29 is copied from dot 19 and the fills are chosen; refresh
 * must then end in the same state. The others call refresh on known chords, on texts outside the
 * lists and on controls that still hold an earlier drawing. Tones count semitones from the root,
 * with C as 0 and B as 11.
 */
#include "engine/refresh.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/display_rules.hpp"
#include "engine/vocabulary.hpp"
#include "tests/support/memory_controls.hpp"
#include "tests/support/print_helpers.hpp"

namespace kavlo {
namespace {

using colours::auxKey;
using colours::auxPartner;
using colours::furtherDot;
using colours::keyAtRest;
using colours::lowestDot;
using colours::voiceKey;
using colours::voicePartner;

MemoryControls withTexts(std::u16string_view root, std::u16string_view chord) {
    MemoryControls controls;
    controls.root = Text(root);
    controls.chord = Text(chord);
    return controls;
}

// lit names the keys that should not be at rest, and the keys it omits are checked too, so an
// empty map means a cleared keyboard.
void expectKeys(const MemoryControls& controls, const std::map<int, Colour>& lit) {
    for (int i = 0; i < keyCount; ++i) {
        const auto found = lit.find(i);
        EXPECT_EQ(controls.keyFill[i], found == lit.end() ? keyAtRest : found->second)
            << "key " << i;
    }
}

void expectDots(const MemoryControls& controls, const std::set<int>& shown) {
    for (int p = 0; p < dotCount; ++p) {
        EXPECT_EQ(controls.dotShown[p], shown.contains(p)) << "dot " << p;
    }
}

// A position in neither set must hold the reset colour, so two empty sets mean that no dot has
// been filled since initKey.
void expectFills(const MemoryControls& controls, const std::set<int>& bright,
                 const std::set<int>& dark) {
    for (int p = 0; p < dotCount; ++p) {
        const Colour expected = bright.contains(p) ? lowestDot
                                : dark.contains(p) ? furtherDot
                                                   : colours::dotAfterReset;
        EXPECT_EQ(controls.dotColour[p], expected) << "dot " << p;
    }
}

// "D" in the root list, then "m7" picked in the chord list, followed one procedure at a time.
TEST(RoadOfOneEvent, DMinorSeventhStepByStep) {
    MemoryControls controls = withTexts(u"D", u"m7");
    // Dots left showing give initKey something to clear.
    controls.dotShown.fill(true);

    setRoot(controls);
    EXPECT_EQ(controls.rootRegisterText, u"2");

    initKey(controls);
    expectKeys(controls, {});
    expectDots(controls, {});

    // D is 2, so tone 3 is key 5, an F, with its partner at 17. On the fretboard F lies at 1, 13
    // and 25.
    voice(controls, 3);
    expectKeys(controls, {{5, voiceKey}, {17, voicePartner}});
    expectDots(controls, {1, 13, 25});

    // aux places a tone as voice does, but in its own pair of colours. 2 + 7 is key 9, an A, at
    // positions 5 and 17.
    aux(controls, 7);
    expectKeys(controls, {{5, voiceKey}, {17, voicePartner}, {9, auxKey}, {21, auxPartner}});
    expectDots(controls, {1, 13, 25, 5, 17});

    // 2 + 10 is key 12, already in the upper octave, so its partner lies below, at 0.
    voice(controls, 10);
    expectKeys(controls, {{5, voiceKey},
                          {17, voicePartner},
                          {9, auxKey},
                          {21, auxPartner},
                          {12, voiceKey},
                          {0, voicePartner}});
    expectDots(controls, {1, 13, 25, 5, 17, 8, 20});

    // The root is marked as tone 0, in a call of its own, because a suffix's tone plan leaves it
    // out.
    voice(controls, 0);
    const std::map<int, Colour> dMinorSeventh{
        {5, voiceKey},  {17, voicePartner}, {9, auxKey},   {21, auxPartner},
        {12, voiceKey}, {0, voicePartner},  {2, voiceKey}, {14, voicePartner}};
    expectKeys(controls, dMinorSeventh);
    const std::set<int> shown{1, 13, 25, 5, 17, 8, 20, 10, 22};
    expectDots(controls, shown);
    expectFills(controls, {}, {});

    // copy11 has to come before leftWin, which needs dot 29's visibility to colour the G string;
    // in the other order, 29 would end with the fill that 19 has on the B string. Here 19 is
    // hidden, so 29 is too.
    copy11(controls);
    EXPECT_FALSE(controls.dotShown[29]);

    leftWin(controls);
    // The dark dots each have a lower one on their string: 8 has 5 on the A string, 13 has 10 on
    // the D string and 22 has 20 on the B string.
    expectFills(controls, {1, 5, 10, 17, 20, 25}, {8, 13, 22});
    expectDots(controls, shown);

    // The whole cycle does exactly the same and then names the chord.
    MemoryControls whole = withTexts(u"D", u"m7");
    refresh(whole);
    EXPECT_EQ(whole.caption, u"Dm7");
    // The steps by hand write no caption, so it is cleared before the two objects are compared
    // whole.
    whole.caption.clear();
    EXPECT_EQ(whole, controls);
}

TEST(Refresh, CMajor) {
    MemoryControls controls = withTexts(u"C", u"");
    refresh(controls);
    expectKeys(controls, {{4, voiceKey},
                          {7, voiceKey},
                          {0, voiceKey},
                          {16, voicePartner},
                          {19, voicePartner},
                          {12, voicePartner}});
    expectDots(controls, {0, 12, 24, 3, 15, 27, 8, 20});
    // 3 and 27 are the Gs at fret 3 of the two E strings, dark because the open strings 0 and 24
    // are in the chord as well.
    expectFills(controls, {0, 8, 12, 15, 20, 24}, {3, 27});
    EXPECT_EQ(controls.rootRegisterText, u"0");
    EXPECT_EQ(controls.caption, u"C");
}

TEST(Refresh, BMajorSeventhReachesTheTopOfBothInstruments) {
    MemoryControls controls = withTexts(u"B", u"M7");
    refresh(controls);
    EXPECT_EQ(controls.rootRegisterText, u"11");
    // 11 + 11 reaches key 22. The three tones above key 11 take partners 12 below, and only the
    // root, on key 11 itself, has its partner above, at 23.
    expectKeys(controls, {{15, voiceKey},
                          {3, voicePartner},
                          {18, auxKey},
                          {6, auxPartner},
                          {22, voiceKey},
                          {10, voicePartner},
                          {11, voiceKey},
                          {23, voicePartner}});
    // A# has only 6 and 18, since 12 more would be 30, past the last dot. B shows at 7 and 19, and
    // 29 joins them through copy11.
    expectDots(controls, {23, 11, 26, 14, 2, 18, 6, 19, 7, 29});
    // Dot 29 is coloured as the G string's fourth fret, after 18.
    expectFills(controls, {2, 6, 11, 18, 19, 26}, {7, 14, 23, 29});
    EXPECT_EQ(controls.caption, u"BM7");
}

TEST(Refresh, FSharpMajorCaptionHasNoSuffix) {
    MemoryControls controls = withTexts(u"F#", u"");
    refresh(controls);
    EXPECT_EQ(controls.caption, u"F#");
    EXPECT_EQ(controls.rootRegisterText, u"6");
}

// The parameters are views of string literals, which live as long as the program, so the views
// stay valid.
class UnknownRoot : public testing::TestWithParam<std::u16string_view> {};

TEST_P(UnknownRoot, DrawsTheChordOnCAndCaptionsTheTypedText) {
    MemoryControls controls = withTexts(GetParam(), u"m");
    refresh(controls);
    EXPECT_EQ(controls.rootRegisterText, u"0");
    expectKeys(controls, {{3, voiceKey},
                          {7, voiceKey},
                          {0, voiceKey},
                          {15, voicePartner},
                          {19, voicePartner},
                          {12, voicePartner}});
    // The caption keeps the typed root although the drawing is on C, so "Db" is captioned "Dbm".
    EXPECT_EQ(controls.caption, Text(GetParam()) + u"m");
}

INSTANTIATE_TEST_SUITE_P(Texts, UnknownRoot,
                         testing::Values(u"Db", u"c", u"Combo1", u"", u"C ", u"H"));

class UnknownSuffix : public testing::TestWithParam<std::u16string_view> {};

TEST_P(UnknownSuffix, DrawsTheRootAlone) {
    MemoryControls controls = withTexts(u"E", GetParam());
    refresh(controls);
    expectKeys(controls, {{4, voiceKey}, {16, voicePartner}});
    expectDots(controls, {0, 12, 24});
    // The three Es lie on different strings, each the only dot there, so all are bright and none
    // dark.
    expectFills(controls, {0, 12, 24}, {});
    EXPECT_EQ(controls.caption, u"E" + Text(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Texts, UnknownSuffix,
                         testing::Values(u"M", u"Combo1", u" ", u"maj7", u"DIM", u"m7 "));

TEST(Refresh, RunningTwiceGivesTheSameState) {
    MemoryControls once = withTexts(u"G#", u"79");
    refresh(once);
    // The copy carries lit keys, filled dots and a caption into the second run, so anything added
    // to instead of replaced would differ.
    MemoryControls twice = once;
    refresh(twice);
    EXPECT_EQ(twice, once);
}

// A with "69" lights five tones, counting the root, and all their keys, dots and fills must be
// gone once the same controls are drawn again with another chord.
TEST(Refresh, ASmallerChordAfterALargerOneLeavesNothingBehind) {
    MemoryControls controls = withTexts(u"A", u"69");
    refresh(controls);
    controls.root = u"C#";
    controls.chord = u"dim";
    refresh(controls);

    MemoryControls fresh = withTexts(u"C#", u"dim");
    refresh(fresh);
    EXPECT_EQ(controls, fresh);
}

TEST(Refresh, StartsFromTheDesignState) {
    // Before the first refresh every dot is shown in the design colours.
    MemoryControls controls = withTexts(u"C", u"Combo1");
    controls.keyFill.fill(keyAtRest);
    controls.dotShown.fill(true);
    controls.dotColour.fill(colours::designDot);
    // Dot 29 starts in a colour of its own, and expectFills wants the reset colour there, so the
    // clearing must reach this dot as well.
    controls.dotColour[29] = colours::designDot29;
    controls.rootRegisterText = u"Text1";
    refresh(controls);
    expectKeys(controls, {{0, voiceKey}, {12, voicePartner}});
    expectDots(controls, {8, 20});
    expectFills(controls, {8, 20}, {});
    EXPECT_EQ(controls.caption, u"CCombo1");
}

}  // namespace
}  // namespace kavlo
