// The form's controls: their names, order of creation, places and fixed properties. Every
// place below is written in twips as the form's design gives it, and turned into pixels here.
#include <QTabBar>
#include <QTest>
#include <set>

#include "tests/qt/window_test_support.hpp"
#include "tests/support/chord_rules.hpp"

namespace kavlo::uitest {
namespace {

// 15 twips a pixel, rounded to the nearest.
QRect twipsRect(int left, int top, int width, int height) {
    auto px = [](int twips) { return (twips + 7) / 15; };
    return QRect(px(left), px(top), px(width), px(height));
}

// A line in twips: both end points belong to it.
QRect twipsLine(int x1, int y1, int x2, int y2) {
    auto px = [](int twips) { return (twips + 7) / 15; };
    return QRect(QPoint(px(x1), px(y1)), QPoint(px(x2), px(y2)));
}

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

TEST_P(ControlPlace, SitsWhereTheFormPutsIt) {
    MainWindow window;
    QWidget* control = findControl(&window, GetParam().name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->geometry(), GetParam().pixels);
}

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

    EXPECT_TRUE(ui.txtRoot->isHidden());
    EXPECT_TRUE(ui.cmdShow->isHidden());
    EXPECT_EQ(ui.cmdShow->text(), "Show");

    // What the program asks for; the desktop serves the nearest font it has.
    const QFont font = ui.lblChord->font();
    EXPECT_EQ(font.family(), "Times New Roman");
    EXPECT_EQ(font.pointSize(), 18);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(ui.lblChord->alignment() & Qt::AlignLeft);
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
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto focusIsIn = [](QWidget* control) {
        QWidget* focus = QApplication::focusWidget();
        return focus != nullptr && (focus == control || control->isAncestorOf(focus));
    };
    EXPECT_TRUE(focusIsIn(ui.cboRoot));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(focusIsIn(ui.cboChord));
}

TEST(Form, ResizingMovesAndScalesNothing) {
    MainWindow window;
    const FormControls ui(window);
    window.show();
    const QRect tab = ui.SSTab1->geometry();
    const QRect label = ui.lblChord->geometry();
    const QRect page = ui.SSTab1->page(form::pianoPage)->geometry();
    window.resize(800, 600);
    QApplication::processEvents();
    EXPECT_EQ(ui.SSTab1->geometry(), tab);
    EXPECT_EQ(ui.lblChord->geometry(), label);
    EXPECT_EQ(ui.SSTab1->page(form::pianoPage)->geometry(), page);
}

// Where screen readers are told a key or dot lies, relative to the tab control.
QRect toldOnTabControl(const FormControls& ui, const form::PageShape* shape) {
    const QRect onScreen = ui.accessibleOf(shape)->rect();
    return QRect(ui.SSTab1->mapFromGlobal(onScreen.topLeft()), onScreen.size());
}

// Where a key or dot is drawn and pointed at, relative to the tab control. (Screen readers
// are told of each key over the keyboard's whole height, for their review to read one line.)
QRect drawnOnTabControl(const FormControls& ui, const form::PageShape* shape) {
    const int page = shape->role == form::PageShape::Role::key ? form::pianoPage : form::guitarPage;
    const QRect drawn = ui.placeOf(shape);
    return QRect(ui.SSTab1->page(page)->mapTo(ui.SSTab1, drawn.topLeft()), drawn.size());
}

// Every key where the chord rules put it: the naturals in the lower row, the sharps above.
TEST(Keyboard, EveryKeySitsAtItsPlace) {
    MainWindow window;
    const FormControls ui(window);
    const kavlo::rules::ChordRules& given = kavlo::rules::chordRules();
    ASSERT_EQ(given.keys.size(), std::size(ui.shpKey));
    for (int k = 0; k < static_cast<int>(given.keys.size()); ++k) {
        const kavlo::rules::KeyPlace& place = given.keys[static_cast<std::size_t>(k)];
        const form::PageShape* key = ui.shpKey[k];
        EXPECT_EQ(drawnOnTabControl(ui, key),
                  twipsRect(place.left, place.top, given.keyWidth, given.keyHeight))
            << "key " << k;
        EXPECT_EQ(key->figure, form::PageShape::Figure::rectangle) << "key " << k;
        EXPECT_EQ(&ui.SSTab1->page(form::pianoPage)->picture().shape(k), key) << "key " << k;
    }
}

// Every dot where the chord rules put it: fret 0 a square left of the nut, frets 1 to 4
// circles; the G string's fourth fret is position 29.
TEST(Fretboard, EveryDotSitsAtItsPlace) {
    MainWindow window;
    const FormControls ui(window);
    const kavlo::rules::ChordRules& given = kavlo::rules::chordRules();
    std::set<int> placed;
    for (const kavlo::rules::GuitarString& string : given.strings) {
        for (std::size_t fret = 0; fret < string.positions.size(); ++fret) {
            const int position = string.positions[fret];
            placed.insert(position);
            const form::PageShape* dot = ui.Shape1[position];
            EXPECT_EQ(toldOnTabControl(ui, dot),
                      twipsRect(given.fretLeft.at(fret), string.top, given.dotSize, given.dotSize))
                << "dot " << position;
            using Figure = form::PageShape::Figure;
            EXPECT_EQ(dot->figure, fret == 0 ? Figure::square : Figure::circle)
                << "dot " << position;
            EXPECT_EQ(&ui.SSTab1->page(form::guitarPage)->picture().shape(position), dot)
                << "dot " << position;
        }
    }
    EXPECT_EQ(placed.size(), std::size(ui.Shape1));
}

struct LinePlace {
    const char* name;
    int x1, y1, x2, y2;
};

constexpr LinePlace linePlaces[] = {
    {"Line1", 840, 960, 4440, 960},    {"Line3", 840, 1200, 4440, 1200},
    {"Line4", 840, 1440, 4440, 1440},  {"Line5", 840, 1680, 4440, 1680},
    {"Line6", 840, 1920, 4440, 1920},  {"Line7", 840, 2160, 4440, 2160},
    {"Line8", 840, 960, 840, 2160},    {"Line9", 960, 960, 960, 2160},
    {"Line10", 1680, 960, 1680, 2160}, {"Line11", 2400, 960, 2400, 2160},
    {"Line12", 3120, 960, 3120, 2160}, {"Line13", 3840, 960, 3840, 2160},
};

class FretboardPicture : public ShownWindow {};

// Every line is drawn where it belongs, one pixel wide, in the window-text colour, save where a
// dot lies over it; the pixels beside it are the page's own.
TEST_F(FretboardPicture, EveryLineIsDrawnAtItsPlace) {
    const QImage image = picture(form::guitarPage);
    const QColor line = window->palette().color(QPalette::WindowText);
    const QPoint tab = ui->SSTab1->pos();
    auto underADot = [&](QPoint point) {
        for (const form::PageShape* dot : ui->Shape1) {
            if (dot->drawn &&
                ui->placeOf(dot).translated(tab).adjusted(-1, -1, 1, 1).contains(point)) {
                return true;
            }
        }
        return false;
    };
    auto onALine = [&](QPoint point) {
        for (const LinePlace& other : linePlaces) {
            if (twipsLine(other.x1, other.y1, other.x2, other.y2).translated(tab).contains(point)) {
                return true;
            }
        }
        return false;
    };
    for (const LinePlace& place : linePlaces) {
        const QRect drawn = twipsLine(place.x1, place.y1, place.x2, place.y2).translated(tab);
        const bool across = drawn.height() == 1;
        int covered = 0;
        for (int x = drawn.left(); x <= drawn.right(); ++x) {
            for (int y = drawn.top(); y <= drawn.bottom(); ++y) {
                if (underADot(QPoint(x, y))) {
                    ++covered;
                    continue;
                }
                ASSERT_EQ(image.pixelColor(x, y), line) << place.name << " at " << x << ", " << y;
                for (const QPoint beside : {across ? QPoint(x, y - 1) : QPoint(x - 1, y),
                                            across ? QPoint(x, y + 1) : QPoint(x + 1, y)}) {
                    if (!onALine(beside) && !underADot(beside)) {
                        ASSERT_NE(image.pixelColor(beside), line)
                            << "beside " << place.name << " at " << beside.x() << ", "
                            << beside.y();
                    }
                }
            }
        }
        EXPECT_LT(covered, std::max(drawn.width(), drawn.height()) / 2) << place.name;
    }
}

// The Guitar page draws the lines of the design, under its dots.
TEST(Shapes, TheFretboardHasTheDesignsLines) {
    MainWindow window;
    const FormControls ui(window);
    const auto lines = ui.SSTab1->page(form::guitarPage)->picture().lines();
    ASSERT_EQ(lines.size(), std::size(linePlaces));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_STREQ(lines[i].name, linePlaces[i].name);
        EXPECT_EQ(QRect(QPoint(lines[i].x1, lines[i].y1), QPoint(lines[i].x2, lines[i].y2)),
                  QRect(QPoint(linePlaces[i].x1, linePlaces[i].y1),
                        QPoint(linePlaces[i].x2, linePlaces[i].y2)))
            << linePlaces[i].name;
    }
    EXPECT_TRUE(ui.SSTab1->page(form::pianoPage)->picture().lines().empty());
}

// Sharps lie under every natural; a dot over a string shows its fill where the string runs.
TEST_F(FretboardPicture, SharpsLieUnderNaturalsAndDotsOverStrings) {
    const auto keys = ui->SSTab1->page(form::pianoPage)->picture().shapes();
    auto stackIndex = [&](int key) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i].index == key) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    const std::set<int> sharps{1, 3, 6, 8, 10, 13, 15, 18, 20, 22};
    for (int sharp : sharps) {
        for (int natural = 0; natural < keyCount; ++natural) {
            if (!sharps.contains(natural)) {
                EXPECT_LT(stackIndex(sharp), stackIndex(natural));
            }
        }
    }
    // C major: dot 20 on the B string at fret 1 is bright green where the string passes.
    const QImage image = picture(form::guitarPage);
    EXPECT_EQ(tabPixel(image, 1200 + 127, 1200), QColor(0, 255, 16));
    EXPECT_EQ(tabPixel(image, 1200 - 60, 1200), window->palette().color(QPalette::WindowText));
}

}  // namespace
}  // namespace kavlo::uitest
