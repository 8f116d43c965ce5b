#pragma once

#include <windows.h>

#include <oleacc.h>

#include <functional>
#include <optional>
#include <string>

namespace kavlo::win32 {

// What a screen reader should hear of a control (child 0, CHILDID_SELF) or of one of its
// children (1 and up), where that differs from what Windows would say; nothing where Windows'
// own answer is right.
using SpokenText = std::function<std::optional<std::u16string>(long child)>;

// The names and values of a control and its children, in words where they differ.
struct Spoken {
    SpokenText name;
    SpokenText value;
};

// Windows' own accessible object for a control's client area, with the names and values a
// screen reader should hear: the chord name in words, a list's items in words, a list's pick
// as the chord in words. Null where the accessibility libraries cannot be had; one reference
// for the caller.
IAccessible* newSpokenAccessible(HWND control, Spoken spoken);

// Answers WM_GETOBJECT for a control's client area with that object; 0 for any other object,
// which the control's own procedure then answers.
LRESULT spokenAccessibleClient(HWND control, WPARAM wParam, LPARAM lParam, const Spoken& spoken);

}  // namespace kavlo::win32
