#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>

#include "main_window.hpp"
#include "memory_controls.hpp"

// Readable failure messages for Qt's strings.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace kavlo::uitest {

// The member of a control array, or a single control, by the name the form knows it by.
QWidget* findControl(const QWidget* window, const char* name, int index = -1);

// What the chord engine alone draws for these list texts.
MemoryControls engineDrawing(const QString& root, const QString& chord);

// Whether the window's controls hold exactly that drawing and caption.
::testing::AssertionResult showsEngineDrawing(const MainWindow& window,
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
};

}  // namespace kavlo::uitest
