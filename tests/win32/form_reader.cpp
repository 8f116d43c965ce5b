// Reads Kavlo.exe's form from outside, as an automation tool would: the texts of its lists,
// caption and root register, which control has the keyboard focus, where its controls lie in
// its client area, and whether every item shows in full in its list's field. Prints one
// "what=text" line each, in UTF-8. "form_reader resize W H" first makes the window W x H
// pixels; "form_reader close" closes it as its close button does; "form_reader minimize" and
// "form_reader restore" do what the task bar does; "form_reader names" adds the lists' names as
// screen readers hear them.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "tests/win32/heard_name.hpp"
#include "tests/win32/other_window.hpp"

namespace {

using kavlo::outside::heardName;
using kavlo::outside::textOf;
using kavlo::outside::utf8;

std::wstring classOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

void print(const char* what, const std::wstring& text) {
    std::printf("%s=%s\n", what, utf8(text).c_str());
}

}  // namespace

// Where a control lies in the form's client area.
std::wstring placeOf(HWND form, HWND control) {
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&place), 2);
    return std::to_wstring(place.left) + L"," + std::to_wstring(place.top) + L" " +
           std::to_wstring(place.right - place.left) + L"x" +
           std::to_wstring(place.bottom - place.top);
}

// Whether every item of a list is as narrow as the field that shows it, in the desktop's
// message font, which is the lists' own.
bool itemsFit(HWND list) {
    // The field is the list's edit control; its text keeps clear of the field's margins.
    HWND field = FindWindowExW(list, nullptr, L"Edit", nullptr);
    if (field == nullptr) {
        return false;
    }
    RECT inside;
    GetClientRect(field, &inside);
    const auto margins = static_cast<DWORD>(SendMessageW(field, EM_GETMARGINS, 0, 0));
    const long room = inside.right - LOWORD(margins) - HIWORD(margins);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    bool fit = true;
    const auto count = SendMessageW(list, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::wstring item(static_cast<std::size_t>(SendMessageW(list, CB_GETLBTEXTLEN, i, 0)) + 1,
                          L'\0');
        item.resize(static_cast<std::size_t>(
            SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
        SIZE extent{};
        GetTextExtentPoint32W(dc, item.c_str(), static_cast<int>(item.size()), &extent);
        fit = fit && extent.cx <= room;
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    return fit;
}

int main(int argc, char* argv[]) {
    HWND form = FindWindowW(L"frmKavloG", L"Kavlo");
    if (form == nullptr) {
        std::fputs("no Kavlo window\n", stderr);
        return 1;
    }
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "close") {
        PostMessageW(form, WM_CLOSE, 0, 0);
        return 0;
    }
    // As the task bar minimises and restores a window.
    if (command == "minimize" || command == "restore") {
        ShowWindow(form, command == "minimize" ? SW_MINIMIZE : SW_RESTORE);
        if (command == "restore") {
            SetForegroundWindow(form);
        }
        return 0;
    }
    if (command == "resize" && argc == 4) {
        SetWindowPos(form, nullptr, 0, 0, std::atoi(argv[2]), std::atoi(argv[3]),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT client;
    GetClientRect(form, &client);
    print("client", std::to_wstring(client.right) + L"x" + std::to_wstring(client.bottom));
    std::vector<HWND> lists;
    for (HWND child = GetWindow(form, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring kind = classOf(child);
        if (kind == L"Static") {
            print("caption", textOf(child));
            print("caption place", placeOf(form, child));
        } else if (kind == L"Edit") {
            print("register", textOf(child));
        } else if (kind == L"ComboBox") {
            lists.push_back(child);
        } else if (kind == L"SysTabControl32") {
            print("tabs place", placeOf(form, child));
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
    print("root place", placeOf(form, lists[0]));
    print("chord place", placeOf(form, lists[1]));
    if (command == "names") {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // Asking is what matters: Wine 8 gives no other process the answer, and leaves the names
        // to its own trace. The windows as Wine's trace writes them.
        // Each list and its field, which holds the keyboard.
        const char* roles[] = {"root", "chord"};
        for (std::size_t i = 0; i < 2; ++i) {
            // The field is the list's child window (asking the list for its parts does not
            // cross processes).
            HWND field = FindWindowExW(lists[i], nullptr, L"Edit", nullptr);
            const std::string role = roles[i];
            for (const auto& [what, window] :
                 {std::pair{role, lists[i]}, std::pair{role + " field", field}}) {
                print((what + " name").c_str(), heardName(window));
                wchar_t handle[32];
                std::swprintf(
                    handle, 32, L"%016llX",
                    static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)));
                print((what + " window").c_str(), handle);
            }
        }
    }
    print("root items fit", itemsFit(lists[0]) ? L"yes" : L"no");
    print("chord items fit", itemsFit(lists[1]) ? L"yes" : L"no");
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
