// The form every front end shares: its start-up sequence, twips on screens of any density, and
// what screen readers hear.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/vocabulary.hpp"
#include "tests/support/chord_rules.hpp"
#include "window/form/layout.hpp"
#include "window/form/spoken.hpp"
#include "window/form/start_up.hpp"

namespace kavlo {
namespace {

// Writes down every call the start-up makes, in order.
class RecordingForm final : public LoadingForm {
  public:
    std::vector<std::string> calls;

    void appendItems(FormList list, std::span<const std::u16string_view> items) override {
        std::string call = name(list) + " append";
        for (const std::u16string_view item : items) {
            call += " '" + std::string(item.begin(), item.end()) + "'";
        }
        calls.push_back(call);
    }
    void clickItem(FormList list, int index) override {
        calls.push_back(name(list) + " click " + std::to_string(index));
    }

  private:
    static std::string name(FormList list) { return list == FormList::root ? "root" : "chord"; }
};

TEST(FormLoad, FillsAndPicksTheRootListBeforeTheChordList) {
    RecordingForm form;
    formLoad(form);
    const std::vector<std::string> expected{
        "root append 'C' 'D' 'E' 'F' 'G' 'A' 'B' 'C#' 'D#' 'F#' 'G#' 'A#'",
        "root click 0",
        "chord append '' 'm' '6' '7' 'm6' 'm7' 'M7' 'mM7' '9' 'm9' 'dim' 'aug' 'sus4' '69' '79' "
        "'dim7' 'm7-5' '1+2+5'",
        "chord click 0",
    };
    EXPECT_EQ(form.calls, expected);
}

struct Scaled {
    int twips;
    int dpi;
    int pixels;
};

class Twips : public ::testing::TestWithParam<Scaled> {};

TEST_P(Twips, BecomePixelsRoundedToTheNearest) {
    EXPECT_EQ(layout::toPixels(GetParam().twips, GetParam().dpi), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(Screens, Twips,
                         testing::Values(Scaled{15, 96, 1}, Scaled{255, 96, 17},
                                         Scaled{5190, 96, 346}, Scaled{7, 96, 0}, Scaled{8, 96, 1},
                                         Scaled{255, 120, 21}, Scaled{520, 144, 52},
                                         Scaled{3495, 192, 466}, Scaled{0, 144, 0},
                                         // Exact halves of a pixel round up.
                                         Scaled{5, 144, 1}, Scaled{15, 144, 2}, Scaled{25, 144, 3},
                                         Scaled{75, 240, 13}));

// A place on a screen of a fractional ratio: each corner and size rounded to the nearest screen
// pixel, an exact half up, so that boxes of one size keep one size wherever they lie.
TEST(ScaledPlaces, RoundEachCornerAndSizeHalfUp) {
    EXPECT_EQ(layout::scaled({1, 3, 2, 4}, 1.5), (layout::PixelRect{2, 5, 4, 7}));
    EXPECT_EQ(layout::scaled({64, 88, 81, 137}, 1.5), (layout::PixelRect{96, 132, 122, 206}));
    EXPECT_EQ(layout::scaled({3, 5, 20, 22}, 1.25), (layout::PixelRect{4, 6, 25, 27}));
    EXPECT_EQ(layout::outlineWidth(1.5), 1);
    EXPECT_EQ(layout::outlineWidth(1.75), 1);
    EXPECT_EQ(layout::outlineWidth(2), 2);
    EXPECT_EQ(layout::outlineWidth(2.5), 2);
}

// Screen readers speak no letter case and read digits as numbers: every chord type must sound
// unlike every other, and be said in words.
TEST(Spoken, ChordTypesSoundDistinctInWords) {
    std::set<std::u16string> heard;
    for (const ChordType& type : chordTypes()) {
        std::u16string said = spoken::chordType(type.suffix);
        EXPECT_FALSE(said.empty()) << "the major's empty suffix is said too";
        for (const char16_t unit : said) {
            EXPECT_TRUE((unit >= u'a' && unit <= u'z') || unit == u' ')
                << "in lower-case words: " << std::string(said.begin(), said.end());
        }
        heard.insert(said);
    }
    EXPECT_EQ(heard.size(), chordTypes().size());
    // Every type in the words that the rules give it.
    for (const rules::ChordType& type : rules::chordRules().chords) {
        EXPECT_EQ(spoken::chordType(type.suffix), type.said)
            << std::string(type.suffix.begin(), type.suffix.end());
    }
    EXPECT_EQ(spoken::chordType(u"M"), u"M") << "a typed text is said as it stands";
}

struct SpokenChord {
    std::u16string_view caption, root, said;
};

void PrintTo(const SpokenChord& chord, std::ostream* out) {
    *out << std::string(chord.caption.begin(), chord.caption.end());
}

class SpokenChordName : public testing::TestWithParam<SpokenChord> {};

TEST_P(SpokenChordName, IsTheRootThenTheTypeInWords) {
    EXPECT_EQ(spoken::chordName(GetParam().caption, GetParam().root), GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(
    Captions, SpokenChordName,
    testing::Values(SpokenChord{u"A#m7-5", u"A#", u"A sharp minor seven flat five"},
                    SpokenChord{u"F#", u"F#", u"F sharp major"},
                    SpokenChord{u"CM7", u"C", u"C major seven"},
                    SpokenChord{u"Cm7", u"C", u"C minor seven"},
                    SpokenChord{u"C#mM7", u"C#", u"C sharp minor major seven"},
                    SpokenChord{u"CCombo1", u"C", u"C Combo1"},
                    SpokenChord{u"Dbm", u"Db", u"Db minor"}, SpokenChord{u"m", u"", u"minor"},
                    SpokenChord{u"Gx", u"Q", u"Gx"}));

// A typed root, said with " major" after it: exactly the longest length is said whole, and
// one code unit more is cut.
TEST(Spoken, ANameOfTheLongestLengthIsSaidWhole) {
    const std::u16string major = u" major";
    const std::u16string root(spoken::longestChordName - major.size(), u'x');
    EXPECT_EQ(spoken::chordName(root, root), root + major);
    const std::u16string longer = root + u"x";
    EXPECT_EQ(spoken::chordName(longer, longer),
              (longer + major).substr(0, spoken::longestChordName) + u"\u2026");
}

TEST(Spoken, ALongTypedNameIsCutWithAnEllipsis) {
    const std::u16string typed(100000, u'x');
    const std::u16string said = spoken::chordName(typed + u"m", typed);
    EXPECT_EQ(said, std::u16string(spoken::longestChordName, u'x') + u"\u2026");
    // Never half a character: a guitar emoji across the cut goes whole.
    std::u16string emoji(spoken::longestChordName - 1, u'x');
    emoji += u"\U0001F3B8";
    EXPECT_EQ(spoken::chordName(emoji, emoji), emoji.substr(0, emoji.size() - 2) + u"\u2026");
}

TEST(Spoken, KeysAndDotsByNoteAndPlace) {
    EXPECT_EQ(spoken::keyName(0), u"C, octave 1");
    EXPECT_EQ(spoken::keyName(13), u"C sharp, octave 2");
    EXPECT_EQ(spoken::keyName(23), u"B, octave 2");
    EXPECT_EQ(spoken::dotName(0), u"low E string, open");
    EXPECT_EQ(spoken::dotName(29), u"G string, fret 4");
    EXPECT_EQ(spoken::dotName(19), u"B string, open");
    EXPECT_EQ(spoken::dotName(28), u"high E string, fret 4");
    EXPECT_EQ(spoken::dotState(29, true, colours::furtherDot), u"B");
    EXPECT_EQ(spoken::dotState(8, true, colours::lowestDot), u"C, lowest on its string");
    EXPECT_EQ(spoken::dotState(8, false, colours::dotAfterReset), u"not shown");
}

}  // namespace
}  // namespace kavlo
