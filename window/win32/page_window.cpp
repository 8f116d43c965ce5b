/*
 * Puts a whole page of the form into one window, with no child window for a key or dot. Painting,
 * hit testing and repaint areas share one conversion from layout boxes to window pixels, so they
 * agree at any density. Changes go through publish, which marks boxes for repainting and raises
 * accessibility events; the drawing itself happens later, when WM_PAINT reaches procedure. That
 * finds its PageWindow through the window's user data, so the object must stay at one address
 * while the window lives.
 */
#include "window/win32/page_window.hpp"

#include "window/form/form.hpp"
#include "window/form/page_painting.hpp"
#include "window/win32/colours.hpp"
#include "window/win32/page_accessible.hpp"
#include "window/win32/text.hpp"

namespace kavlo::win32 {
namespace {

constexpr wchar_t pageClass[] = L"KavloPage";

// Child ids for screen readers: keys and dots in their reading order, from 1.
long childIdOf(const Shape& shape) {
    // Id 0 means the window itself (CHILDID_SELF), so reading place 0 becomes id 1;
    // PageWindow::child takes the 1 off again.
    return shape.readingPlace() + 1;
}

// Owns one GDI brush. Copying is barred because two owners would delete the same handle.
class Brush {
  public:
    explicit Brush(Colour colour) : brush_(CreateSolidBrush(colorRef(colour))) {}
    Brush(const Brush&) = delete;
    Brush& operator=(const Brush&) = delete;
    ~Brush() { DeleteObject(brush_); }
    operator HBRUSH() const { return brush_; }

  private:
    HBRUSH brush_;
};

// A page painted with GDI brushes, in the page window's pixels.
class Canvas {
  public:
    Canvas(HDC dc, const PageWindow& page) : dc_(dc), page_(page) {}

    layout::PixelRect place(const layout::Box& box) const { return page_.placeOf(box); }
    layout::PixelRect place(const layout::Segment& line) const { return page_.placeOf(line); }
    int outlineWidth() const { return layout::outlineWidth(page_.dpi() / 96.0); }
    // The outline and line brushes serve many rectangles; a shape's fill serves its own.
    void fill(const layout::PixelRect& r, Colour colour) {
        const RECT rect = toRect(r);
        if (colour == form::shapeOutline || colour == form::lineColour) {
            FillRect(dc_, &rect, colour == form::shapeOutline ? outline_ : line_);
        } else {
            const Brush brush(colour);
            FillRect(dc_, &rect, brush);
        }
    }

  private:
    HDC dc_;
    const PageWindow& page_;
    // Made anew with each Canvas, thus once per paint, so colorRef is asked again for both colours
    // each time.
    Brush outline_{form::shapeOutline};
    Brush line_{form::lineColour};
};

}  // namespace

PageWindow::PageWindow(HWND tabControl, form::Page& picture, RECT place, int dpi)
    : picture_(picture), dpi_(dpi) {
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = pageClass;
        RegisterClassExW(&windowClass);
        return true;
    }();
    (void)registered;
    // Passing this lets procedure store it during WM_NCCREATE, while this call is still running
    // and window_ is not yet set. Without WS_VISIBLE the page starts hidden.
    window_ =
        CreateWindowExW(0, pageClass, wide(picture.caption()).c_str(), WS_CHILD | WS_CLIPSIBLINGS,
                        place.left, place.top, place.right - place.left, place.bottom - place.top,
                        tabControl, nullptr, GetModuleHandleW(nullptr), this);
}

// With a strip of 30 pixels, a top of 50 on the tab control becomes 20 on the page; left and right
// stay as they are.
layout::PixelRect PageWindow::belowStrip(layout::PixelRect place) const {
    const int strip = layout::toPixels(layout::tabStripHeight, dpi_);
    place.top -= strip;
    place.bottom -= strip;
    return place;
}

layout::PixelRect PageWindow::placeOf(const layout::Box& box) const {
    return belowStrip(layout::toPixels(box, dpi_));
}

layout::PixelRect PageWindow::placeOf(const layout::Segment& line) const {
    // The divisor is 96.0 to keep the fraction: 120 dpi gives 1.25, where whole numbers would give
    // 1.
    return belowStrip(layout::toScreen(line, dpi_ / 96.0));
}

RECT PageWindow::boxOf(const layout::Box& box) const {
    return toRect(placeOf(box));
}

const Shape* PageWindow::child(long id) const {
    // With 88 shapes, id 88 reads place 87, while 0 and 89 give null.
    return id >= 1 && id <= childCount() ? &picture_.shapeAtReadingPlace(static_cast<int>(id - 1))
                                         : nullptr;
}

const Shape* PageWindow::shapeAt(POINT point) const {
    return picture_.topmost([&](const Shape& shape) {
        const RECT box = boxOf(shape.box);
        // The whole box counts as a hit, and PtInRect leaves out its right and bottom edges: a box
        // from 10 to 20 holds 10 but not 20.
        return PtInRect(&box, point) != FALSE;
    });
}

void PageWindow::publish() {
    // Only the page on screen repaints and tells screen readers; a page that comes to the
    // front is painted and read afresh.
    const bool onScreen = IsWindowVisible(window_) != FALSE;
    picture_.publish([&](const Shape& shape, bool drawnChanged) {
        if (!onScreen) {
            return;
        }
        const RECT box = boxOf(shape.box);
        // This only marks the box, so several changed shapes can share one WM_PAINT. FALSE asks
        // for no erasing, as paint fills the background itself.
        InvalidateRect(window_, &box, FALSE);
        NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, window_, OBJID_CLIENT, childIdOf(shape));
        if (drawnChanged) {
            NotifyWinEvent(EVENT_OBJECT_STATECHANGE, window_, OBJID_CLIENT, childIdOf(shape));
        }
    });
}

void PageWindow::paint(HDC dc) const {
    RECT all;
    GetClientRect(window_, &all);
    FillRect(dc, &all, backgroundBrush());
    Canvas canvas(dc, *this);
    form::paintPage(picture_, canvas);
}

LRESULT CALLBACK PageWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_NCCREATE carries the pointer given to CreateWindowExW; until it is stored, page is null.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    const auto* page =
        reinterpret_cast<const PageWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        // Claims the background is erased, so that no blank page shows before the buffer is
        // copied.
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            // Drawn off screen first, so that a repaint never flickers: a buffer as large as
            // the page, in the page's own coordinates, of which the part to repaint is copied.
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            RECT all;
            GetClientRect(window, &all);
            if (!IsRectEmpty(&paint.rcPaint)) {
                HDC buffer = CreateCompatibleDC(dc);
                // Made to match the window's dc, not the buffer: a new memory dc holds a
                // monochrome bitmap, and matching that would lose the colours.
                HBITMAP bitmap = CreateCompatibleBitmap(dc, all.right, all.bottom);
                HGDIOBJ old = SelectObject(buffer, bitmap);
                page->paint(buffer);
                const RECT& area = paint.rcPaint;
                BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top,
                       buffer, area.left, area.top, SRCCOPY);
                // GDI does not delete a bitmap that is still selected, so the old one goes back
                // first.
                SelectObject(buffer, old);
                DeleteObject(bitmap);
                DeleteDC(buffer);
            }
            EndPaint(window, &paint);
            return 0;
        }
        case WM_GETOBJECT:
            // Only the low 32 bits are compared, since OBJID_CLIENT is negative and may arrive in
            // a 64-bit lParam with or without its sign extended.
            if (static_cast<LONG>(lParam) == static_cast<LONG>(OBJID_CLIENT) && page != nullptr) {
                return accessibleClient(*page, wParam);
            }
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace kavlo::win32
