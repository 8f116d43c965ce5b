#pragma once

#include <gtest/gtest.h>

#include <QAccessibleInterface>
#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <span>

#include "tests/support/memory_controls.hpp"
#include "window/form/form.hpp"
#include "window/form/pages.hpp"
#include "window/qt/chord_caption.hpp"
#include "window/qt/drop_down_list.hpp"
#include "window/qt/line.hpp"
#include "window/qt/main_window.hpp"
#include "window/qt/tab_control.hpp"

// Readable failure messages for Qt's strings.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QColor& colour, std::ostream* out) {
    *out << "rgb(" << colour.red() << ", " << colour.green() << ", " << colour.blue() << ")";
}

namespace kavlo::uitest {

// The colours the window draws with, as a user's eye would name them.
inline const QColor teal(0, 127, 127);
inline const QColor orchid(219, 112, 219);
inline const QColor aquamarine(50, 204, 153);
inline const QColor pink(255, 192, 219);
inline const QColor white(255, 255, 255);
inline const QColor brightGreen(0, 255, 16);
inline const QColor darkGreen(0, 128, 16);

// The form's controls, found as a user's tools find them: by the names the form gives them.
struct FormControls {
    explicit FormControls(const QWidget& window);

    TabControl* SSTab1;
    QLineEdit* txtRoot;
    QPushButton* cmdShow;
    DropDownList* cboChord;
    DropDownList* cboRoot;
    Line* Line2;
    ChordCaption* lblChord;
    // The keys and dots as the tab pages show them.
    std::array<const form::PageShape*, keyCount> shpKey{};
    std::array<const form::PageShape*, dotCount> Shape1{};

    // Where a key or dot lies, in logical pixels relative to the tab control.
    QRect placeOf(const form::PageShape* shape) const;
    // A key or dot as screen readers find it: a child of its page.
    QAccessibleInterface* accessibleOf(const form::PageShape* shape) const;
};

// A single control, or the line of that name, by the name the form knows it by.
QWidget* findControl(const QWidget* window, const char* name);

// What the chord engine alone draws for these list texts.
MemoryControls engineDrawing(const QString& root, const QString& chord);

// Whether the window's controls hold exactly that drawing and caption.
::testing::AssertionResult showsEngineDrawing(const FormControls& ui,
                                              const MemoryControls& expected);

// A window that has loaded and is on screen.
class ShownWindow : public ::testing::Test {
  protected:
    void SetUp() override;

    // Picks an item in a list as the user does: opens the popup and clicks the item.
    void clickItem(DropDownList* list, int index);
    // Types into a list's field with real key events.
    void typeInto(DropDownList* list, const QString& text);

    // What the window shows, one image pixel per logical pixel.
    QImage picture(int page);
    // The pixel at a place in twips relative to the tab control.
    QColor tabPixel(const QImage& picture, int leftTwips, int topTwips) const;

    std::unique_ptr<MainWindow> window;
    std::unique_ptr<FormControls> ui;
};

}  // namespace kavlo::uitest
