// The form's controls: their names, order of creation, places and fixed properties.
#include <QFontInfo>
#include <QTabBar>
#include <QTest>
#include <set>

#include "window_test_support.hpp"

namespace kavlo::uitest {
namespace {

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

// Twips divided by 15.
INSTANTIATE_TEST_SUITE_P(
    Controls, ControlPlace,
    testing::Values(Place{"SSTab1", {0, 40, 345, 193}}, Place{"txtRoot", {288, 16, 41, 19}},
                    Place{"cmdShow", {344, 8, 49, 25}}, Place{"cboChord", {56, 8, 57, 21}},
                    Place{"cboRoot", {8, 8, 41, 21}}, Place{"Line2", {0, 0, 337, 1}},
                    Place{"lblChord", {144, 8, 145, 33}}));

TEST(Form, WindowAndFixedProperties) {
    MainWindow window;
    EXPECT_EQ(window.windowTitle(), "Kavlo");
    EXPECT_EQ(window.size(), QSize(346, 233));

    EXPECT_TRUE(window.txtRoot->isHidden());
    EXPECT_TRUE(window.cmdShow->isHidden());
    EXPECT_EQ(window.cmdShow->text(), "Show");

    const QFont font = window.lblChord->font();
    EXPECT_EQ(font.family(), "Times New Roman");
    EXPECT_EQ(font.pointSize(), 18);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(QFontInfo(font).family(), "Liberation Serif");
    EXPECT_EQ(window.lblChord->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(window.lblChord->textFormat(), Qt::PlainText);

    QTabBar* tabs = window.SSTab1->tabBar();
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "Piano");
    EXPECT_EQ(tabs->tabText(1), "Guitar");
    EXPECT_EQ(tabs->height(), 35);  // 520 twips
}

TEST(Form, TabOrderStartsWithTheRootListThenTheChordList) {
    MainWindow window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto focusIsIn = [](QWidget* control) {
        QWidget* focus = QApplication::focusWidget();
        return focus != nullptr && (focus == control || control->isAncestorOf(focus));
    };
    EXPECT_TRUE(focusIsIn(window.cboRoot));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(focusIsIn(window.cboChord));
}

TEST(Form, ResizingMovesAndScalesNothing) {
    MainWindow window;
    window.show();
    const QRect tab = window.SSTab1->geometry();
    const QRect label = window.lblChord->geometry();
    const QRect key = window.shpKey[0]->geometry();
    window.resize(800, 600);
    QApplication::processEvents();
    EXPECT_EQ(window.SSTab1->geometry(), tab);
    EXPECT_EQ(window.lblChord->geometry(), label);
    EXPECT_EQ(window.shpKey[0]->geometry(), key);
}

struct ShapePlace {
    const char* name;
    int index;
    QRect pixels;  // relative to the tab control
};

void PrintTo(const ShapePlace& place, std::ostream* out) {
    *out << place.name << place.index;
}

class ShapeGeometry : public ::testing::TestWithParam<ShapePlace> {};

TEST_P(ShapeGeometry, SitsOnItsPageRelativeToTheTabControl) {
    MainWindow window;
    QWidget* shape = findControl(&window, GetParam().name, GetParam().index);
    ASSERT_NE(shape, nullptr);
    const QRect placed(shape->mapTo(window.SSTab1, QPoint(0, 0)), shape->size());
    EXPECT_EQ(placed, GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeGeometry,
    testing::Values(
        ShapePlace{"shpKey", 0, {64, 88, 17, 49}}, ShapePlace{"shpKey", 1, {72, 64, 17, 49}},
        ShapePlace{"shpKey", 11, {160, 88, 17, 49}}, ShapePlace{"shpKey", 22, {264, 64, 17, 49}},
        ShapePlace{"shpKey", 23, {272, 88, 17, 49}}, ShapePlace{"Shape1", 0, {32, 136, 17, 17}},
        ShapePlace{"Shape1", 4, {224, 136, 17, 17}}, ShapePlace{"Shape1", 19, {32, 72, 17, 17}},
        ShapePlace{"Shape1", 24, {32, 56, 17, 17}}, ShapePlace{"Shape1", 28, {224, 56, 17, 17}},
        ShapePlace{"Shape1", 29, {224, 88, 17, 17}}, ShapePlace{"Line1", -1, {56, 64, 241, 1}},
        ShapePlace{"Line7", -1, {56, 144, 241, 1}}, ShapePlace{"Line9", -1, {64, 64, 1, 81}},
        ShapePlace{"Line13", -1, {256, 64, 1, 81}}));

TEST(Shapes, FormsOfKeysAndDots) {
    MainWindow window;
    for (Shape* key : window.shpKey) {
        EXPECT_EQ(key->form(), Shape::Form::rectangle);
    }
    for (const int open : {0, 5, 10, 15, 19, 24}) {
        EXPECT_EQ(window.Shape1[open]->form(), Shape::Form::square) << "dot " << open;
    }
    for (const int fretted : {1, 4, 9, 16, 18, 29, 23, 28}) {
        EXPECT_EQ(window.Shape1[fretted]->form(), Shape::Form::circle) << "dot " << fretted;
    }
}

// Sharps lie under every natural, and the strings and frets under every dot.
TEST(Shapes, Stacking) {
    MainWindow window;
    auto stackIndex = [](QWidget* widget) {
        return widget->parentWidget()->children().indexOf(widget);
    };
    const std::set<int> sharps{1, 3, 6, 8, 10, 13, 15, 18, 20, 22};
    for (int sharp : sharps) {
        for (int natural = 0; natural < keyCount; ++natural) {
            if (!sharps.contains(natural)) {
                EXPECT_LT(stackIndex(window.shpKey[sharp]), stackIndex(window.shpKey[natural]));
            }
        }
    }
    for (const char* line : {"Line1", "Line3", "Line8", "Line13"}) {
        QWidget* lineWidget = findControl(&window, line);
        ASSERT_NE(lineWidget, nullptr) << line;
        for (Shape* dot : window.Shape1) {
            EXPECT_LT(stackIndex(lineWidget), stackIndex(dot));
        }
    }
}

}  // namespace
}  // namespace kavlo::uitest
