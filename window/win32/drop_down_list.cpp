#include "window/win32/drop_down_list.hpp"

#include <utility>

#include <commctrl.h>
#include <oleacc.h>

#include <optional>
#include <string>

#include "window/form/chord_form.hpp"
#include "window/form/form.hpp"
#include "window/form/spoken.hpp"
#include "window/win32/accessibility_libraries.hpp"
#include "window/win32/child_window.hpp"
#include "window/win32/spoken_accessible.hpp"
#include "window/win32/subclass.hpp"
#include "window/win32/text.hpp"

namespace kavlo::win32 {
namespace {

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

}  // namespace

// A list and its field are named for screen readers the first time one asks for each, in their
// own objects and in Windows' annotation of its objects: the accessibility libraries are loaded
// only then. While the field holds a pick, both are read as the chord that the lists make, in
// words ("C sharp major seven" where it shows "M7"); once the user types, as the text typed.
LRESULT DropDownList::answerScreenReader(HWND window, WPARAM wParam, LPARAM lParam, bool& named) {
    if (!named) {
        named = true;
        nameForScreenReaders(window, name_);
    }
    Spoken spoken;
    spoken.name = [this](long child) -> std::optional<std::u16string> {
        return child == CHILDID_SELF ? std::optional<std::u16string>(name_) : std::nullopt;
    };
    spoken.value = [this](long child) -> std::optional<std::u16string> {
        if (child != CHILDID_SELF || !picked_ || !chordSaid_) {
            return std::nullopt;
        }
        return chordSaid_();
    };
    return spokenAccessibleClient(window, wParam, lParam, spoken);
}

// The wheel over a list's field turns its selection, as over the list itself; Wine's field
// would otherwise keep it. The field holds the keyboard, and with it a screen reader.
LRESULT DropDownList::fieldProcedure(HWND field, UINT message, WPARAM wParam, LPARAM lParam,
                                     DWORD_PTR reference, WNDPROC original) {
    auto& list = *reinterpret_cast<DropDownList*>(reference);
    if (message == WM_MOUSEWHEEL) {
        return SendMessageW(GetParent(field), message, wParam, lParam);
    }
    // Asked only for the keys below: every message the field gets passes here.
    const auto dropped = [&list] {
        return SendMessageW(list.list_, CB_GETDROPPEDSTATE, 0, 0) != 0;
    };
    // PageUp and PageDown in the closed field step one item, as the arrow keys do; Wine's
    // list would jump a whole list's page.
    const bool page = wParam == VK_PRIOR || wParam == VK_NEXT;
    if (message == WM_KEYDOWN && page && !dropped()) {
        return CallWindowProcW(original, field, message, wParam == VK_NEXT ? VK_DOWN : VK_UP,
                               lParam);
    }
    // The keys that open the list close it accepting its selection, as Windows documents it;
    // Wine's list would ignore the selection then.
    const bool arrow = wParam == VK_UP || wParam == VK_DOWN;
    const bool opening =
        (message == WM_KEYDOWN && wParam == VK_F4) || (message == WM_SYSKEYDOWN && arrow);
    if (opening && dropped()) {
        list.closingByKey_ = true;
        const LRESULT result = CallWindowProcW(original, field, message, wParam, lParam);
        list.closingByKey_ = false;
        return result;
    }
    if (message == WM_GETOBJECT) {
        if (const LRESULT answer =
                list.answerScreenReader(field, wParam, lParam, list.fieldNamed_)) {
            return answer;
        }
    }
    return CallWindowProcW(original, field, message, wParam, lParam);
}

LRESULT DropDownList::listProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    DWORD_PTR reference, WNDPROC original) {
    auto& list = *reinterpret_cast<DropDownList*>(reference);
    if (message == WM_GETOBJECT) {
        if (const LRESULT answer = list.answerScreenReader(window, wParam, lParam, list.named_)) {
            return answer;
        }
    }
    return CallWindowProcW(original, window, message, wParam, lParam);
}

namespace {

// A list's items are heard in words: "major" for the empty suffix, "major seven" for "M7".
LRESULT itemsProcedure(HWND items, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR reference,
                       WNDPROC original) {
    if (message == WM_GETOBJECT) {
        const auto list = static_cast<FormList>(reference);
        Spoken spoken;
        spoken.name = [items, list](long child) -> std::optional<std::u16string> {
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

DropDownList::DropDownList(HWND parent, RECT opened, FormList role, std::function<void()> onClick,
                           std::function<std::u16string()> chordSaid)
    : name_{role == FormList::root ? form::rootListName : form::chordListName},
      onClick_(std::move(onClick)),
      chordSaid_(std::move(chordSaid)) {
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
        subclass(parts.hwndItem, fieldProcedure, reinterpret_cast<DWORD_PTR>(this));
    }
    if (parts.hwndList != nullptr) {
        subclass(parts.hwndList, itemsProcedure, static_cast<DWORD_PTR>(role));
    }
    subclass(list_, listProcedure, reinterpret_cast<DWORD_PTR>(this));
}

int DropDownList::openedHeight(int fieldHeight, int itemHeight) {
    return fieldHeight + form::openListRows() * itemHeight + 4;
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
    SendMessageW(list_, CB_SETMINVISIBLE, static_cast<WPARAM>(form::openListRows()), 0);
}

void DropDownList::appendItems(std::span<const std::u16string_view> items) {
    for (const std::u16string_view item : items) {
        SendMessageW(list_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(item).c_str()));
    }
}

void DropDownList::click(int index) {
    SendMessageW(list_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    takePick(index);
}

void DropDownList::command(WORD code) {
    switch (code) {
        case CBN_DROPDOWN:
            textAtOpening_ = windowText(list_);
            pickedAtOpening_ = picked_;
            accepted_ = false;
            // The list opens pointing at the item whose text the field begins with: none for
            // the empty one (major). It points at the pick, once Windows has opened it.
            if (picked_ && current_ != CB_ERR) {
                PostMessageW(list_, CB_SETCURSEL, static_cast<WPARAM>(current_), 0);
            }
            break;
        case CBN_SELCHANGE:
            // In the open list, the keys and the pointer only point at an item.
            if (!SendMessageW(list_, CB_GETDROPPEDSTATE, 0, 0)) {
                pickSelection();
            }
            break;
        case CBN_SELENDOK:
        case CBN_SELENDCANCEL: {
            // Wine accepts the selection also when the keyboard leaves the list, and ignores
            // it when a key that opens the list closes it; Windows does neither.
            HWND focus = GetFocus();
            const bool stays = focus == list_ || IsChild(list_, focus);
            if ((code == CBN_SELENDOK && stays) || closingByKey_) {
                accepted_ = true;
                pickSelection();
            }
            break;
        }
        case CBN_CLOSEUP:
            if (!accepted_) {
                restoreOpening();
            }
            accepted_ = false;
            break;
        case CBN_EDITCHANGE:
            picked_ = false;  // the user's typing
            break;
        default:
            break;
    }
}

void DropDownList::pickSelection() {
    const LRESULT index = SendMessageW(list_, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR || (index == current_ && picked_)) {
        return;
    }
    takePick(index);
}

void DropDownList::takePick(LRESULT index) {
    takeClickedItem();
    current_ = index;
    onClick_();
}

void DropDownList::restoreOpening() {
    if (SendMessageW(list_, CB_GETCURSEL, 0, 0) == current_ &&
        windowText(list_) == textAtOpening_) {
        return;
    }
    SendMessageW(list_, CB_SETCURSEL, static_cast<WPARAM>(current_), 0);
    SetWindowTextW(list_, textAtOpening_.c_str());
    picked_ = pickedAtOpening_;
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
    picked_ = true;
}

Text DropDownList::text() const {
    return textOf(windowText(list_));
}

}  // namespace kavlo::win32
