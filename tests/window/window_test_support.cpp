/*
 * Drives a real MainWindow with mouse and key events and checks its controls against a
 * MemoryControls that the engine filled without a window. The fixture's SetUp must succeed before
 * its helpers are used, as they rely on an active window. Images from picture() are what
 * tabPixel() samples, so both count in logical pixels.
 */
#include "window_test_support.hpp"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>

#include "layout.hpp"
#include "refresh.hpp"
#include "twips.hpp"

namespace kavlo::uitest {

// A negative index matches only a control without an "index" property, which tells a lone control
// from array members sharing its name. Gives null when nothing matches.
QWidget* findControl(const QWidget* window, const char* name, int index) {
    const auto candidates = window->findChildren<QWidget*>(QString::fromLatin1(name));
    for (QWidget* control : candidates) {
        const QVariant controlIndex = control->property("index");
        if (index < 0 ? !controlIndex.isValid() : controlIndex.toInt() == index) {
            return control;
        }
    }
    return nullptr;
}

MemoryControls engineDrawing(const QString& root, const QString& chord) {
    MemoryControls controls;
    controls.root = root.toStdU16String();
    controls.chord = chord.toStdU16String();
    refresh(controls);
    return controls;
}

::testing::AssertionResult showsEngineDrawing(const MainWindow& window,
                                              const MemoryControls& expected) {
    for (int i = 0; i < keyCount; ++i) {
        if (window.shpKey[i]->fill() != expected.keyFill[i]) {
            return ::testing::AssertionFailure() << "key " << i << " has the wrong fill";
        }
    }
    for (int p = 0; p < dotCount; ++p) {
        if (window.Shape1[p]->isShown() != expected.dotShown[p]) {
            return ::testing::AssertionFailure() << "dot " << p << " is wrongly shown or hidden";
        }
        // Hidden dots are compared too, so a stale colour fails even where it can't be seen.
        if (window.Shape1[p]->fill() != expected.dotColour[p]) {
            return ::testing::AssertionFailure() << "dot " << p << " has the wrong fill";
        }
    }
    if (window.lblChord->text().toStdU16String() != expected.caption) {
        return ::testing::AssertionFailure() << "the caption differs";
    }
    return ::testing::AssertionSuccess();
}

void ShownWindow::SetUp() {
    window = std::make_unique<MainWindow>();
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
    // An item scrolled out of view has its rectangle outside the viewport, where the click would
    // miss it.
    view->scrollTo(item);
    const QPoint centre = view->visualRect(item).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }));
}

void ShownWindow::typeInto(DropDownList* list, const QString& text) {
    list->setFocus();
    ASSERT_TRUE(list->lineEdit()->hasFocus());
    // With the old text selected, the first key replaces it; an empty text types nothing and
    // leaves it there.
    list->lineEdit()->selectAll();
    QTest::keyClicks(list->lineEdit(), text);
}

QImage ShownWindow::picture(int page) {
    window->SSTab1->setCurrentIndex(page);
    QImage image = window->grab().toImage();
    // At ratio 2 a 300-wide window grabs 600 pixels; fast scaling back to 300 picks existing
    // pixels, so colours stay unblended.
    image.setDevicePixelRatio(1);
    return image.scaled(window->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QColor ShownWindow::tabPixel(const QImage& image, int leftTwips, int topTwips) const {
    // Offsets are summed in twips first, so any rounding happens once.
    return image.pixelColor(pixels(layout::tabControl.left + leftTwips),
                            pixels(layout::tabControl.top + topTwips));
}

}  // namespace kavlo::uitest
