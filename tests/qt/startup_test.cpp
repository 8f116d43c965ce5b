// What the window does from its creation to its first appearance.
#include <QSignalSpy>
#include <QTest>

#include "tests/qt/window_test_support.hpp"
#include "tests/support/chord_rules.hpp"

namespace kavlo::uitest {
namespace {

// The window is built but never shown, so loading has not run: both lists are empty while their
// fields still hold the design text Combo1. Calling show() here would replace the state under
// test.
TEST(DesignState, BeforeTheWindowLoads) {
    MainWindow window;
    const FormControls ui(window);
    EXPECT_EQ(ui.lblChord->text(), "Label1");
    EXPECT_EQ(ui.cboRoot->currentText(), "Combo1");
    EXPECT_EQ(ui.cboChord->currentText(), "Combo1");
    EXPECT_EQ(ui.cboRoot->count(), 0);
    EXPECT_EQ(ui.cboChord->count(), 0);
    for (const form::PageShape* key : ui.shpKey) {
        EXPECT_EQ(key->fill, colours::keyAtRest);
    }
    for (int p = 0; p < dotCount; ++p) {
        EXPECT_TRUE(ui.Shape1[p]->drawn) << "dot " << p;
        EXPECT_EQ(ui.Shape1[p]->fill, p == 29 ? colours::designDot29 : colours::designDot)
            << "dot " << p;
    }
}

// Loading fills the root list and picks C while the chord list is still empty, then fills the
// chord list and picks the major chord: two refreshes, each raised by its list's pick.
TEST(StartUp, TwoNestedRefreshesEndOnCMajor) {
    MainWindow window;
    const FormControls ui(window);
    // The spies must be connected before show(), because loading itself raises the picks and
    // captions they count.
    QSignalSpy captions(&window, &MainWindow::captionChanged);
    QSignalSpy rootPicks(ui.cboRoot, &DropDownList::clicked);
    QSignalSpy chordPicks(ui.cboChord, &DropDownList::clicked);

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The count is asserted, not just expected, because the next lines index into the recorded
    // captions.
    ASSERT_EQ(captions.count(), 2);
    // The caption is the root text followed by the chord text. At the first refresh the chord
    // field still holds Combo1, giving CCombo1; at the second it holds the major chord's empty
    // suffix, giving C.
    EXPECT_EQ(captions.at(0).at(0).toString(), "CCombo1");
    EXPECT_EQ(captions.at(1).at(0).toString(), "C");
    EXPECT_EQ(rootPicks.count(), 1);
    EXPECT_EQ(chordPicks.count(), 1);

    EXPECT_EQ(ui.cboRoot->currentText(), "C");
    EXPECT_EQ(ui.cboChord->currentText(), "");
    EXPECT_EQ(ui.lblChord->text(), "C");
    EXPECT_EQ(ui.txtRoot->text(), "0");
    EXPECT_EQ(ui.SSTab1->currentIndex(), form::guitarPage);
    EXPECT_EQ(ui.cboRoot->count(), static_cast<int>(rules::chordRules().roots.size()));
    EXPECT_EQ(ui.cboChord->count(), static_cast<int>(rules::chordRules().chords.size()));

    // C major on both instruments.
    for (int i = 0; i < keyCount; ++i) {
        // Keys count semitones from C, so the chord's 0, 4 and 7 have partners an octave up at 12,
        // 16 and 19.
        const Colour expected = (i == 0 || i == 4 || i == 7)      ? colours::voiceKey
                                : (i == 12 || i == 16 || i == 19) ? colours::voicePartner
                                                                  : colours::keyAtRest;
        EXPECT_EQ(ui.shpKey[i]->fill, expected) << "key " << i;
    }
    // Before loading every dot is drawn, so the loop also proves that the refresh hid each
    // position outside this set.
    const std::set<int> shown{0, 3, 8, 12, 15, 20, 24, 27};
    for (int p = 0; p < dotCount; ++p) {
        EXPECT_EQ(ui.Shape1[p]->drawn, shown.contains(p)) << "dot " << p;
    }

    // Showing the window again loads nothing again.
    window.hide();
    window.show();
    EXPECT_EQ(captions.count(), 2);
}

TEST(StartUp, ListsOfferTheirItemsInOrder) {
    MainWindow window;
    const FormControls ui(window);
    // The lists are read straight after show(), with no wait, so they must be filled by the time
    // it returns.
    window.show();
    QStringList roots;
    for (int i = 0; i < ui.cboRoot->count(); ++i) {
        roots << ui.cboRoot->itemText(i);
    }
    // Naturals come before sharps, so an item's index is not its semitone: F# is item 9, yet its
    // root number is 6. Tests that pick by index depend on this order.
    EXPECT_EQ(roots,
              QStringList({"C", "D", "E", "F", "G", "A", "B", "C#", "D#", "F#", "G#", "A#"}));
    QStringList suffixes;
    for (int i = 0; i < ui.cboChord->count(); ++i) {
        suffixes << ui.cboChord->itemText(i);
    }
    EXPECT_EQ(suffixes, QStringList({"", "m", "6", "7", "m6", "m7", "M7", "mM7", "9", "m9", "dim",
                                     "aug", "sus4", "69", "79", "dim7", "m7-5", "1+2+5"}));
}

TEST(StartUp, TheHiddenShowButtonIsTheRefresh) {
    MainWindow window;
    const FormControls ui(window);
    window.show();
    ui.cboRoot->setEditText("E");
    ui.cboChord->setEditText("m");
    // Called in code, the click needs no visible button.
    ui.cmdShow->click();
    EXPECT_EQ(ui.lblChord->text(), "Em");
    // E lies four semitones above C, although it is item 2 in the list.
    EXPECT_EQ(ui.txtRoot->text(), "4");
}

}  // namespace
}  // namespace kavlo::uitest
