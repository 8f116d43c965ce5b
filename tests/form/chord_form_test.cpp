// The form's behaviour as every front end shows it: what its Load does, in order, and what each
// Click makes the front end show and tell: one refresh, both pages published, and the chord
// told once, in words.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/chord_rules.hpp"
#include "tests/support/print_helpers.hpp"
#include "window/form/chord_form.hpp"
#include "window/form/form.hpp"

namespace kavlo {
namespace {

// A list that keeps its items and text, and raises its Click as a front end's list does.
class FakeList final : public form::ListControl {
  public:
    FakeList(std::string name, std::vector<std::string>& calls) : name_(name), calls_(calls) {}

    std::function<void()> onClick;
    Text typed;  // the text in its field
    std::vector<Text> items;

    void appendItems(std::span<const std::u16string_view> added) override {
        calls_.push_back(name_ + " append " + std::to_string(added.size()));
        items.insert(items.end(), added.begin(), added.end());
    }
    void click(int index) override {
        calls_.push_back(name_ + " click " + std::to_string(index));
        typed = items.at(static_cast<std::size_t>(index));
        onClick();
    }
    Text text() const override { return typed; }

  private:
    std::string name_;
    std::vector<std::string>& calls_;
};

// Writes down what the form asks of its front end, in order.
class RecordingView final : public form::FormView {
  public:
    std::vector<std::string> calls;
    FakeList root{"root", calls};
    FakeList chord{"chord", calls};
    Text rootRegisterText;
    form::ChordForm form{*this};

    RecordingView() {
        root.typed = chord.typed = Text(form::listText);
        root.onClick = [this] { form.cboRootClick(); };
        chord.onClick = [this] { form.cboChordClick(); };
    }

    form::ListControl& list(FormList which) override {
        return which == FormList::root ? static_cast<form::ListControl&>(root) : chord;
    }
    Text rootRegister() const override { return rootRegisterText; }
    void setRootRegister(const Text& text) override { rootRegisterText = text; }
    void showCaption(const Text& caption, const Text& rootText,
                     const std::u16string& said) override {
        calls.push_back("caption '" + printable(caption) + "' of '" + printable(rootText) +
                        "' said '" + printable(said) + "'");
    }
    void publishPage(int page) override {
        calls.push_back(page == form::pianoPage ? "publish Piano" : "publish Guitar");
    }
};

// A chord type in words, as the rules say it.
std::string said(std::u16string_view suffix) {
    for (const rules::ChordType& type : rules::chordRules().chords) {
        if (type.suffix == suffix) {
            return printable(type.said);
        }
    }
    ADD_FAILURE() << "the rules have no chord type '" << printable(suffix) << "'";
    return {};
}

TEST(ChordForm, LoadFillsAndPicksEachListAndEveryRefreshShowsAllOfIt) {
    RecordingView view;
    view.form.load();
    const std::string roots = std::to_string(rules::chordRules().roots.size());
    const std::string chords = std::to_string(rules::chordRules().chords.size());
    const std::vector<std::string> expected{
        "root append " + roots,
        "root click 0",
        "caption 'CCombo1' of 'C' said 'C Combo1'",
        "publish Piano",
        "publish Guitar",
        "chord append " + chords,
        "chord click 0",
        "caption 'C' of 'C' said 'C " + said(u"") + "'",
        "publish Piano",
        "publish Guitar",
    };
    EXPECT_EQ(view.calls, expected);
    EXPECT_EQ(view.rootRegisterText, u"0");
    EXPECT_EQ(view.form.piano.shapeCount(), 24);
    EXPECT_EQ(view.form.guitar.shapeCount(), 30);
}

// A Click of either list, or of the hidden button, reads both lists' texts as they are: a root
// typed over the field counts once an item is picked in the other list.
struct ClickCase {
    const char* what;
    std::function<void(RecordingView&)> click;
};

void PrintTo(const ClickCase& c, std::ostream* out) {
    *out << c.what;
}

class AClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(AClick, RunsOneRefreshOfBothListsTexts) {
    RecordingView view;
    view.form.load();
    view.calls.clear();
    view.root.typed = u"D";
    view.chord.typed = u"m7";
    GetParam().click(view);
    const std::vector<std::string> expected{
        "caption 'Dm7' of 'D' said 'D " + said(u"m7") + "'",
        "publish Piano",
        "publish Guitar",
    };
    EXPECT_EQ(view.calls, expected);
    EXPECT_EQ(view.rootRegisterText, u"2");
}

INSTANTIATE_TEST_SUITE_P(
    OfEachControl, AClick,
    ::testing::Values(ClickCase{"cboRoot", [](RecordingView& v) { v.form.cboRootClick(); }},
                      ClickCase{"cboChord", [](RecordingView& v) { v.form.cboChordClick(); }},
                      ClickCase{"cmdShow", [](RecordingView& v) { v.form.cmdShowClick(); }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(OpenList, ShowsEveryItemOfTheLongerList) {
    const std::size_t longest =
        std::max(rules::chordRules().roots.size(), rules::chordRules().chords.size());
    EXPECT_EQ(form::openListRows(), static_cast<int>(longest));
}

}  // namespace
}  // namespace kavlo
