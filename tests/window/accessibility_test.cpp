// What a screen reader learns about the window, asked through Qt's accessibility interfaces.
#include <QAccessible>
#include <QTabBar>

#include "tests/window/window_test_support.hpp"

namespace kavlo::uitest {
namespace {

QString accessibleText(QObject* object, QAccessible::Text kind) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    return interface == nullptr ? QStringLiteral("<none>") : interface->text(kind);
}

class Accessibility : public ShownWindow {
  protected:
    // The root goes in as text and the chord type by its place in the list: pick("A#", 16) leads
    // to the caption A#m7-5, and type 0 adds nothing to the root.
    void pick(const QString& root, int chordIndex) {
        ui->cboRoot->setEditText(root);
        ui->cboChord->click(chordIndex);
    }
};

// Nothing is picked here, so the chord label's name is that of the chord the window starts with,
// C.
TEST_F(Accessibility, EveryControlHasAName) {
    EXPECT_EQ(accessibleText(ui->cboRoot, QAccessible::Name), "Root");
    EXPECT_EQ(accessibleText(ui->cboChord, QAccessible::Name), "Chord type");
    EXPECT_EQ(accessibleText(ui->SSTab1->page(form::pianoPage), QAccessible::Name), "Piano");
    EXPECT_EQ(accessibleText(ui->SSTab1->page(form::guitarPage), QAccessible::Name), "Guitar");
    EXPECT_EQ(accessibleText(ui->lblChord, QAccessible::Name), "C");
}

// Only the accessible name spells the sign out; the visible text keeps its "#", and the "m7-5"
// after the root is the same in both.
TEST_F(Accessibility, TheChordNameSaysSharp) {
    pick("A#", 16);
    EXPECT_EQ(ui->lblChord->text(), "A#m7-5");
    EXPECT_EQ(accessibleText(ui->lblChord, QAccessible::Name), "A sharp m7-5");
    pick("F#", 0);
    EXPECT_EQ(accessibleText(ui->lblChord, QAccessible::Name), "F sharp");
}

// One key after the pick: its index in shpKey, twelve to an octave from C, so that 18 is 12 + 6, F
// sharp in octave 2; then the name and description expected of it.
struct KeyCase {
    int key;
    const char* name;
    const char* state;
};

// GoogleTest finds this by the argument's type and prints it for a failing case in place of the
// struct's bytes.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << "key " << c.key;
}

// The fixture already brings the test base class, so the parameter comes in through
// WithParamInterface and not through TestWithParam.
class KeyDescription : public Accessibility, public ::testing::WithParamInterface<KeyCase> {};

// B minor seventh: B D F# A, the fifth F# auxiliary. B is high in the octave, so D, F# and A
// are drawn in the upper octave and their partners in the lower one.
TEST_P(KeyDescription, TellsNoteOctaveAndHowItIsLit) {
    pick("B", 5);
    Shape* key = ui->shpKey[GetParam().key];
    EXPECT_EQ(accessibleText(key, QAccessible::Name), GetParam().name);
    EXPECT_EQ(accessibleText(key, QAccessible::Description), GetParam().state);
}

// A partner lies twelve keys from its tone: 23 from 11, and 6 from 18. C and C sharp are neither
// in the chord nor partners, so they must say "not lit".
INSTANTIATE_TEST_SUITE_P(
    BMinorSeventh, KeyDescription,
    testing::Values(KeyCase{11, "B, octave 1", "chord tone"},
                    KeyCase{23, "B, octave 2", "octave partner of a chord tone"},
                    KeyCase{14, "D, octave 2", "chord tone"},
                    KeyCase{18, "F sharp, octave 2", "auxiliary tone"},
                    KeyCase{6, "F sharp, octave 1", "octave partner of an auxiliary tone"},
                    KeyCase{21, "A, octave 2", "chord tone"}, KeyCase{0, "C, octave 1", "not lit"},
                    KeyCase{13, "C sharp, octave 2", "not lit"}));

TEST_F(Accessibility, DotsTellStringAndFretAndWhetherTheyShow) {
    // C major.
    auto dot = [&](int p) { return ui->Shape1[p]; };
    EXPECT_EQ(accessibleText(dot(0), QAccessible::Name), "low E string, open");
    EXPECT_EQ(accessibleText(dot(0), QAccessible::Description), "E, lowest on its string");
    EXPECT_EQ(accessibleText(dot(3), QAccessible::Name), "low E string, fret 3");
    EXPECT_EQ(accessibleText(dot(3), QAccessible::Description), "G");
    // Dot 29 is out of sequence: the G string has 15 to 18 for its open string and frets 1 to 3,
    // and the B string starts at 19. Its note is B, which C major lacks, so it is hidden.
    EXPECT_EQ(accessibleText(dot(29), QAccessible::Name), "G string, fret 4");
    EXPECT_EQ(accessibleText(dot(29), QAccessible::Description), "not shown");
    // The invisible state must agree with the description; dot 20, C on the B string's first fret,
    // is the shown one to compare with.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(dot(29))->state().invisible);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(dot(20))->state().invisible);

    // G major shows the open B string and so the G string's fourth fret.
    pick("G", 0);
    EXPECT_EQ(accessibleText(dot(29), QAccessible::Description), "B");
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(dot(29))->state().invisible);
    EXPECT_EQ(accessibleText(dot(19), QAccessible::Name), "B string, open");
    EXPECT_EQ(accessibleText(dot(19), QAccessible::Description), "B, lowest on its string");
}

}  // namespace
}  // namespace kavlo::uitest
