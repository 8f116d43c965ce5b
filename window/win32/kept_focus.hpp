#pragma once

#include <windows.h>

namespace kavlo::win32 {

// The control of the form that had the keyboard when the form lost it, to another program or
// to a minimise, so that it has it again when the form comes back, as the dialog manager does.
// Wine minimises a window without deactivating it, so the minimise is a loss of its own. A
// window manager may give the form the focus while it is still minimised, where the control
// cannot take it: the form gives it on again when it becomes active and is not minimised, and
// once it is restored while it holds the focus itself.
class KeptFocus {
  public:
    // From the form's first showing on: before it, the form's own showing gives the focus.
    void follow() { following_ = true; }

    // Follows one of the form's messages; true where that message is answered (with 0), false
    // where the form's default handling is still due.
    bool handle(HWND form, HWND first, UINT message, WPARAM wParam) {
        switch (message) {
            case WM_ACTIVATE:
                if (!following_) {
                    return true;
                }
                if (LOWORD(wParam) == WA_INACTIVE) {
                    keep(form);
                } else if (HIWORD(wParam) == 0) {
                    giveBack(first);
                    return true;
                }
                return false;
            case WM_SIZE:
                // Wine sizes the form inside its first showing with the focus on the form
                // itself: the keyboard goes to a control only once the form is on screen.
                if (!following_) {
                    return false;
                }
                if (wParam == SIZE_MINIMIZED) {
                    keep(form);
                } else if (wParam == SIZE_RESTORED && GetFocus() == form) {
                    giveBack(first);
                }
                return false;
            case WM_SETFOCUS:
                if (following_) {
                    giveBack(first);
                }
                return true;
            default:
                return false;
        }
    }

  private:
    void keep(HWND form) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(form, focus)) {
            control_ = focus;
        }
    }

    // To the kept control, or to the first one where none is kept or it is gone.
    void giveBack(HWND first) const {
        const bool kept = control_ != nullptr && IsWindow(control_) && IsWindowVisible(control_);
        SetFocus(kept ? control_ : first);
    }

    HWND control_ = nullptr;
    bool following_ = false;
};

}  // namespace kavlo::win32
