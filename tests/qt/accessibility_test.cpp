// What a screen reader learns about the window, asked through Qt's accessibility interfaces.
#include <QAbstractItemView>
#include <QAccessible>
#include <QSet>
#include <QTabBar>
#include <QTest>

#include "window/qt/drop_down_list.hpp"
#include "window/qt/twips.hpp"

#include "tests/qt/window_test_support.hpp"
#include "tests/support/chord_rules.hpp"

namespace kavlo::uitest {
namespace {

QString accessibleText(QObject* object, QAccessible::Text kind) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    return interface == nullptr ? QStringLiteral("<none>") : interface->text(kind);
}

class Accessibility : public ShownWindow {
  protected:
    void pick(const QString& root, int chordIndex) {
        ui->cboRoot->setEditText(root);
        ui->cboChord->click(chordIndex);
    }
};

TEST_F(Accessibility, EveryControlHasAName) {
    EXPECT_EQ(accessibleText(ui->cboRoot, QAccessible::Name), "Root");
    EXPECT_EQ(accessibleText(ui->cboChord, QAccessible::Name), "Chord type");
    EXPECT_EQ(accessibleText(ui->SSTab1->page(form::pianoPage), QAccessible::Name), "Piano");
    EXPECT_EQ(accessibleText(ui->SSTab1->page(form::guitarPage), QAccessible::Name), "Guitar");
    EXPECT_EQ(accessibleText(ui->lblChord, QAccessible::Name), "C major");
}

TEST_F(Accessibility, TheChordNameIsSaidInWords) {
    pick("A#", 16);
    EXPECT_EQ(ui->lblChord->text(), "A#m7-5");
    EXPECT_EQ(accessibleText(ui->lblChord, QAccessible::Name), "A sharp minor seven flat five");
    pick("F#", 0);
    EXPECT_EQ(accessibleText(ui->lblChord, QAccessible::Name), "F sharp major");
}

// Screen readers speak no letter case: every chord type must sound unlike the others, in the
// chord name and in the list's items, the major's empty item included.
TEST_F(Accessibility, EveryChordTypeSoundsDistinct) {
    QStringList names;
    QStringList items;
    QAccessibleInterface* popup = QAccessible::queryAccessibleInterface(ui->cboChord->view());
    ASSERT_NE(popup, nullptr);
    for (int type = 0; type < ui->cboChord->count(); ++type) {
        pick("C", type);
        names << accessibleText(ui->lblChord, QAccessible::Name).toLower();
        items << ui->cboChord->itemData(type, Qt::AccessibleTextRole).toString().toLower();
    }
    // Each type in the words the rules give it, in the name and in the item alike.
    const std::vector<rules::ChordType>& types = rules::chordRules().chords;
    const auto count = static_cast<qsizetype>(types.size());
    ASSERT_EQ(names.size(), count);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), count)
        << names.join(", ").toStdString();
    EXPECT_EQ(QSet<QString>(items.begin(), items.end()).size(), count)
        << items.join(", ").toStdString();
    for (int type = 0; type < count; ++type) {
        const QString said = QString::fromStdU16String(types[type].said);
        EXPECT_EQ(items[type], said);
        EXPECT_EQ(names[type], "c " + said);
    }
    // What the open list's items tell a screen reader.
    QAccessibleInterface* table = popup->childCount() > 0 ? popup : nullptr;
    ASSERT_NE(table, nullptr);
    QStringList told;
    for (int i = 0; i < table->childCount(); ++i) {
        told << table->child(i)->text(QAccessible::Name);
    }
    EXPECT_TRUE(told.contains(QStringLiteral("major"))) << told.join(", ").toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("major seven"))) << told.join(", ").toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("minor seven"))) << told.join(", ").toStdString();
}

QString fieldText(DropDownList* list) {
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(list->lineEdit());
    if (field == nullptr || field->textInterface() == nullptr) {
        return QStringLiteral("<no text>");
    }
    return field->textInterface()->text(0, -1);
}

// A list's field, read by a screen reader, says the chord in words while it holds a pick, and
// what the user typed once the user types; what it shows stays the symbols.
TEST_F(Accessibility, AFieldHoldingAPickReadsAsTheChordInWords) {
    pick("C#", 6);
    EXPECT_EQ(ui->cboChord->currentText(), "M7");
    for (DropDownList* list : {ui->cboRoot, ui->cboChord}) {
        EXPECT_EQ(fieldText(list), "C sharp major seven");
        EXPECT_EQ(accessibleText(list, QAccessible::Value), "C sharp major seven");
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(list->lineEdit());
        EXPECT_EQ(field->textInterface()->characterCount(), 19);
    }
    ui->cboChord->click(0);
    EXPECT_EQ(fieldText(ui->cboChord), "C sharp major");

    ui->cboChord->setFocus();
    QTest::keyClicks(ui->cboChord, "xy");
    EXPECT_EQ(fieldText(ui->cboChord), "xy");
    EXPECT_EQ(fieldText(ui->cboRoot), "C sharp major");
    QTest::keyClick(ui->cboChord, Qt::Key_Down);
    EXPECT_EQ(fieldText(ui->cboChord), "C sharp major");
}

QString reviewedText(DropDownList* list) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(list);
    if (interface == nullptr || interface->textInterface() == nullptr) {
        return QStringLiteral("<no text>");
    }
    return interface->textInterface()->text(0, -1);
}

// A screen reader's review of the screen (Orca's flat review) reads a list as what its field
// shows, in words, and where-am-I names the field as its list.
TEST_F(Accessibility, AListReviewedReadsWhatItsFieldShowsInWords) {
    pick("C#", 6);
    EXPECT_EQ(reviewedText(ui->cboRoot), "C sharp");
    EXPECT_EQ(reviewedText(ui->cboChord), "major seven");
    ui->cboChord->click(0);
    EXPECT_EQ(reviewedText(ui->cboChord), "major");

    ui->cboRoot->setFocus();
    QTest::keyClicks(ui->cboRoot, "x#");
    ASSERT_EQ(ui->cboRoot->currentText(), "C#x#");
    EXPECT_EQ(reviewedText(ui->cboRoot), "C#x#");
    for (DropDownList* list : {ui->cboRoot, ui->cboChord}) {
        EXPECT_EQ(accessibleText(list->lineEdit(), QAccessible::Name), list->accessibleName());
        EXPECT_FALSE(list->accessibleName().isEmpty());
    }
}

struct KeyCase {
    int key;
    const char* name;
    const char* state;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << "key " << c.key;
}

class KeyDescription : public Accessibility, public ::testing::WithParamInterface<KeyCase> {};

// B minor seventh: B D F# A, the fifth F# auxiliary. B is high in the octave, so D, F# and A
// are drawn in the upper octave and their partners in the lower one.
TEST_P(KeyDescription, TellsNoteOctaveAndHowItIsLit) {
    pick("B", 5);
    QAccessibleInterface* key = ui->accessibleOf(ui->shpKey[GetParam().key]);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->text(QAccessible::Name), GetParam().name);
    EXPECT_EQ(key->text(QAccessible::Description), GetParam().state);
    EXPECT_EQ(key->role(), QAccessible::Graphic);
}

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
    auto dot = [&](int p) { return ui->accessibleOf(ui->Shape1[p]); };
    EXPECT_EQ(dot(0)->text(QAccessible::Name), "low E string, open");
    EXPECT_EQ(dot(0)->text(QAccessible::Description), "E, lowest on its string");
    EXPECT_EQ(dot(3)->text(QAccessible::Name), "low E string, fret 3");
    EXPECT_EQ(dot(3)->text(QAccessible::Description), "G");
    EXPECT_EQ(dot(29)->text(QAccessible::Name), "G string, fret 4");
    EXPECT_EQ(dot(29)->text(QAccessible::Description), "not shown");
    EXPECT_TRUE(dot(29)->state().invisible);
    EXPECT_FALSE(dot(20)->state().invisible);

    // G major shows the open B string and so the G string's fourth fret.
    pick("G", 0);
    EXPECT_EQ(dot(29)->text(QAccessible::Description), "B");
    EXPECT_FALSE(dot(29)->state().invisible);
    EXPECT_EQ(dot(19)->text(QAccessible::Name), "B string, open");
    EXPECT_EQ(dot(19)->text(QAccessible::Description), "B, lowest on its string");
}

// The tab strip holds its two tabs and nothing else, so that a screen reader counts two; each
// is named by its caption, the one in front selected, and pressing one brings its page up.
TEST_F(Accessibility, TheTabStripHoldsItsTwoTabsAlone) {
    QAccessibleInterface* strip =
        QAccessible::queryAccessibleInterface(ui->SSTab1->findChild<QTabBar*>());
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->role(), QAccessible::PageTabList);
    ASSERT_EQ(strip->childCount(), 2);
    const char* const captions[] = {"Piano", "Guitar"};
    for (int i = 0; i < 2; ++i) {
        QAccessibleInterface* tab = strip->child(i);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->role(), QAccessible::PageTab);
        EXPECT_EQ(tab->text(QAccessible::Name), captions[i]);
        EXPECT_EQ(tab->parent(), strip);
        EXPECT_EQ(strip->indexOfChild(tab), i);
        EXPECT_EQ(tab->state().selected, i == form::guitarPage) << captions[i];
    }
    strip->child(form::pianoPage)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(ui->SSTab1->currentIndex(), form::pianoPage);
    EXPECT_TRUE(strip->child(form::pianoPage)->state().selected);
}

// Each page is named by its tab's caption and describes its picture in the rules' words.
TEST_F(Accessibility, EachPageDescribesItsPictureInTheRulesWords) {
    for (const int index : {form::pianoPage, form::guitarPage}) {
        QAccessibleInterface* page = QAccessible::queryAccessibleInterface(ui->SSTab1->page(index));
        ASSERT_NE(page, nullptr);
        const std::string caption = page->text(QAccessible::Name).toStdString();
        ASSERT_EQ(rules::chordRules().pageDescriptions.count(caption), 1u) << caption;
        EXPECT_EQ(page->text(QAccessible::Description).toStdU16String(),
                  rules::chordRules().pageDescriptions.at(caption))
            << caption;
    }
}

// A screen reader walks from the page to its shapes and back, and finds the shape under a
// point of the screen: the natural where it covers a sharp, the sharp in its top strip.
TEST_F(Accessibility, ShapesAreChildrenOfTheirPage) {
    ui->SSTab1->setCurrentIndex(form::pianoPage);
    QAccessibleInterface* piano =
        QAccessible::queryAccessibleInterface(ui->SSTab1->page(form::pianoPage));
    ASSERT_NE(piano, nullptr);
    EXPECT_EQ(piano->childCount(), keyCount);
    QRect keyboard;
    for (int i = 0; i < keyCount; ++i) {
        keyboard |= ui->placeOf(ui->shpKey[i]);
    }
    const QPoint page = ui->SSTab1->page(form::pianoPage)->mapToGlobal(QPoint(0, 0));
    // Each key is told as its own columns over the keyboard's whole height: a screen reader's
    // review, which makes one line of the shapes whose middles lie level, reads the keyboard
    // as one line, sharps among the naturals.
    for (int i = 0; i < keyCount; ++i) {
        QAccessibleInterface* key = piano->child(i);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->parent(), piano);
        EXPECT_EQ(piano->indexOfChild(key), i);
        const QRect drawn = ui->placeOf(ui->shpKey[i]);
        EXPECT_EQ(key->rect(), QRect(page + QPoint(drawn.left(), keyboard.top()),
                                     QSize(drawn.width(), keyboard.height())))
            << "key " << i;
    }
    auto at = [&](int leftTwips, int topTwips) {
        return piano->childAt(page.x() + pixels(leftTwips), page.y() + pixels(topTwips));
    };
    EXPECT_EQ(at(1250, 1000), piano->child(1));  // C sharp's strip
    EXPECT_EQ(at(1250, 1500), piano->child(2));  // D, over the lower part of C sharp
    EXPECT_EQ(at(600, 1500), nullptr);           // left of the keyboard
}

}  // namespace
}  // namespace kavlo::uitest
