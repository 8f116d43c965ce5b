/*
 * Gives each key or dot a child window of its own, and each line a plainer one. A Shape's setters
 * only record state; publish compares it with the look last published, then shows, hides or
 * invalidates the window and renames it. The fill reaches the screen when WM_PAINT comes to
 * procedure, which finds the Shape through the window's user data. Windows start at one pixel
 * square and get their real size afterwards.
 */
#include "window/win32/shapes.hpp"

#include "window/form/form.hpp"
#include "window/form/spoken.hpp"
#include "window/win32/text.hpp"

namespace kavlo::win32 {
namespace {

constexpr wchar_t shapeClass[] = L"KavloShape";
constexpr wchar_t lineClass[] = L"KavloLine";

LRESULT CALLBACK lineProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT all;
        GetClientRect(window, &all);
        // The line is simply its window filled with colour, so the window's size sets its length
        // and thickness.
        HBRUSH brush = CreateSolidBrush(colorRef(form::lineColour));
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void registerClass(const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

}  // namespace

COLORREF colorRef(Colour colour) {
    // Looked up at each call, so the result follows the user's colours of that moment.
    if (isSystemColour(colour)) {
        return GetSysColor(systemColourIndex(colour));
    }
    // Both are laid out as 0x00BBGGRR.
    return RGB(redOf(colour), greenOf(colour), blueOf(colour));
}

Shape::Shape(Role role, int index, Form form, Colour fill, HWND page)
    : role_(role), index_(index), form_(form), fill_(fill), published_{fill, true} {
    static const bool registered = [] {
        registerClass(shapeClass, procedure);
        return true;
    }();
    (void)registered;
    const std::wstring name =
        wide(role == Role::key ? spoken::keyName(index) : spoken::dotName(index));
    window_ = CreateWindowExW(0, shapeClass, name.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                              0, 0, 1, 1, page, nullptr, GetModuleHandleW(nullptr), this);
    // Needs window_, so it comes last; it replaces the bare name with name and state.
    announce();
}

void Shape::place(RECT box) {
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    SetWindowPos(window_, nullptr, box.left, box.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    // A circle lets the page show around it.
    SetWindowRgn(window_,
                 form_ == Form::circle ? CreateEllipticRgn(0, 0, width + 1, height + 1) : nullptr,
                 TRUE);
}

void Shape::publish() {
    const Look now{fill_, drawn_};
    // A fill changed and set back before publish ends here, with no repaint and no new name.
    if (now == published_) {
        return;
    }
    const bool drawnChanged = now.drawn != published_.drawn;
    published_ = now;
    if (drawnChanged) {
        // SW_SHOWNA shows the shape without activating it. Showing brings a paint of its own,
        // which reads the current fill_, so a fill changed at the same time needs no extra
        // invalidation.
        ShowWindow(window_, drawn_ ? SW_SHOWNA : SW_HIDE);
    } else {
        InvalidateRect(window_, nullptr, FALSE);
    }
    announce();
}

// Screen readers read a window's text as its name: the key or dot, then how it is lit.
void Shape::announce() const {
    const std::u16string state =
        role_ == Role::key ? spoken::keyState(fill_) : spoken::dotState(index_, drawn_, fill_);
    const std::u16string name =
        role_ == Role::key ? spoken::keyName(index_) : spoken::dotName(index_);
    SetWindowTextW(window_, wide(name + u": " + state).c_str());
}

void Shape::paint(HDC dc) const {
    RECT all;
    GetClientRect(window_, &all);
    HBRUSH outline = CreateSolidBrush(colorRef(form::shapeOutline));
    HBRUSH inside = CreateSolidBrush(colorRef(fill_));
    if (form_ == Form::circle) {
        // Without a pen, Ellipse draws one pixel short at the right and bottom. For a 20 pixel box
        // the outer call therefore ends at 21 and the inner runs from 1 to 20, leaving a ring one
        // pixel wide.
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
        HGDIOBJ oldBrush = SelectObject(dc, outline);
        Ellipse(dc, all.left, all.top, all.right + 1, all.bottom + 1);
        SelectObject(dc, inside);
        Ellipse(dc, all.left + 1, all.top + 1, all.right, all.bottom);
        // Both brushes must be out of the dc before they are deleted below.
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
    } else {
        FillRect(dc, &all, outline);
        RECT inner{all.left + 1, all.top + 1, all.right - 1, all.bottom - 1};
        FillRect(dc, &inner, inside);
    }
    DeleteObject(inside);
    DeleteObject(outline);
}

LRESULT CALLBACK Shape::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* shape = reinterpret_cast<Shape*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            shape->paint(dc);
            EndPaint(window, &paint);
            return 0;
        }
        // paint covers the whole client area, so erasing first would only flicker.
        case WM_ERASEBKGND:
            return 1;
        case WM_NCHITTEST:
            // Mouse input falls through to the page underneath, so shapes take no clicks
            // themselves.
            return HTTRANSPARENT;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

HWND createLine(HWND parent) {
    static const bool registered = [] {
        registerClass(lineClass, lineProcedure);
        return true;
    }();
    (void)registered;
    // Unlike a Shape, a line passes no object along: lineProcedure needs no state.
    return CreateWindowExW(0, lineClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 1, 1,
                           parent, nullptr, GetModuleHandleW(nullptr), nullptr);
}

}  // namespace kavlo::win32
