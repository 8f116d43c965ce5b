#pragma once

#include <windows.h>

namespace kavlo::win32 {

// A procedure of the program's in front of a control's own: it gets every message with the
// reference it was put in front with, and passes what it does not take to the control's own
// procedure, original.
using SubclassProcedure = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      DWORD_PTR reference, WNDPROC original);

// Puts procedure in front of the control's own, as comctl32's SetWindowSubclass does, until
// the control is destroyed. Both are kept in the window's user data, which a message reads
// in the program's own memory: comctl32 reads a window property on every message, which under
// Wine is a call to its server. False, and nothing changed, where the control's user data is
// taken or the window not the program's.
bool subclass(HWND window, SubclassProcedure procedure, DWORD_PTR reference);

}  // namespace kavlo::win32
