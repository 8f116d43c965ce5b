#pragma once

#include <windows.h>

namespace kavlo::win32 {

// The control of the form that had the keyboard when the form lost it, to another program or
// to a minimise, so that it has it again when the form comes back, as the dialog manager does.
class KeptFocus {
  public:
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

  private:
    HWND control_ = nullptr;
};

}  // namespace kavlo::win32
