#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "engine/controls.hpp"

namespace kavlo::win32 {

// Windows' wide strings are UTF-16, as the engine's texts are: the code units pass unchanged.
inline std::wstring wide(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}

inline Text textOf(std::wstring_view text) {
    return Text(text.begin(), text.end());
}

// A window's text, however long.
inline std::wstring windowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace kavlo::win32
