#pragma once

#include <windows.h>

#include "engine/colour.hpp"
#include "window/form/pages.hpp"

namespace kavlo::win32 {

using Shape = form::PageShape;

// A page of the tab control, showing one of the form's pages: one window that paints the
// page's lines and shapes, and tells screen readers of each shape as a child of its own. It
// lies below the tab strip.
class PageWindow {
  public:
    // Made at its place on the tab control, below the strip, for the screen's density.
    PageWindow(HWND tabControl, form::Page& picture, RECT place, int dpi);
    PageWindow(const PageWindow&) = delete;
    PageWindow& operator=(const PageWindow&) = delete;

    HWND window() const { return window_; }

    // The screen's density, for the places of the shapes in pixels.
    void setDpi(int dpi) { dpi_ = dpi; }
    int dpi() const { return dpi_; }

    // Where a box or line of the page lies in the page window, in pixels.
    layout::PixelRect placeOf(const layout::Box& box) const;
    layout::PixelRect placeOf(const layout::Segment& line) const;
    RECT boxOf(const layout::Box& box) const;

    // Repaints, and announces, the shapes whose look differs from what the page last showed.
    void publish();

    // The shape that screen readers know as child id (1 up), or null.
    const Shape* child(long id) const;
    long childCount() const { return picture_.shapeCount(); }

    // The topmost drawn shape at a point of the page, or null.
    const Shape* shapeAt(POINT point) const;

  private:
    // A place relative to the tab control, moved onto the page below the tab strip.
    layout::PixelRect belowStrip(layout::PixelRect place) const;
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void paint(HDC dc) const;

    HWND window_;
    form::Page& picture_;
    int dpi_ = 96;
};

// A place in pixels as Windows writes one.
inline RECT toRect(const layout::PixelRect& place) {
    return RECT{place.left, place.top, place.right, place.bottom};
}

}  // namespace kavlo::win32
