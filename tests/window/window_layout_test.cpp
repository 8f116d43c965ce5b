// The form's controls: their names, order of creation, places and fixed properties. Every
// place below is written in twips as the form's design gives it, and turned into pixels here.
#include <QTabBar>
#include <QTest>
#include <set>

#include "tests/window/window_test_support.hpp"

namespace kavlo::uitest {
namespace {

// 15 twips a pixel, rounded to the nearest.
QRect twipsRect(int left, int top, int width, int height) {
    // Adding 7 before the whole-number division rounds to the nearest: 520 twips give 527 / 15 =
    // 35 pixels, and 2175 give 2182 / 15 = 145. It holds for values from zero up, since division
    // cuts towards zero. Width and height are rounded by themselves, not taken from the rounded
    // edges.
    auto px = [](int twips) { return (twips + 7) / 15; };
    return QRect(px(left), px(top), px(width), px(height));
}

// A line in twips: both end points belong to it.
QRect twipsLine(int x1, int y1, int x2, int y2) {
    // QRect built from two points includes both, so a line is one pixel longer than the difference
    // of its ends: 0 to 5040 twips is 0 to 336, which is 337 pixels wide and 1 high.
    auto px = [](int twips) { return (twips + 7) / 15; };
    return QRect(QPoint(px(x1), px(y1)), QPoint(px(x2), px(y2)));
}

// Qt keeps children in the order of creation unless one is raised or lowered, so this list checks
// the stacking as well. Only direct children are in it; keys, dots and fretboard lines belong to
// the tab pages.
TEST(Form, ControlsAreCreatedInOrderWithTheirNames) {
    MainWindow window;
    EXPECT_EQ(window.objectName(), "frmKavloG");
    QStringList names;
    for (QObject* child : window.children()) {
        if (child->isWidgetType()) {
            names << child->objectName();
        }
    }
    EXPECT_EQ(names, QStringList({"SSTab1", "txtRoot", "cmdShow", "cboChord", "cboRoot", "Line2",
                                  "lblChord"}));
}

struct Place {
    const char* name;
    QRect pixels;  // in the client area
};

void PrintTo(const Place& place, std::ostream* out) {
    *out << place.name;
}

class ControlPlace : public ::testing::TestWithParam<Place> {};

// The window is never shown, so the places must be set by its construction alone.
TEST_P(ControlPlace, SitsWhereTheFormPutsIt) {
    MainWindow window;
    QWidget* control = findControl(&window, GetParam().name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->geometry(), GetParam().pixels);
}

// The hidden txtRoot and cmdShow have places to keep as well. The tab control ends at 600 + 2895 =
// 3495 twips, the form's own height.
INSTANTIATE_TEST_SUITE_P(Controls, ControlPlace,
                         testing::Values(Place{"SSTab1", twipsRect(0, 600, 5175, 2895)},
                                         Place{"txtRoot", twipsRect(4320, 240, 615, 285)},
                                         Place{"cmdShow", twipsRect(5160, 120, 735, 375)},
                                         Place{"cboChord", twipsRect(840, 120, 855, 315)},
                                         Place{"cboRoot", twipsRect(120, 120, 615, 315)},
                                         Place{"Line2", twipsLine(0, 0, 5040, 0)},
                                         Place{"lblChord", twipsRect(2160, 120, 2175, 495)}));

TEST(Form, WindowAndFixedProperties) {
    MainWindow window;
    const FormControls ui(window);
    EXPECT_EQ(window.windowTitle(), "Kavlo");
    EXPECT_EQ(window.size(), twipsRect(0, 0, 5190, 3495).size());

    // isHidden tells of a control hidden on its own account; isVisible would be false for every
    // control here, as the window is not shown.
    EXPECT_TRUE(ui.txtRoot->isHidden());
    EXPECT_TRUE(ui.cmdShow->isHidden());
    EXPECT_EQ(ui.cmdShow->text(), "Show");

    // What the program asks for; the desktop serves the nearest font it has.
    const QFont font = ui.lblChord->font();
    EXPECT_EQ(font.family(), "Times New Roman");
    EXPECT_EQ(font.pointSize(), 18);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(ui.lblChord->alignment() & Qt::AlignLeft);
    // Plain text keeps a typed "<b>" or the like from being read as markup.
    EXPECT_EQ(ui.lblChord->textFormat(), Qt::PlainText);

    QTabBar* tabs = ui.SSTab1->tabBar();
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "Piano");
    EXPECT_EQ(tabs->tabText(1), "Guitar");
    EXPECT_EQ(tabs->height(), twipsRect(0, 0, 0, 520).height());
}

TEST(Form, TabOrderStartsWithTheRootListThenTheChordList) {
    MainWindow window;
    const FormControls ui(window);
    window.show();
    window.activateWindow();
    // A window that is not active has no focus widget, so the checks below must wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The focus may sit in a widget inside the list, such as its edit field, and that counts as
    // the list having it.
    auto focusIsIn = [](QWidget* control) {
        QWidget* focus = QApplication::focusWidget();
        return focus != nullptr && (focus == control || control->isAncestorOf(focus));
    };
    EXPECT_TRUE(focusIsIn(ui.cboRoot));
    // Tab goes to whichever widget holds the focus, as it would from a real keyboard.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(focusIsIn(ui.cboChord));
}

TEST(Form, ResizingMovesAndScalesNothing) {
    MainWindow window;
    const FormControls ui(window);
    window.show();
    const QRect tab = ui.SSTab1->geometry();
    const QRect label = ui.lblChord->geometry();
    const QRect key = ui.shpKey[0]->geometry();
    window.resize(800, 600);
    // Anything the resize sets off through queued events must have happened before the places are
    // compared.
    QApplication::processEvents();
    EXPECT_EQ(ui.SSTab1->geometry(), tab);
    EXPECT_EQ(ui.lblChord->geometry(), label);
    EXPECT_EQ(ui.shpKey[0]->geometry(), key);
}

// Where a widget of a tab page sits, relative to the tab control.
QRect onTabControl(const QWidget* widget, const TabControl* tabs) {
    // A shape's own geometry is relative to its tab page, while the tables give places relative to
    // the tab control. The tab control must be an ancestor of the widget, as mapTo requires.
    return QRect(widget->mapTo(tabs, QPoint(0, 0)), widget->size());
}

struct KeyPlace {
    int key;
    int left, top;
};

// Every key, 255 x 735 twips: the naturals in the lower row, the sharps above.
constexpr KeyPlace keyPlaces[] = {
    {0, 960, 1320},  {1, 1080, 960},   {2, 1200, 1320},  {3, 1320, 960},   {4, 1440, 1320},
    {5, 1680, 1320}, {6, 1800, 960},   {7, 1920, 1320},  {8, 2040, 960},   {9, 2160, 1320},
    {10, 2280, 960}, {11, 2400, 1320}, {12, 2640, 1320}, {13, 2760, 960},  {14, 2880, 1320},
    {15, 3000, 960}, {16, 3120, 1320}, {17, 3360, 1320}, {18, 3480, 960},  {19, 3600, 1320},
    {20, 3720, 960}, {21, 3840, 1320}, {22, 3960, 960},  {23, 4080, 1320},
};

// Key 0, at 960, 1320 twips, must come out at 64, 88 pixels, 17 wide and 49 high.
TEST(Keyboard, EveryKeySitsAtItsPlace) {
    MainWindow window;
    const FormControls ui(window);
    for (const KeyPlace& place : keyPlaces) {
        const Shape* key = ui.shpKey[place.key];
        EXPECT_EQ(onTabControl(key, ui.SSTab1), twipsRect(place.left, place.top, 255, 735))
            << "key " << place.key;
        EXPECT_EQ(key->form(), Shape::Form::rectangle) << "key " << place.key;
        // The place alone cannot tell the two pages apart, so the parent is checked too.
        EXPECT_EQ(key->parentWidget(), ui.SSTab1->page(form::pianoPage)) << "key " << place.key;
    }
}

struct DotPlace {
    int dot;
    int left, top;
};

// Every dot, 255 x 255 twips: fret 0 a square at 480, frets 1 to 4 circles.
constexpr DotPlace dotPlaces[] = {
    // high E
    {24, 480, 840},
    {25, 1200, 840},
    {26, 1920, 840},
    {27, 2640, 840},
    {28, 3360, 840},
    // B
    {19, 480, 1080},
    {20, 1200, 1080},
    {21, 1920, 1080},
    {22, 2640, 1080},
    {23, 3360, 1080},
    // G, whose fourth fret is position 29
    {15, 480, 1320},
    {16, 1200, 1320},
    {17, 1920, 1320},
    {18, 2640, 1320},
    {29, 3360, 1320},
    // D
    {10, 480, 1560},
    {11, 1200, 1560},
    {12, 1920, 1560},
    {13, 2640, 1560},
    {14, 3360, 1560},
    // A
    {5, 480, 1800},
    {6, 1200, 1800},
    {7, 1920, 1800},
    {8, 2640, 1800},
    {9, 3360, 1800},
    // low E
    {0, 480, 2040},
    {1, 1200, 2040},
    {2, 1920, 2040},
    {3, 2640, 2040},
    {4, 3360, 2040},
};

// Dot 29, at 3360, 1320 twips, must come out at 224, 88 pixels, 17 each way, in the G string's row
// despite its number.
TEST(Fretboard, EveryDotSitsAtItsPlace) {
    MainWindow window;
    const FormControls ui(window);
    for (const DotPlace& place : dotPlaces) {
        const Shape* dot = ui.Shape1[place.dot];
        EXPECT_EQ(onTabControl(dot, ui.SSTab1), twipsRect(place.left, place.top, 255, 255))
            << "dot " << place.dot;
        // The column at 480 holds the open strings, the only squares.
        const Shape::Form form = place.left == 480 ? Shape::Form::square : Shape::Form::circle;
        EXPECT_EQ(dot->form(), form) << "dot " << place.dot;
        EXPECT_EQ(dot->parentWidget(), ui.SSTab1->page(form::guitarPage)) << "dot " << place.dot;
    }
}

struct LinePlace {
    const char* name;
    int x1, y1, x2, y2;
};

// First the six strings, 240 twips apart, then the upright lines: one at 840 and the frets from
// 960 on, 720 apart. Line2 is not among them, as it belongs to the window itself.
constexpr LinePlace linePlaces[] = {
    {"Line1", 840, 960, 4440, 960},    {"Line3", 840, 1200, 4440, 1200},
    {"Line4", 840, 1440, 4440, 1440},  {"Line5", 840, 1680, 4440, 1680},
    {"Line6", 840, 1920, 4440, 1920},  {"Line7", 840, 2160, 4440, 2160},
    {"Line8", 840, 960, 840, 2160},    {"Line9", 960, 960, 960, 2160},
    {"Line10", 1680, 960, 1680, 2160}, {"Line11", 2400, 960, 2400, 2160},
    {"Line12", 3120, 960, 3120, 2160}, {"Line13", 3840, 960, 3840, 2160},
};

TEST(Fretboard, EveryLineSitsAtItsPlace) {
    MainWindow window;
    const FormControls ui(window);
    for (const LinePlace& place : linePlaces) {
        QWidget* line = findControl(&window, place.name);
        // The assertion ends the test here, as the lines below would use the null pointer.
        ASSERT_NE(line, nullptr) << place.name;
        EXPECT_EQ(onTabControl(line, ui.SSTab1), twipsLine(place.x1, place.y1, place.x2, place.y2))
            << place.name;
        EXPECT_EQ(line->parentWidget(), ui.SSTab1->page(form::guitarPage)) << place.name;
    }
}

// Sharps lie under every natural, and the strings and frets under every dot.
TEST(Shapes, Stacking) {
    MainWindow window;
    const FormControls ui(window);
    // Qt paints siblings in the order of their parent's children, so a lower index lies
    // underneath. Indexes can be compared only between widgets of the same parent.
    auto stackIndex = [](QWidget* widget) {
        return widget->parentWidget()->children().indexOf(widget);
    };
    // The sharps of the first octave, and the same five again 12 higher.
    const std::set<int> sharps{1, 3, 6, 8, 10, 13, 15, 18, 20, 22};
    // The order matters because the two rows overlap: a sharp reaches from 960 to 1695 twips, and
    // the naturals start at 1320. Each sharp is compared with every natural, not just its
    // neighbours.
    for (int sharp : sharps) {
        for (int natural = 0; natural < keyCount; ++natural) {
            if (!sharps.contains(natural)) {
                EXPECT_LT(stackIndex(ui.shpKey[sharp]), stackIndex(ui.shpKey[natural]));
            }
        }
    }
    // Every line is compared with all the dots, so a dot added or moved in the order of creation
    // must still come after the last line.
    for (const LinePlace& place : linePlaces) {
        QWidget* line = findControl(&window, place.name);
        ASSERT_NE(line, nullptr) << place.name;
        for (Shape* dot : ui.Shape1) {
            EXPECT_LT(stackIndex(line), stackIndex(dot));
        }
    }
}

}  // namespace
}  // namespace kavlo::uitest
