/*
 * Swaps a control's window procedure for inFront, which looks up a small record in the window's
 * user data and calls the program's procedure with the original one at hand. The record lives
 * until WM_NCDESTROY.
 */
#include "window/win32/subclass.hpp"

namespace kavlo::win32 {
namespace {

struct Subclass {
    WNDPROC original;
    SubclassProcedure procedure;
    DWORD_PTR reference;
};

LRESULT CALLBACK inFront(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* subclass = reinterpret_cast<Subclass*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (subclass == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    const LRESULT result = subclass->procedure(window, message, wParam, lParam, subclass->reference,
                                               subclass->original);
    if (message == WM_NCDESTROY) {
        // After the control's last message it is as it was made.
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclass->original));
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        delete subclass;
    }
    return result;
}

}  // namespace

bool subclass(HWND window, SubclassProcedure procedure, DWORD_PTR reference) {
    // User data that is not zero belongs to someone else or to an earlier call, so a control takes
    // one procedure at most.
    if (window == nullptr || GetWindowLongPtrW(window, GWLP_USERDATA) != 0) {
        return false;
    }
    auto* kept = new Subclass{nullptr, procedure, reference};
    // Stored before the swap, because inFront finds the record here from its first message on.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(kept));
    kept->original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(inFront)));
    // No previous procedure means the swap failed, so the user data is cleared again.
    if (kept->original == nullptr) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        delete kept;
        return false;
    }
    return true;
}

}  // namespace kavlo::win32
