// The pages' model that every front end paints: which shapes a refresh changes, each told once,
// and the chord name's runs.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "engine/refresh.hpp"
#include "window/form/caption.hpp"
#include "window/form/pages.hpp"

namespace kavlo::form {
namespace {

// The pages of a form whose lists hold the given texts; a pick runs the refresh.
class Form final : public PageControls {
  public:
    Text root;
    Text chord;
    Text caption;

    void pick(Text newRoot, Text newChord) {
        root = std::move(newRoot);
        chord = std::move(newChord);
        refresh(*this);
    }

    // What a page reports as changed since it last showed itself, as index and whether its
    // visibility changed.
    std::vector<std::pair<int, bool>> published(Page& page) {
        std::vector<std::pair<int, bool>> changes;
        page.publish([&](const PageShape& shape, bool drawnChanged) {
            changes.emplace_back(shape.index, drawnChanged);
        });
        return changes;
    }

  private:
    Text register_;
    Text rootRegister() const override { return register_; }
    void setRootRegister(const Text& text) override { register_ = text; }
    void setCaption(const Text& text) override { caption = text; }
    Text rootText() const override { return root; }
    Text chordText() const override { return chord; }
};

TEST(Pages, AreTheKeyboardAndTheFretboardInTheirStacking) {
    const Form form;
    ASSERT_EQ(form.piano.shapeCount(), keyCount);
    ASSERT_EQ(form.guitar.shapeCount(), dotCount);
    // Sharps first, so that the naturals lie above them; dots in position order.
    const std::set<int> sharps{1, 3, 6, 8, 10, 13, 15, 18, 20, 22};
    for (std::size_t i = 0; i < form.piano.shapes().size(); ++i) {
        EXPECT_EQ(sharps.contains(form.piano.shapes()[i].index), i < sharps.size()) << i;
    }
    for (int p = 0; p < dotCount; ++p) {
        EXPECT_EQ(form.guitar.shapes()[static_cast<std::size_t>(p)].index, p);
        EXPECT_EQ(&form.guitar.shape(p), &form.guitar.shapes()[static_cast<std::size_t>(p)]);
    }
    EXPECT_EQ(form.piano.lines().size(), 0u);
    EXPECT_EQ(form.guitar.lines().size(), 12u);
    EXPECT_EQ(form.guitar.shape(29).box.left, 3360);
    EXPECT_EQ(form.guitar.shape(29).box.top, 1320);
    EXPECT_EQ(form.piano.shape(13).box.left, 2760);
    EXPECT_EQ(form.piano.shape(13).box.top, 960);
}

// C major to C minor: the E keys give way to E flat, and on the fretboard the E dots go, the
// E flat dots come and the G dots on the E strings become the lowest of their strings.
TEST(Pages, APickReportsEachShapeThatChangedOnce) {
    Form form;
    form.pick(u"C", u"");
    form.published(form.piano);
    form.published(form.guitar);

    form.pick(u"C", u"m");
    const std::vector<std::pair<int, bool>> keys{{3, false}, {15, false}, {4, false}, {16, false}};
    EXPECT_EQ(form.published(form.piano), keys);
    const std::vector<std::pair<int, bool>> dots{{0, true},  {3, false}, {11, true}, {12, true},
                                                 {23, true}, {24, true}, {27, false}};
    EXPECT_EQ(form.published(form.guitar), dots);

    // Nothing more to tell; the same pick again changes nothing on screen.
    EXPECT_TRUE(form.published(form.piano).empty());
    form.pick(u"C", u"m");
    EXPECT_TRUE(form.published(form.piano).empty());
    EXPECT_TRUE(form.published(form.guitar).empty());
}

TEST(Pages, AShapeSwitchedOffAndOnAgainIsNotReported) {
    Form form;
    form.published(form.guitar);
    form.guitar.shape(5).drawn = false;
    form.guitar.shape(5).drawn = true;
    EXPECT_TRUE(form.published(form.guitar).empty());
    form.guitar.shape(5).fill = colours::furtherDot;
    const std::vector<std::pair<int, bool>> changed{{5, false}};
    EXPECT_EQ(form.published(form.guitar), changed);
}

TEST(Pages, TheTopmostDrawnShapeIsFound) {
    Form form;
    auto at = [&](int x, int y) {
        const PageShape* shape = form.piano.topmost([&](const PageShape& s) {
            return x >= s.box.left && x < s.box.left + s.box.width && y >= s.box.top &&
                   y < s.box.top + s.box.height;
        });
        return shape == nullptr ? -1 : shape->index;
    };
    EXPECT_EQ(at(1250, 1000), 1);  // C sharp's strip
    EXPECT_EQ(at(1250, 1500), 2);  // D, over the lower part of C sharp
    EXPECT_EQ(at(100, 100), -1);
    form.piano.shape(2).drawn = false;
    EXPECT_EQ(at(1250, 1500), 1);
}

struct Runs {
    std::u16string caption, root, first, second;
};

class CaptionRunsTest : public ::testing::TestWithParam<Runs> {};

TEST_P(CaptionRunsTest, AreTheRootThenTheSuffix) {
    const CaptionRuns runs = captionRuns(GetParam().caption, GetParam().root);
    EXPECT_TRUE(runs.root == GetParam().first);
    EXPECT_TRUE(runs.suffix == GetParam().second);
    const std::u16string isolated =
        u"\u2068" + GetParam().first + u"\u2069\u2068" + GetParam().second + u"\u2069";
    EXPECT_TRUE(captionAsLaidOut(GetParam().caption, GetParam().root) == isolated);
}

INSTANTIATE_TEST_SUITE_P(Captions, CaptionRunsTest,
                         testing::Values(Runs{u"A#m7-5", u"A#", u"A#", u"m7-5"},
                                         Runs{u"C", u"C", u"C", u""},
                                         Runs{u"\u05E9\u05DC\u05D5\u05DD6",
                                              u"\u05E9\u05DC\u05D5\u05DD",
                                              u"\u05E9\u05DC\u05D5\u05DD", u"6"},
                                         Runs{u"CCombo1", u"C", u"C", u"Combo1"},
                                         // Not begun by the root text: one run.
                                         Runs{u"Label1", u"C", u"Label1", u""}));

}  // namespace
}  // namespace kavlo::form

namespace kavlo::form {
namespace {

// Screen readers meet the keys from the low C up, and the dots string by string from the low
// E to the high E, each open then fret by fret, whatever order the form made them in.
TEST(ReadingOrder, KeysByPitchDotsByStringFromTheLowEThenByFret) {
    const Keyboard keyboard;
    ASSERT_EQ(keyboard.shapeCount(), 24);
    for (int place = 0; place < 24; ++place) {
        EXPECT_EQ(keyboard.shapeAtReadingPlace(place).index, place);
    }
    const Fretboard fretboard;
    ASSERT_EQ(fretboard.shapeCount(), 30);
    const char* const strings[] = {"low E", "A", "D", "G", "B", "high E"};
    for (int place = 0; place < 30; ++place) {
        const PageShape& dot = fretboard.shapeAtReadingPlace(place);
        EXPECT_EQ(dot.readingPlace(), place);
        const int fret = place % 5;
        const std::string where = fret == 0 ? "open" : "fret " + std::to_string(fret);
        const std::u16string name = dot.name();
        EXPECT_EQ(std::string(name.begin(), name.end()),
                  std::string(strings[place / 5]) + " string, " + where);
    }
}

}  // namespace
}  // namespace kavlo::form
