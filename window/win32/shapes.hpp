#pragma once

#include <windows.h>

#include "engine/colour.hpp"

namespace kavlo::win32 {

// A key of the keyboard or a dot of the fretboard, as a child window of its page: a filled
// shape with a one-pixel black outline. Its fill and whether it is drawn are the display
// state; a shape that is not drawn is hidden.
class Shape {
  public:
    enum class Role { key, dot };
    enum class Form { rectangle, square, circle };

    Shape(Role role, int index, Form form, Colour fill, HWND page);
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;

    HWND window() const { return window_; }
    Role role() const { return role_; }
    int index() const { return index_; }
    Colour fill() const { return fill_; }
    bool drawn() const { return drawn_; }

    // Changing these only records the new state; publish() repaints the shape, and renames it
    // for screen readers, when the state differs from the one last published.
    void setFill(Colour fill) { fill_ = fill; }
    void setDrawn(bool drawn) { drawn_ = drawn; }
    void publish();

    // Places the shape on its page, in pixels.
    void place(RECT box);

  private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void paint(HDC dc) const;
    void announce() const;

    struct Look {
        Colour fill;
        bool drawn;
        friend bool operator==(const Look&, const Look&) = default;
    };

    Role role_;
    int index_;
    Form form_;
    Colour fill_;
    bool drawn_ = true;
    Look published_;
    HWND window_;
};

// A straight line, one pixel wide, in the window-text colour: a child window just as long.
HWND createLine(HWND parent);

// Paints a system colour or a fixed one as Windows gives it.
COLORREF colorRef(Colour colour);

}  // namespace kavlo::win32
