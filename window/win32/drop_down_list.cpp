#include "window/win32/drop_down_list.hpp"

#include <utility>

#include <commctrl.h>
#include <oleacc.h>

#include <optional>
#include <string>

#include "window/form/form.hpp"
#include "window/form/spoken.hpp"
#include "window/win32/accessibility_libraries.hpp"
#include "window/win32/child_window.hpp"
#include "window/win32/spoken_accessible.hpp"
#include "window/win32/subclass.hpp"
#include "window/win32/text.hpp"

namespace kavlo::win32 {
namespace {

// Every chord type shows when the list opens.
constexpr int visibleItems = 18;

// Names a window for screen readers through Windows' dynamic annotation of its standard
// accessible object: a list has no label of its own.
void nameForScreenReaders(HWND control, std::u16string_view name) {
    IAccPropServices* services = newAccPropServices();
    if (services == nullptr) {
        return;
    }
    services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                             PROPID_ACC_NAME, wide(name).c_str());
    services->Release();
}

// A list and its field are named for screen readers the first time one asks for each: the
// accessibility libraries are loaded only then.
void nameWhenFirstAsked(HWND window, UINT message, bool& given, std::u16string_view name) {
    if (message == WM_GETOBJECT && !given) {
        given = true;
        nameForScreenReaders(window, name);
    }
}

// The wheel over a list's field turns its selection, as over the list itself; Wine's field
// would otherwise keep it. The field holds the keyboard, and with it a screen reader: it
// carries the list's name too.
LRESULT fieldProcedure(HWND field, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR reference,
                       WNDPROC original) {
    if (message == WM_MOUSEWHEEL) {
        return SendMessageW(GetParent(field), message, wParam, lParam);
    }
    auto& name = *reinterpret_cast<ListName*>(reference);
    nameWhenFirstAsked(field, message, name.fieldGiven, name.text);
    return CallWindowProcW(original, field, message, wParam, lParam);
}

LRESULT listProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR reference,
                      WNDPROC original) {
    auto& name = *reinterpret_cast<ListName*>(reference);
    nameWhenFirstAsked(list, message, name.given, name.text);
    return CallWindowProcW(original, list, message, wParam, lParam);
}

// A list's items are heard in words: "major" for the empty suffix, "major seven" for "M7".
LRESULT itemsProcedure(HWND items, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR reference,
                       WNDPROC original) {
    if (message == WM_GETOBJECT) {
        const auto list = static_cast<FormList>(reference);
        const SpokenName spoken = [items, list](long child) -> std::optional<std::u16string> {
            const LRESULT length = SendMessageW(items, LB_GETTEXTLEN, child - 1, 0);
            if (child < 1 || length == LB_ERR) {
                return std::nullopt;
            }
            std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
            text.resize(static_cast<std::size_t>(
                SendMessageW(items, LB_GETTEXT, child - 1, reinterpret_cast<LPARAM>(text.data()))));
            return spoken::listItem(list, textOf(text));
        };
        if (const LRESULT answer = spokenAccessibleClient(items, wParam, lParam, spoken)) {
            return answer;
        }
    }
    return CallWindowProcW(original, items, message, wParam, lParam);
}

}  // namespace

DropDownList::DropDownList(HWND parent, RECT opened, FormList role, std::function<void()> onClick)
    : name_{role == FormList::root ? form::rootListName : form::chordListName},
      onClick_(std::move(onClick)) {
    const DWORD style = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
    list_ = createControl(WC_COMBOBOXW, u"", style, parent, opened);
    if (list_ == nullptr) {
        return;
    }
    // A combo box takes no text when it is made: its field is given the design's text after.
    SetWindowTextW(list_, wide(form::listText).c_str());
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    if (GetComboBoxInfo(list_, &parts) && parts.hwndItem != nullptr) {
        subclass(parts.hwndItem, fieldProcedure, reinterpret_cast<DWORD_PTR>(&name_));
    }
    if (parts.hwndList != nullptr) {
        subclass(parts.hwndList, itemsProcedure, static_cast<DWORD_PTR>(role));
    }
    subclass(list_, listProcedure, reinterpret_cast<DWORD_PTR>(&name_));
}

int DropDownList::openedHeight(int fieldHeight, int itemHeight) {
    return fieldHeight + visibleItems * itemHeight + 4;
}

void DropDownList::setFont(HFONT font) {
    win32::setFont(list_, font);
    // The lists are narrow: slim margins in their fields leave room for every item's text in
    // full. A new font brings the font's own margins, so these come after it.
    if (HWND field = FindWindowExW(list_, nullptr, WC_EDITW, nullptr)) {
        SendMessageW(field, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(1, 1));
    }
}

void DropDownList::fit(const RECT& closed) {
    const int fieldHeight = static_cast<int>(closed.bottom - closed.top);
    SendMessageW(list_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), fieldHeight - 6);
    // Made at its opened size for its font; its list shows every item (CB_SETMINVISIBLE).
    RECT shown;
    GetWindowRect(list_, &shown);
    const int error = static_cast<int>(shown.bottom - shown.top) - fieldHeight;
    if (error != 0) {
        SendMessageW(list_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), fieldHeight - 6 - error);
    }
    SendMessageW(list_, CB_SETMINVISIBLE, visibleItems, 0);
}

void DropDownList::appendItems(std::span<const std::u16string_view> items) {
    for (const std::u16string_view item : items) {
        SendMessageW(list_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(item).c_str()));
    }
}

void DropDownList::click(int index) {
    SendMessageW(list_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    takeClickedItem();
    onClick_();
}

bool DropDownList::notified(HWND from, WORD code) {
    if (from != list_ || list_ == nullptr) {
        return false;
    }
    if (code == CBN_SELCHANGE) {
        takeClickedItem();
        onClick_();
    }
    return true;
}

void DropDownList::takeClickedItem() {
    const auto index = SendMessageW(list_, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR) {
        return;
    }
    std::wstring text(static_cast<std::size_t>(SendMessageW(list_, CB_GETLBTEXTLEN, index, 0)) + 1,
                      L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessageW(list_, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()))));
    SetWindowTextW(list_, text.c_str());
}

Text DropDownList::text() const {
    return textOf(windowText(list_));
}

}  // namespace kavlo::win32
