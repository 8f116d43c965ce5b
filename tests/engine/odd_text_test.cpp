// Whatever the user types into either list draws something sensible and never fails.
#include <gtest/gtest.h>

#include <vector>

#include "engine/refresh.hpp"
#include "tests/support/memory_controls.hpp"
#include "tests/support/print_helpers.hpp"

namespace kavlo {
namespace {

// The name becomes the end of a test's name, so it must be unique in the list and made of letters
// and digits only.
struct OddText {
    const char* name;
    Text text;
};

Text repeated(char16_t unit, std::size_t count) {
    return Text(count, unit);
}

// Apart from the empty text, none of these may be a real chord suffix: "7" would draw tones and
// fail the comparison with the root alone. The control characters carry their length, 6, because
// the null after "C" would otherwise end the text. The lone surrogate is built from a number, as a
// literal may not name one.
std::vector<OddText> oddTexts() {
    return {
        {"Empty", u""},
        {"Spaces", u"   "},
        {"LowerCase", u"c#"},
        {"Flat", u"Bb"},
        {"HundredThousandCharacters", repeated(u'A', 100'000)},
        {"RightToLeft", u"\u05D3\u05D5 \u0645\u0627\u0698\u0648\u0631"},
        {"Emoji", u"\U0001F3B8\U0001F3B9"},
        {"LoneSurrogate", Text(1, char16_t{0xD83C})},
        {"ControlCharacters", Text(u"C\0\t\r\n\x1b", 6)},
        {"Markup", u"<b>C</b>&amp;"},
        {"Number", u"77"},
    };
}

std::vector<OddText> nonEmptyOddTexts() {
    std::vector<OddText> texts = oddTexts();
    std::erase_if(texts, [](const OddText& odd) { return odd.text.empty(); });
    return texts;
}

// Each call starts from fresh controls, so two results can be compared without one drawing leaving
// traces in the other.
MemoryControls refreshed(const Text& root, const Text& chord) {
    MemoryControls controls;
    controls.root = root;
    controls.chord = chord;
    refresh(controls);
    return controls;
}

// Prints the short name in a failure message, not the text, which may run to 100,000 characters.
void PrintTo(const OddText& odd, std::ostream* out) {
    *out << odd.name;
}

class OddRootText : public testing::TestWithParam<OddText> {};

// An unknown root has pitch 0, so the whole drawing must equal that of a real C with the same
// chord; only the caption still differs, as it keeps what was typed.
TEST_P(OddRootText, DrawsOnCAndCaptionsTheTextUnchanged) {
    const Text& root = GetParam().text;
    MemoryControls controls = refreshed(root, u"sus4");
    MemoryControls onC = refreshed(u"C", u"sus4");
    EXPECT_EQ(controls.rootRegisterText, u"0");
    EXPECT_EQ(controls.keyFill, onC.keyFill);
    EXPECT_EQ(controls.dotShown, onC.dotShown);
    EXPECT_EQ(controls.dotColour, onC.dotColour);
    EXPECT_EQ(controls.caption, root + u"sus4");
}

class OddChordText : public testing::TestWithParam<OddText> {};

// The reference chord is in no table either, so it leaves only the root: for A#, key 10 and its
// octave partner 22.
TEST_P(OddChordText, DrawsTheRootAloneAndCaptionsTheTextUnchanged) {
    const Text& chord = GetParam().text;
    MemoryControls controls = refreshed(u"A#", chord);
    MemoryControls rootAlone = refreshed(u"A#", u"no such chord");
    EXPECT_EQ(controls.keyFill, rootAlone.keyFill);
    EXPECT_EQ(controls.dotShown, rootAlone.dotShown);
    EXPECT_EQ(controls.dotColour, rootAlone.dotColour);
    EXPECT_EQ(controls.caption, u"A#" + chord);
}

// The empty text is the major chord's suffix, not an unknown one.
INSTANTIATE_TEST_SUITE_P(Texts, OddRootText, testing::ValuesIn(oddTexts()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Texts, OddChordText, testing::ValuesIn(nonEmptyOddTexts()),
                         [](const auto& info) { return info.param.name; });

// A# major adds the tones 4 and 7 above pitch 10, keys 14 and 17 with partners 2 and 5, which the
// root alone leaves at rest.
TEST(OddChordText, EmptyIsTheMajorChord) {
    MemoryControls major = refreshed(u"A#", u"");
    MemoryControls rootAlone = refreshed(u"A#", u"no such chord");
    EXPECT_NE(major.keyFill, rootAlone.keyFill);
}

struct RegisterCase {
    Text text;
    double value;
};

void PrintTo(const RegisterCase& c, std::ostream* out) {
    *out << '"' << printable(c.text) << '"';
}

class RegisterValue : public testing::TestWithParam<RegisterCase> {};

TEST_P(RegisterValue, ReadsLeadingNumber) {
    EXPECT_DOUBLE_EQ(registerValue(GetParam().text), GetParam().value);
}

// "4x" stops at the letter and keeps 4, while "x4" has no number at its start and gives 0, like
// the empty text.
INSTANTIATE_TEST_SUITE_P(Texts, RegisterValue,
                         testing::Values(RegisterCase{u"0", 0}, RegisterCase{u"11", 11},
                                         RegisterCase{u" 7", 7}, RegisterCase{u"-3", -3},
                                         RegisterCase{u"2.5", 2.5}, RegisterCase{u"4x", 4},
                                         RegisterCase{u"", 0}, RegisterCase{u"x4", 0}));

// The ties tell the rule apart from rounding halves up, which would turn 2.5 into 3. The two large
// values must stop at the 16-bit limits; wrapping round would make 1e9 come out as -13824.
TEST(RoundToInt16, NearestWithTiesToEvenAndSaturation) {
    EXPECT_EQ(roundToInt16(3.0), 3);
    EXPECT_EQ(roundToInt16(2.4), 2);
    EXPECT_EQ(roundToInt16(2.6), 3);
    EXPECT_EQ(roundToInt16(2.5), 2);
    EXPECT_EQ(roundToInt16(3.5), 4);
    EXPECT_EQ(roundToInt16(-1.5), -2);
    EXPECT_EQ(roundToInt16(1e9), 32767);
    EXPECT_EQ(roundToInt16(-1e9), -32768);
}

}  // namespace
}  // namespace kavlo
