// The form both front ends share: its start-up sequence, twips on screens of any density, and
// what screen readers hear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
                                         Scaled{3495, 192, 466}, Scaled{0, 144, 0}));

TEST(Spoken, ChordNamesSaySharp) {
    EXPECT_EQ(spoken::chordName(u"A#m7-5"), u"A sharp m7-5");
    EXPECT_EQ(spoken::chordName(u"F#"), u"F sharp");
    EXPECT_EQ(spoken::chordName(u"Cm"), u"Cm");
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
