// Reads a program's window from outside, as an automation tool would: "window_texts TITLE"
// prints, one a line in UTF-8, the texts of the visible top-level window whose caption holds
// TITLE and of every window inside it, the installer's licence text among them.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
    return out;
}

// Asked of the window itself, which also gives the text of another program's edit fields.
std::wstring textOf(HWND window) {
    const auto length = static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(length + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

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
