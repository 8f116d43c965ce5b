// Reads a program's window from outside, as an automation tool would: "window_texts TITLE"
// prints, one a line in UTF-8, the texts of the visible top-level window whose caption holds
// TITLE and of every window inside it, the installer's licence text among them.
#include <windows.h>

#include <cstdio>
#include <string>

#include "tests/win32/other_window.hpp"

namespace {

using kavlo::outside::textOf;
using kavlo::outside::utf8;

struct Search {
    std::wstring title;
    HWND found = nullptr;
};

BOOL CALLBACK findWindow(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    if (IsWindowVisible(window) && textOf(window).find(search->title) != std::wstring::npos) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK printText(HWND window, LPARAM) {
    if (IsWindowVisible(window)) {
        std::printf("%s\n", utf8(textOf(window)).c_str());
    }
    return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc != 2) {
        std::fputs("usage: window_texts TITLE\n", stderr);
        return 2;
    }
    Search search{argv[1]};
    EnumWindows(findWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) {
        std::fputs("no such window\n", stderr);
        return 1;
    }
    std::printf("%s\n", utf8(textOf(search.found)).c_str());
    EnumChildWindows(search.found, printText, 0);
    return 0;
}
