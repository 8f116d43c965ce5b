#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "engine/colour.hpp"

namespace kavlo::win32 {

// A key of the keyboard or a dot of the fretboard: a filled shape with a one-pixel black
// outline, drawn by its page. Its fill and whether it is drawn are the display state.
struct Shape {
    enum class Role { key, dot };
    enum class Form { rectangle, square, circle };

    Role role = Role::key;
    int index = 0;
    Form form = Form::rectangle;
    Colour fill{};
    bool drawn = true;
    RECT box{};  // on its page, in pixels

    // What screen readers hear: "C sharp, octave 2" and "chord tone", say.
    std::u16string name() const;
    std::u16string state() const;

    // The look its page last showed and announced.
    Colour shownFill{};
    bool shownDrawn = true;
};

// A page of the tab control: one window that draws its lines and shapes in their stacking
// order, bottom first, and tells screen readers of each shape as a child of its own.
class Page {
  public:
    Page(HWND tabControl, std::u16string_view caption);
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    HWND window() const { return window_; }

    // Lines lie under every shape; shapes added later lie above those added before.
    void setLines(std::vector<RECT> lines) { lines_ = std::move(lines); }
    void addShape(Shape* shape) { shapes_.push_back(shape); }

    // Repaints, and announces, the shapes whose look differs from what the page last showed.
    void publish();

    // The shape that screen readers know as child id (1 up), or null.
    const Shape* child(long id) const;
    long childCount() const { return static_cast<long>(shapes_.size()); }

    // The topmost drawn shape at a point of the page, or null.
    const Shape* shapeAt(POINT point) const;

  private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void paint(HDC dc, const RECT& area) const;

    HWND window_;
    std::vector<RECT> lines_;
    std::vector<Shape*> shapes_;  // in stacking order
};

// Paints a system colour or a fixed one as Windows gives it.
COLORREF colorRef(Colour colour);

// The desktop's brush for the form's background, the system menu colour.
HBRUSH backgroundBrush();

}  // namespace kavlo::win32
