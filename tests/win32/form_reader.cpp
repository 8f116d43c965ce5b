// Reads Kavlo.exe's form from outside, as an automation tool would: the texts of its lists,
// caption and root register, and which control has the keyboard focus. Prints one "what=text"
// line each, in UTF-8.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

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

// Asked of the control itself: GetWindowText would give another program's controls' captions
// only, not the text in an edit field.
std::wstring textOf(HWND window) {
    const auto length = static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(length + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

std::wstring classOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

void print(const char* what, const std::wstring& text) {
    std::printf("%s=%s\n", what, utf8(text).c_str());
}

}  // namespace

int main() {
    HWND form = FindWindowW(L"frmKavloG", L"Kavlo");
    if (form == nullptr) {
        std::fputs("no Kavlo window\n", stderr);
        return 1;
    }
    std::vector<HWND> lists;
    for (HWND child = GetWindow(form, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring kind = classOf(child);
        if (kind == L"Static") {
            print("caption", textOf(child));
        } else if (kind == L"Edit") {
            print("register", textOf(child));
        } else if (kind == L"ComboBox") {
            lists.push_back(child);
        }
    }
    // The root list lies left of the chord list.
    auto leftOf = [](HWND window) {
        RECT place;
        GetWindowRect(window, &place);
        return place.left;
    };
    if (lists.size() != 2) {
        std::fputs("the form has not two lists\n", stderr);
        return 1;
    }
    std::sort(lists.begin(), lists.end(), [&](HWND a, HWND b) { return leftOf(a) < leftOf(b); });
    print("root", textOf(lists[0]));
    print("chord", textOf(lists[1]));
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &thread) &&
        thread.hwndFocus != nullptr) {
        HWND focus = thread.hwndFocus;
        // A list's field is a child of the list.
        HWND parent = GetParent(focus);
        const bool inList = parent != nullptr && classOf(parent) == L"ComboBox";
        HWND control = inList ? parent : focus;
        print("focus", control == lists[0]   ? L"root"
                       : control == lists[1] ? L"chord"
                                             : classOf(control));
    }
    return 0;
}
