#pragma once

#include <windows.h>

#include <string_view>

#include "window/win32/text.hpp"

namespace kavlo::win32 {

inline HINSTANCE instance() {
    return GetModuleHandleW(nullptr);
}

// A child window of one of Windows' control classes, at a place in the parent's pixels.
inline HWND createControl(const wchar_t* windowClass, std::u16string_view text, DWORD style,
                          HWND parent, RECT place) {
    return CreateWindowExW(0, windowClass, wide(text).c_str(), WS_CHILD | style, place.left,
                           place.top, place.right - place.left, place.bottom - place.top, parent,
                           nullptr, instance(), nullptr);
}

inline void place(HWND window, int left, int top, int width, int height) {
    SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

inline void setFont(HWND window, HFONT font) {
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

}  // namespace kavlo::win32
