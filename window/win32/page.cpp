/*
 * Draws a tab page's lines and shapes in a child window and tells screen readers which shapes have
 * changed. The shapes belong to others, who set their fill and drawn flag directly and then call
 * publish(), which compares both with the look last recorded, invalidates the boxes that differ
 * and raises events. The picture follows when WM_PAINT reaches the window procedure, which finds
 * its Page through the pointer stored at WM_NCCREATE. Painting runs forward through the shape list
 * and hit testing backward, so both agree on what lies on top.
 */
#include "window/win32/page.hpp"

#include "window/form/disc.hpp"
#include "window/form/form.hpp"
#include "window/form/spoken.hpp"
#include "window/win32/page_accessible.hpp"
#include "window/win32/text.hpp"

namespace kavlo::win32 {
namespace {

constexpr wchar_t pageClass[] = L"KavloPage";

// Child ids for screen readers: keys and dots by their index, from 1.
long childIdOf(const Shape& shape) {
    return shape.index + 1;
}

// Owns one solid GDI brush for the length of a scope; copying is barred because two owners would
// delete the same handle.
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

// The caller shares one outline brush among its shapes, while the fill's brush is made here for
// each. Filling the whole box and then an inset leaves a one-pixel rim: a box of 0, 0, 20, 100
// gets an inner rectangle of 1, 1, 19, 99.
void drawShape(HDC dc, const Shape& shape, HBRUSH outline) {
    const RECT& box = shape.box;
    const Brush inside(shape.fill);
    if (shape.form == Shape::Form::circle) {
        // A disc in the outline colour with the disc of the fill one pixel inside it, pixel
        // for pixel as the Linux program draws it.
        const int size = box.right - box.left;
        form::forEachDiscRow(size, [&](int y, int first, int end) {
            const RECT row{box.left + first, box.top + y, box.left + end, box.top + y + 1};
            FillRect(dc, &row, outline);
        });
        form::forEachDiscRow(size - 2, [&](int y, int first, int end) {
            const RECT row{box.left + 1 + first, box.top + 1 + y, box.left + 1 + end,
                           box.top + 2 + y};
            FillRect(dc, &row, inside);
        });
    } else {
        FillRect(dc, &box, outline);
        const RECT inner{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
        FillRect(dc, &inner, inside);
    }
}

}  // namespace

COLORREF colorRef(Colour colour) {
    // A fixed colour is laid out as a COLORREF is, 0x00BBGGRR.
    return isSystemColour(colour) ? GetSysColor(systemColourIndex(colour))
                                  : static_cast<COLORREF>(colour.value);
}

// This brush belongs to the system and must not be deleted, so it is not wrapped in a Brush.
HBRUSH backgroundBrush() {
    return GetSysColorBrush(systemColourIndex(form::background));
}

std::u16string Shape::name() const {
    return role == Role::key ? spoken::keyName(index) : spoken::dotName(index);
}

std::u16string Shape::state() const {
    return role == Role::key ? spoken::keyState(fill) : spoken::dotState(index, drawn, fill);
}

Page::Page(HWND tabControl, std::u16string_view caption) {
    // A static initialiser runs once, so the first page registers the class and later ones reuse
    // it.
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
    // Without WS_VISIBLE and at 1 by 1 pixel, the window stays unseen until it is sized and shown.
    // The window keeps the pointer passed here, so the page must stay at its address.
    window_ = CreateWindowExW(0, pageClass, wide(caption).c_str(), WS_CHILD | WS_CLIPSIBLINGS, 0, 0,
                              1, 1, tabControl, nullptr, GetModuleHandleW(nullptr), this);
}

const Shape* Page::child(long id) const {
    for (const Shape* shape : shapes_) {
        if (childIdOf(*shape) == id) {
            return shape;
        }
    }
    return nullptr;
}

// Goes from the last shape added to the first, so the topmost wins. The test is against the
// bounding box, which takes in a circle's corners.
const Shape* Page::shapeAt(POINT point) const {
    for (auto shape = shapes_.rbegin(); shape != shapes_.rend(); ++shape) {
        if ((*shape)->drawn && PtInRect(&(*shape)->box, point)) {
            return *shape;
        }
    }
    return nullptr;
}

void Page::publish() {
    // Only the page on screen repaints and tells screen readers; a page that comes to the
    // front is painted and read afresh.
    const bool onScreen = IsWindowVisible(window_) != FALSE;
    for (Shape* shape : shapes_) {
        if (shape->fill == shape->shownFill && shape->drawn == shape->shownDrawn) {
            continue;
        }
        // Must be worked out before shownDrawn is overwritten, or the state event below would
        // never be sent.
        const bool drawnChanged = shape->drawn != shape->shownDrawn;
        // Recorded for a hidden page too, so a later publish() does not announce changes made
        // while it was out of sight.
        shape->shownFill = shape->fill;
        shape->shownDrawn = shape->drawn;
        if (!onScreen) {
            continue;
        }
        InvalidateRect(window_, &shape->box, FALSE);
        NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, window_, OBJID_CLIENT, childIdOf(*shape));
        if (drawnChanged) {
            NotifyWinEvent(EVENT_OBJECT_STATECHANGE, window_, OBJID_CLIENT, childIdOf(*shape));
        }
    }
}

void Page::paint(HDC dc, const RECT& area) const {
    FillRect(dc, &area, backgroundBrush());
    const Brush line(form::lineColour);
    for (const RECT& each : lines_) {
        FillRect(dc, &each, line);
    }
    const Brush outline(form::shapeOutline);
    for (const Shape* shape : shapes_) {
        RECT overlap;
        // A shape that only touches the area is drawn whole; the surplus stays in the buffer, as
        // only the area is copied to the screen.
        if (shape->drawn && IntersectRect(&overlap, &shape->box, &area)) {
            drawShape(dc, *shape, outline);
        }
    }
}

LRESULT CALLBACK Page::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    const auto* page = reinterpret_cast<const Page*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        // Claims the background as erased: paint() fills it in the buffer, and erasing on screen
        // first would flicker.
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
                HBITMAP bitmap = CreateCompatibleBitmap(dc, all.right, all.bottom);
                HGDIOBJ old = SelectObject(buffer, bitmap);
                page->paint(buffer, paint.rcPaint);
                const RECT& area = paint.rcPaint;
                BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top,
                       buffer, area.left, area.top, SRCCOPY);
                // A bitmap cannot be deleted while it is selected into a DC, so the old one goes
                // back first.
                SelectObject(buffer, old);
                DeleteObject(bitmap);
                DeleteDC(buffer);
            }
            EndPaint(window, &paint);
            return 0;
        }
        case WM_GETOBJECT:
            // OBJID_CLIENT is -4 as a 32-bit value, and a 64-bit lParam may carry it with or
            // without sign extension; narrowing both sides to LONG makes either form match.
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
