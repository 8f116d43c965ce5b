#include "window/win32/chord_caption.hpp"

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <string>

#include "window/form/caption.hpp"
#include "window/form/form.hpp"
#include "window/win32/accessibility_libraries.hpp"
#include "window/win32/child_window.hpp"
#include "window/win32/colours.hpp"
#include "window/win32/spoken_accessible.hpp"
#include "window/win32/subclass.hpp"
#include "window/win32/text.hpp"

namespace kavlo::win32 {
namespace {

// Whether a run of text reads right to left: its first letter that has a direction of its own
// is of a right-to-left script.
bool readsRightToLeft(std::wstring_view run) {
    for (const wchar_t c : run) {
        WORD type = 0;
        GetStringTypeW(CT_CTYPE2, &c, 1, &type);
        if (type == C2_LEFTTORIGHT || type == C2_RIGHTTOLEFT) {
            return type == C2_RIGHTTOLEFT;
        }
    }
    return false;
}

// UI Automation's LiveSetting, given through Windows' dynamic annotation of the label's
// accessible object: Narrator reads a polite live region's name when it changes.
void markPoliteLiveRegion(HWND label) {
    IAccPropServices* services = newAccPropServices();
    if (services == nullptr) {
        return;
    }
    // LiveSetting_Property_GUID, and its value Polite.
    constexpr GUID liveSetting = {
        0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
    constexpr int polite = 1;
    VARIANT value{};
    value.vt = VT_I4;
    value.lVal = polite;
    services->SetHwndProp(label, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, liveSetting,
                          value);
    services->Release();
}

}  // namespace

ChordCaption::ChordCaption(HWND form, RECT place) {
    label_ = createControl(WC_STATICW, form::labelText, WS_VISIBLE | SS_OWNERDRAW, form, place);
    if (label_ != nullptr) {
        subclass(label_, procedure, reinterpret_cast<DWORD_PTR>(this));
    }
}

void ChordCaption::setFont(HFONT font) {
    font_ = font;
    win32::setFont(label_, font);
}

void ChordCaption::setCaption(const Text& caption, const Text& root, const std::u16string& said) {
    root_ = root;
    SetWindowTextW(label_, wide(caption).c_str());
    InvalidateRect(label_, nullptr, FALSE);
    if (said != told_) {
        told_ = said;
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, label_, OBJID_CLIENT, CHILDID_SELF);
        NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, label_, OBJID_CLIENT, CHILDID_SELF);
    }
}

// Left-aligned, in the caption's font and colour on the form's background, "&" shown as typed:
// the root, then the suffix on its right, each run laid out on its own.
void ChordCaption::draw(HDC dc, const RECT& area) const {
    FillRect(dc, &area, backgroundBrush());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colorRef(form::captionText));
    const HGDIOBJ old = SelectObject(dc, font_);
    const Text caption = textOf(windowText(label_));
    const form::CaptionRuns runs = form::captionRuns(caption, root_);
    const std::u16string_view parts[] = {runs.root, runs.suffix};
    int left = area.left;
    for (std::size_t i = 0; i < std::size(parts) && left < area.right; ++i) {
        if (parts[i].empty()) {
            continue;
        }
        const std::wstring text = wide(parts[i]);
        const UINT flags = DT_LEFT | DT_TOP | DT_NOPREFIX | DT_EXPANDTABS |
                           (readsRightToLeft(text) ? DT_RTLREADING : 0);
        RECT place{left, area.top, area.right, area.bottom};
        // Only a run that another follows is measured, for where the next one starts.
        if (i + 1 < std::size(parts) && !parts[i + 1].empty()) {
            RECT measured{left, area.top, left, area.top};
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured,
                      flags | DT_CALCRECT);
            place.right = std::max<LONG>(measured.right, left);
        }
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &place, flags);
        left = place.right;
    }
    SelectObject(dc, old);
}

// The chord name is heard in words: "C sharp minor seven".
LRESULT ChordCaption::procedure(HWND label, UINT message, WPARAM wParam, LPARAM lParam,
                                DWORD_PTR reference, WNDPROC original) {
    if (message == WM_GETOBJECT) {
        auto* caption = reinterpret_cast<ChordCaption*>(reference);
        if (!caption->liveGiven_) {
            caption->liveGiven_ = true;
            markPoliteLiveRegion(label);
        }
        Spoken spoken;
        spoken.name = [caption](long child) -> std::optional<std::u16string> {
            if (child != CHILDID_SELF) {
                return std::nullopt;
            }
            return caption->told_;
        };
        if (const LRESULT answer = spokenAccessibleClient(label, wParam, lParam, spoken)) {
            return answer;
        }
    }
    return CallWindowProcW(original, label, message, wParam, lParam);
}

}  // namespace kavlo::win32
