#pragma once

#include <windows.h>

#include <oleacc.h>

#include <functional>
#include <optional>
#include <string>

namespace kavlo::win32 {

// What a screen reader should hear as the name of a control (child 0, CHILDID_SELF) or of one
// of its children (1 and up), where that differs from what Windows would say; nothing where
// Windows' own name is right.
using SpokenName = std::function<std::optional<std::u16string>(long child)>;

// Windows' own accessible object for a control's client area, with the names a screen reader
// should hear: the chord name in words, a list's items in words. Null where the accessibility
// libraries cannot be had; one reference for the caller.
IAccessible* newSpokenAccessible(HWND control, SpokenName spoken);

// Answers WM_GETOBJECT for a control's client area with that object; 0 for any other object,
// which the control's own procedure then answers.
LRESULT spokenAccessibleClient(HWND control, WPARAM wParam, LPARAM lParam,
                               const SpokenName& spoken);

}  // namespace kavlo::win32
