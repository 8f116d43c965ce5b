// The shared layout places every key, dot and line where the chord rules put them, which every
// front end's picture tests take as their reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "tests/support/chord_rules.hpp"
#include "window/form/layout.hpp"

namespace kavlo {
namespace {

TEST(Layout, KeysLieWhereTheRulesPutThem) {
    // The rules are the expected side throughout. The sizes are checked with ASSERT before the
    // loop because both tables are indexed by the same k, so a shorter layout would be read past
    // its end.
    const rules::ChordRules& rules = rules::chordRules();
    EXPECT_EQ(layout::keyWidth, rules.keyWidth);
    EXPECT_EQ(layout::keyHeight, rules.keyHeight);
    ASSERT_EQ(layout::keys.size(), rules.keys.size());
    for (std::size_t k = 0; k < rules.keys.size(); ++k) {
        EXPECT_EQ(layout::keys[k].left, rules.keys[k].left) << "key " << k;
        EXPECT_EQ(layout::keys[k].top, rules.keys[k].top) << "key " << k;
    }
    // The sharps first, then the naturals, each in index order.
    std::vector<int> stacking(rules.keys.size());
    for (std::size_t k = 0; k < stacking.size(); ++k) {
        stacking[k] = static_cast<int>(k);
    }
    // A key whose top is smaller than key 0's sits higher on the page and counts as a sharp. The
    // partition has to be stable to keep index order within each group: if 1 and 3 are the raised
    // ones among keys 0 to 4, the result is 1, 3, 0, 2, 4.
    std::stable_partition(stacking.begin(), stacking.end(), [&](int k) {
        return rules.keys[static_cast<std::size_t>(k)].top < rules.keys[0].top;
    });
    // The form of std::equal with both ends given also compares lengths, so a missing or surplus
    // entry fails too.
    EXPECT_TRUE(std::equal(stacking.begin(), stacking.end(), layout::keyStacking.begin(),
                           layout::keyStacking.end()));
}

TEST(Layout, DotsAndLinesLieWhereTheRulesPutThem) {
    const rules::ChordRules& rules = rules::chordRules();
    EXPECT_EQ(layout::dotSize, rules.dotSize);
    EXPECT_TRUE(std::equal(layout::fretLeft.begin(), layout::fretLeft.end(), rules.fretLeft.begin(),
                           rules.fretLeft.end()));
    ASSERT_EQ(layout::strings.size(), rules.strings.size());
    for (std::size_t s = 0; s < rules.strings.size(); ++s) {
        EXPECT_EQ(layout::strings[s].name, rules.strings[s].name);
        EXPECT_EQ(layout::strings[s].top, rules.strings[s].top) << rules.strings[s].name;
        EXPECT_EQ(layout::strings[s].positions, rules.strings[s].positions)
            << rules.strings[s].name;
    }
    ASSERT_EQ(layout::fretboardLines.size(), rules.lines.size());
    for (std::size_t i = 0; i < rules.lines.size(); ++i) {
        const layout::Segment& line = layout::fretboardLines[i];
        const rules::Line& rule = rules.lines[i];
        // The arrays compare all four ends at once. The parentheses around each keep the
        // preprocessor from splitting the macro's arguments at the commas inside the braces.
        EXPECT_EQ((std::array{line.x1, line.y1, line.x2, line.y2}),
                  (std::array{rule.x1, rule.y1, rule.x2, rule.y2}))
            << line.name;
    }
}

// The controls' places that the tests of every language click at are read from the layout
// when the build is configured: they are the form's own.
TEST(Layout, ControlsLieWhereTheTestsReadThem) {
    const std::map<std::string, layout::Box> form{
        {"tabControl", layout::tabControl}, {"txtRoot", layout::txtRoot},
        {"cmdShow", layout::cmdShow},       {"cboChord", layout::cboChord},
        {"cboRoot", layout::cboRoot},       {"lblChord", layout::lblChord},
    };
    const auto& read = rules::chordRules().controls;
    ASSERT_EQ(read.size(), form.size());
    for (const auto& [name, box] : form) {
        ASSERT_TRUE(read.contains(name)) << name;
        const rules::ControlPlace& place = read.at(name);
        EXPECT_EQ((std::array{place.left, place.top, place.width, place.height}),
                  (std::array{box.left, box.top, box.width, box.height}))
            << name;
    }
    EXPECT_EQ(rules::chordRules().tabStripHeight, layout::tabStripHeight);
}

}  // namespace
}  // namespace kavlo
