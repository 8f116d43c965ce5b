/*
 * Lets tests drive the real main window and compare what it shows with what the chord engine draws
 * for the same texts. The fixture shows and activates the window, then collects its controls by
 * object name and its drawn shapes by role and index. The expected drawing comes from running the
 * engine on controls held in memory. The collected pointers lead into the window and its tab
 * pages, so the window must outlive them.
 */
#include "tests/qt/window_test_support.hpp"

#include <QAbstractItemView>
#include <QAccessible>
#include <QTest>

#include "engine/refresh.hpp"
#include "window/qt/twips.hpp"

namespace kavlo::uitest {
namespace {

template <typename Control>
Control* found(const QWidget& window, const char* name) {
    auto* control = window.findChild<Control*>(QString::fromLatin1(name));
    // A missing control is recorded as a failure without stopping, so the caller gets null and the
    // other lookups still run.
    EXPECT_NE(control, nullptr) << "no control named " << name;
    return control;
}

}  // namespace

FormControls::FormControls(const QWidget& window)
    : SSTab1(found<TabControl>(window, "SSTab1")),
      txtRoot(found<QLineEdit>(window, "txtRoot")),
      cmdShow(found<QPushButton>(window, "cmdShow")),
      cboChord(found<DropDownList>(window, "cboChord")),
      cboRoot(found<DropDownList>(window, "cboRoot")),
      Line2(found<Line>(window, "Line2")),
      lblChord(found<ChordCaption>(window, "lblChord")) {
    if (SSTab1 == nullptr) {
        return;
    }
    for (int page = 0; page < SSTab1->count(); ++page) {
        for (const form::PageShape& shape : SSTab1->page(page)->picture().shapes()) {
            const bool isKey = shape.role == form::PageShape::Role::key;
            const std::span<const form::PageShape*> array =
                isKey ? std::span<const form::PageShape*>(shpKey) : Shape1;
            // A negative index turns into a huge unsigned number here, so the one upper bound
            // refuses it too. When two shapes share an index, the second is reported and the first
            // kept.
            const auto index = static_cast<std::size_t>(shape.index);
            if (index >= array.size() || array[index] != nullptr) {
                ADD_FAILURE() << (isKey ? "shpKey(" : "Shape1(") << shape.index
                              << ") is out of place";
                continue;
            }
            array[index] = &shape;
        }
    }
    for (const form::PageShape* key : shpKey) {
        EXPECT_NE(key, nullptr) << "a key is missing";
    }
    for (const form::PageShape* dot : Shape1) {
        EXPECT_NE(dot, nullptr) << "a dot is missing";
    }
}

QRect FormControls::placeOf(const form::PageShape* shape) const {
    const int page = shape->role == form::PageShape::Role::key ? form::pianoPage : form::guitarPage;
    return SSTab1->page(page)->placeOf(*shape);
}

// The child is asked for by the shape's reading place, not by its index in shpKey or Shape1.
QAccessibleInterface* FormControls::accessibleOf(const form::PageShape* shape) const {
    const int page = shape->role == form::PageShape::Role::key ? form::pianoPage : form::guitarPage;
    QAccessibleInterface* tabPage = QAccessible::queryAccessibleInterface(SSTab1->page(page));
    return tabPage == nullptr ? nullptr : tabPage->child(shape->readingPlace());
}

QWidget* findControl(const QWidget* window, const char* name) {
    return window->findChild<QWidget*>(QString::fromLatin1(name));
}

MemoryControls engineDrawing(const QString& root, const QString& chord) {
    MemoryControls controls;
    controls.root = root.toStdU16String();
    controls.chord = chord.toStdU16String();
    refresh(controls);
    return controls;
}

::testing::AssertionResult showsEngineDrawing(const FormControls& ui,
                                              const MemoryControls& expected) {
    for (int i = 0; i < keyCount; ++i) {
        if (ui.shpKey[i]->fill != expected.keyFill[i]) {
            return ::testing::AssertionFailure() << "key " << i << " has the wrong fill";
        }
    }
    for (int p = 0; p < dotCount; ++p) {
        if (ui.Shape1[p]->drawn != expected.dotShown[p]) {
            return ::testing::AssertionFailure() << "dot " << p << " is wrongly shown or hidden";
        }
        // Hidden dots are compared too, so their fill must match even while they are not drawn.
        if (ui.Shape1[p]->fill != expected.dotColour[p]) {
            return ::testing::AssertionFailure() << "dot " << p << " has the wrong fill";
        }
    }
    if (ui.lblChord->text().toStdU16String() != expected.caption) {
        return ::testing::AssertionFailure() << "the caption differs";
    }
    return ::testing::AssertionSuccess();
}

void ShownWindow::SetUp() {
    window = std::make_unique<MainWindow>();
    ui = std::make_unique<FormControls>(*window);
    window->show();
    window->activateWindow();
    // Focus moves, and so editing finishes, only in the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
}

void ShownWindow::clickItem(DropDownList* list, int index) {
    list->showPopup();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    const QModelIndex item = list->model()->index(index, 0);
    // An item scrolled out of sight has its rectangle outside the viewport, where the click would
    // miss it.
    view->scrollTo(item);
    const QPoint centre = view->visualRect(item).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    // Waits so that the next step does not meet an open popup. A failed assertion leaves this
    // helper only, not the calling test.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }));
}

void ShownWindow::typeInto(DropDownList* list, const QString& text) {
    list->setFocus();
    ASSERT_TRUE(list->lineEdit()->hasFocus());
    // With the old text selected, the first key replaces it. An empty text sends no keys and
    // leaves the old one standing.
    list->lineEdit()->selectAll();
    QTest::keyClicks(list->lineEdit(), text);
}

QImage ShownWindow::picture(int page) {
    ui->SSTab1->setCurrentIndex(page);
    QImage image = window->grab().toImage();
    image.setDevicePixelRatio(1);
    // At a device pixel ratio of 2, a window 400 wide is grabbed as 800 pixels and brought back to
    // 400 here. The fast transformation picks existing pixels without blending, so exact colours
    // can be compared.
    return image.scaled(window->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QColor ShownWindow::tabPixel(const QImage& image, int leftTwips, int topTwips) const {
    // The twips are added before the conversion, so any rounding happens once.
    return image.pixelColor(pixels(layout::tabControl.left + leftTwips),
                            pixels(layout::tabControl.top + topTwips));
}

}  // namespace kavlo::uitest
