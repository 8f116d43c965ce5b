// The editable lists behave as the form needs, not as Qt's combo box does by default.
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QWheelEvent>
#include <map>
#include <string>
#include <vector>

#include "tests/qt/window_test_support.hpp"
#include "tests/support/chord_rules.hpp"

namespace kavlo::uitest {
namespace {

class Lists : public ShownWindow {
  protected:
    void SetUp() override {
        ShownWindow::SetUp();
        captions = std::make_unique<QSignalSpy>(window.get(), &MainWindow::captionChanged);
    }

    std::unique_ptr<QSignalSpy> captions;
};

struct TypedCase {
    const char* list;
    QString typed;
    Qt::Key finish;  // how the user leaves the text: Return, or Tab to the next control
};

void PrintTo(const TypedCase& c, std::ostream* out) {
    *out << c.list << " '" << c.typed.toStdString() << "' "
         << (c.finish == Qt::Key_Tab ? "Tab" : "Return");
}

class TypedText : public Lists, public ::testing::WithParamInterface<TypedCase> {};

// Typing is never a pick: no refresh, the text stays as typed, and no item is added.
TEST_P(TypedText, RaisesNoRefreshAndKeepsTheText) {
    const TypedCase& c = GetParam();
    auto* list = qobject_cast<DropDownList*>(findControl(window.get(), c.list));
    ASSERT_NE(list, nullptr);
    const int items = list->count();
    const QString caption = ui->lblChord->text();

    typeInto(list, c.typed);
    EXPECT_EQ(list->currentText(), c.typed) << "completion changed the text while typing";
    QTest::keyClick(list->lineEdit(), c.finish);
    QApplication::processEvents();

    EXPECT_EQ(list->currentText(), c.typed);
    EXPECT_EQ(captions->count(), 0);
    EXPECT_EQ(ui->lblChord->text(), caption);
    EXPECT_EQ(list->count(), items);
}

INSTANTIATE_TEST_SUITE_P(Typing, TypedText,
                         testing::Values(TypedCase{"cboChord", "DIM", Qt::Key_Tab},
                                         TypedCase{"cboChord", "DIM", Qt::Key_Return},
                                         TypedCase{"cboChord", "dim", Qt::Key_Tab},
                                         TypedCase{"cboChord", "dim", Qt::Key_Return},
                                         TypedCase{"cboChord", "d", Qt::Key_Return},
                                         TypedCase{"cboChord", "maj7", Qt::Key_Return},
                                         TypedCase{"cboRoot", "c#", Qt::Key_Tab},
                                         TypedCase{"cboRoot", "c#", Qt::Key_Return},
                                         TypedCase{"cboRoot", "G", Qt::Key_Tab},
                                         TypedCase{"cboRoot", "Bb", Qt::Key_Return}));

TEST(DropDownList, AppendingItemsKeepsTheTextInTheField) {
    QWidget parent;
    DropDownList list(&parent);
    list.setEditText("Combo1");
    QSignalSpy picks(&list, &DropDownList::clicked);
    list.appendItems({"C", "D"});
    EXPECT_EQ(list.currentText(), "Combo1");
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(picks.count(), 0);
    list.click(1);
    EXPECT_EQ(list.currentText(), "D");
    EXPECT_EQ(picks.count(), 1);
    // Picking the item already selected raises the pick again.
    list.click(1);
    EXPECT_EQ(picks.count(), 2);
}

TEST_F(Lists, ReturnNeverAddsAnItem) {
    for (const QString typed : {"xyz", "Q", "m7b5"}) {
        typeInto(ui->cboChord, typed);
        QTest::keyClick(ui->cboChord->lineEdit(), Qt::Key_Return);
        typeInto(ui->cboRoot, typed);
        QTest::keyClick(ui->cboRoot->lineEdit(), Qt::Key_Return);
    }
    EXPECT_EQ(ui->cboRoot->count(), static_cast<int>(rules::chordRules().roots.size()));
    EXPECT_EQ(ui->cboChord->count(), static_cast<int>(rules::chordRules().chords.size()));
}

TEST_F(Lists, ClickingAnItemInThePopupRefreshes) {
    clickItem(ui->cboRoot, 11);  // A#
    EXPECT_EQ(ui->lblChord->text(), "A#");
    clickItem(ui->cboChord, 16);  // m7-5
    EXPECT_EQ(ui->lblChord->text(), "A#m7-5");
    EXPECT_EQ(captions->count(), 2);
}

TEST_F(Lists, RepickingTheCurrentItemPutsItsTextBackAndRefreshes) {
    clickItem(ui->cboChord, 5);  // m7
    typeInto(ui->cboChord, "typed");
    clickItem(ui->cboChord, 5);
    EXPECT_EQ(ui->cboChord->currentText(), "m7");
    EXPECT_EQ(ui->lblChord->text(), "Cm7");
    EXPECT_EQ(captions->count(), 2);
}

TEST_F(Lists, TypedRootWaitsForAPick) {
    typeInto(ui->cboRoot, "G");
    QTest::keyClick(ui->cboRoot->lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(ui->lblChord->text(), "C");
    EXPECT_EQ(captions->count(), 0);
    clickItem(ui->cboChord, 3);  // 7
    EXPECT_EQ(ui->lblChord->text(), "G7");
    EXPECT_EQ(ui->txtRoot->text(), "7");
}

TEST_F(Lists, KeyboardPickInThePopupRefreshes) {
    ui->cboChord->setFocus();
    ui->cboChord->showPopup();
    QAbstractItemView* view = ui->cboChord->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }));
    EXPECT_EQ(ui->lblChord->text(), "C6");
    EXPECT_EQ(captions->count(), 1);
}

TEST_F(Lists, ArrowKeysOnTheClosedListRefresh) {
    ui->cboRoot->setFocus();
    QTest::keyClick(ui->cboRoot, Qt::Key_Down);
    EXPECT_EQ(ui->lblChord->text(), "D");
    QTest::keyClick(ui->cboRoot, Qt::Key_Down);
    QTest::keyClick(ui->cboRoot, Qt::Key_Up);
    EXPECT_EQ(ui->lblChord->text(), "D");
    EXPECT_EQ(captions->count(), 3);
}

// Where the keyboard is: the open list's, while one is open.
QWidget* keyboardTarget() {
    if (QWidget* popup = QApplication::activePopupWidget()) {
        return popup->focusWidget() != nullptr ? popup->focusWidget() : popup;
    }
    return QApplication::focusWidget();
}

// A key of the lists' table ("Alt+Down", "PageUp", "g"), pressed where the keyboard is.
void pressListKey(const std::string& name) {
    if (name.size() == 1) {
        QTest::keyClicks(keyboardTarget(), QString::fromStdString(name));
        return;
    }
    const bool alt = name.starts_with("Alt+");
    const std::string key = alt ? name.substr(4) : name;
    static const std::map<std::string, Qt::Key> keys{
        {"Down", Qt::Key_Down},     {"Up", Qt::Key_Up},   {"PageDown", Qt::Key_PageDown},
        {"PageUp", Qt::Key_PageUp}, {"F4", Qt::Key_F4},   {"Enter", Qt::Key_Return},
        {"Escape", Qt::Key_Escape}, {"Tab", Qt::Key_Tab}, {"Home", Qt::Key_Home},
        {"End", Qt::Key_End}};
    QTest::keyClick(keyboardTarget(), keys.at(key), alt ? Qt::AltModifier : Qt::NoModifier);
    QApplication::processEvents();
}

// The lists' keys as Windows' own list takes them, the same table as the other programs':
// each row from the form as it starts.
TEST(ListKeys, EachRowOfTheTableLeavesTheFormAsItSays) {
    for (const rules::ListKeys& row : rules::chordRules().linuxKeys()) {
        MainWindow window;
        FormControls ui(window);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // The keyboard comes to the list with Tab, or Shift+Tab back from the chord list.
        DropDownList* list = row.list == "root" ? ui.cboRoot : ui.cboChord;
        if (row.list == "chord") {
            ui.cboRoot->setFocus();
            pressListKey("Tab");
        } else {
            ui.cboChord->setFocus();
            QTest::keyClick(keyboardTarget(), Qt::Key_Backtab, Qt::ShiftModifier);
        }
        ASSERT_TRUE(list->lineEdit()->hasFocus());
        std::string keys;
        for (const std::string& key : row.keys) {
            pressListKey(key);
            keys += " " + key;
        }
        QWidget* focused = QApplication::focusWidget();
        const std::string focus = ui.cboRoot->isAncestorOf(focused)    ? "root"
                                  : ui.cboChord->isAncestorOf(focused) ? "chord"
                                  : ui.SSTab1->isAncestorOf(focused) || focused == ui.SSTab1
                                      ? "tabs"
                                      : "elsewhere";
        const bool open = list->view()->isVisible();
        EXPECT_EQ(open, row.open) << row.list << ":" << keys;
        EXPECT_EQ(list->currentText().toStdU16String(), row.field) << row.list << ":" << keys;
        EXPECT_EQ(ui.lblChord->text().toStdU16String(), row.caption) << row.list << ":" << keys;
        // The keyboard is in the open list while it is open.
        EXPECT_EQ(open ? row.focus : focus, row.focus) << row.list << ":" << keys;
        if (open) {
            list->hidePopup();
        }
    }
}

// Opened, by a key or by its button, a list points at the item its field shows, the one picked
// last: what a screen reader says as the list opens, and where the arrow keys go on from.
TEST_F(Lists, AnOpenedListPointsAtTheItemPickedLast) {
    enum class Opening { F4, AltDown, Button };
    struct Case {
        DropDownList* list;
        int steps;  // Down presses from the first item
        Opening opening;
    };
    for (const Case& c :
         {Case{ui->cboRoot, 0, Opening::F4}, Case{ui->cboRoot, 4, Opening::AltDown},
          Case{ui->cboChord, 16, Opening::Button}, Case{ui->cboChord, 17, Opening::F4}}) {
        const std::string what =
            c.list->objectName().toStdString() + " after " + std::to_string(c.steps) + " steps";
        QLineEdit* field = c.list->lineEdit();
        c.list->setFocus();
        QTest::keyClick(field, Qt::Key_Home);
        clickItem(c.list, 0);
        for (int step = 0; step < c.steps; ++step) {
            QTest::keyClick(field, Qt::Key_Down);
        }
        ASSERT_EQ(c.list->currentIndex(), c.steps) << what;
        switch (c.opening) {
            case Opening::F4:
                QTest::keyClick(field, Qt::Key_F4);
                break;
            case Opening::AltDown:
                QTest::keyClick(field, Qt::Key_Down, Qt::AltModifier);
                break;
            case Opening::Button:
                c.list->showPopup();
                break;
        }
        QAbstractItemView* view = c.list->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window())) << what;
        EXPECT_EQ(view->currentIndex().row(), c.steps) << what;
        EXPECT_EQ(view->selectionModel()->selectedIndexes().value(0).row(), c.steps) << what;
        c.list->hidePopup();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); })) << what;
    }
}

TEST_F(Lists, TheWheelRefreshes) {
    const QPoint centre = ui->cboChord->rect().center();
    QWheelEvent wheel(centre, ui->cboChord->mapToGlobal(centre), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(ui->cboChord, &wheel);
    EXPECT_EQ(ui->cboChord->currentText(), "m");
    EXPECT_EQ(ui->lblChord->text(), "Cm");
    EXPECT_EQ(captions->count(), 1);
}

// Typing, then an arrow key: the first step lands on the item that the typed text begins,
// whatever its letter case, as Windows' own list does, not on the item after the last pick.
TEST_F(Lists, AnArrowKeyAfterTypingPicksAsWindowsListDoes) {
    for (const rules::TypedStep& step : rules::chordRules().typedSteps) {
        clickItem(ui->cboRoot, 4);   // G
        clickItem(ui->cboChord, 3);  // 7
        DropDownList* list = step.list == "root" ? ui->cboRoot : ui->cboChord;
        typeInto(list, QString::fromStdU16String(step.typed));
        if (step.typed.empty()) {
            QTest::keyClick(list->lineEdit(), Qt::Key_Backspace);
        }
        for (const std::string& key : step.keys) {
            QTest::keyClick(list, key == "Down" ? Qt::Key_Down : Qt::Key_Up);
        }
        const QString picked = QString::fromStdU16String(step.picked);
        const QString typed = QString::fromStdU16String(step.typed);
        EXPECT_EQ(list->currentText(), picked) << step.list << " '" << typed.toStdString() << "'";
        EXPECT_EQ(ui->lblChord->text(), step.list == "root" ? picked + "7" : "G" + picked)
            << step.list << " '" << typed.toStdString() << "'";
    }
}

// A wheel's turn in eighths of a degree over the chord list, as one event each; the items it
// steps through from "".
struct WheelCase {
    const char* what;
    std::vector<int> angles;
    int steps;
};

void PrintTo(const WheelCase& c, std::ostream* out) {
    *out << c.what;
}

class WheelTurns : public Lists, public ::testing::WithParamInterface<WheelCase> {};

// One step per notch of 120 eighths, however a touchpad splits it; a turn back starts again.
TEST_P(WheelTurns, StepOncePerNotch) {
    const WheelCase& c = GetParam();
    const QPoint centre = ui->cboChord->rect().center();
    for (const int angle : c.angles) {
        QWheelEvent wheel(centre, ui->cboChord->mapToGlobal(centre), QPoint(), QPoint(0, angle),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(ui->cboChord, &wheel);
    }
    EXPECT_EQ(ui->cboChord->currentIndex(), c.steps);
    EXPECT_EQ(captions->count(), c.steps);
}

INSTANTIATE_TEST_SUITE_P(
    Wheel, WheelTurns,
    testing::Values(
        WheelCase{"three mouse notches", {-120, -120, -120}, 3},
        WheelCase{"a touchpad's notch in 15 events of 8", std::vector<int>(15, -8), 1},
        WheelCase{"a touchpad's two notches in 30 events of 8", std::vector<int>(30, -8), 2},
        WheelCase{"less than a notch", std::vector<int>(14, -8), 0},
        WheelCase{"two notches at once", {-240}, 2},
        WheelCase{"most of a notch down, then as far back up", {-100, 100, 100, -100}, 0},
        WheelCase{"a horizontal swipe", {0, 0, 0}, 0}));

// The open list shows every item at once and each in full, the widest too: it is measured
// when the list first opens.
TEST_F(Lists, TheOpenListShowsEveryItemInFull) {
    for (DropDownList* list : {ui->cboRoot, ui->cboChord}) {
        list->showPopup();
        QAbstractItemView* view = list->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        for (int i = 0; i < list->count(); ++i) {
            const QRect item = view->visualRect(list->model()->index(i, 0));
            EXPECT_TRUE(view->viewport()->rect().contains(item))
                << list->objectName().toStdString() << " item " << i << " is not all in sight";
            EXPECT_GE(item.width(), view->sizeHintForIndex(list->model()->index(i, 0)).width())
                << list->objectName().toStdString() << " item '" << list->itemText(i).toStdString()
                << "' is cut";
        }
        list->hidePopup();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }));
    }
}

// Every item must be readable in full within the list's narrow field.
TEST_F(Lists, EveryItemFitsInItsField) {
    for (DropDownList* list : {ui->cboRoot, ui->cboChord}) {
        QLineEdit* field = list->lineEdit();
        QStyleOptionFrame option;
        option.initFrom(field);
        option.rect = field->rect();
        option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(
                                                   QStyle::PM_DefaultFrameWidth, &option, field)
                                             : 0;
        const QRect contents =
            field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
        const QMargins margins = field->textMargins();
        // QLineEdit keeps two pixels clear on each side of its text.
        const int room = contents.width() - margins.left() - margins.right() - 4;
        for (int i = 0; i < list->count(); ++i) {
            const int needed = field->fontMetrics().horizontalAdvance(list->itemText(i));
            EXPECT_LE(needed, room) << list->objectName().toStdString() << " item '"
                                    << list->itemText(i).toStdString() << "'";
        }
    }
}

}  // namespace
}  // namespace kavlo::uitest
