// A procedure put in front of a control's own: it sees the control's messages first, the
// control still does its own work, and both come apart cleanly when the control goes.
#include "window/win32/subclass.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kavlo::win32 {
namespace {

constexpr UINT askedOurs = WM_APP + 1;

struct Seen {
    int messages = 0;
    bool destroyed = false;
};

LRESULT inFrontOfStatic(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                        DWORD_PTR reference, WNDPROC original) {
    auto& seen = *reinterpret_cast<Seen*>(reference);
    ++seen.messages;
    if (message == askedOurs) {
        return 42;
    }
    if (message == WM_NCDESTROY) {
        seen.destroyed = true;
    }
    return CallWindowProcW(original, window, message, wParam, lParam);
}

HWND newStatic() {
    return CreateWindowExW(0, L"STATIC", L"made", 0, 0, 0, 100, 20, HWND_MESSAGE, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

// A static control with inFrontOfStatic in front of it, telling seen what it sees.
HWND subclassedStatic(Seen& seen) {
    HWND control = newStatic();
    if (control != nullptr &&
        !subclass(control, inFrontOfStatic, reinterpret_cast<DWORD_PTR>(&seen))) {
        DestroyWindow(control);
        return nullptr;
    }
    return control;
}

std::wstring textOf(HWND window) {
    wchar_t text[32]{};
    GetWindowTextW(window, text, 32);
    return text;
}

TEST(Subclass, SeesTheControlsMessagesFirstAndLeavesItsOwnWorkToIt) {
    Seen seen;
    HWND control = subclassedStatic(seen);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(SendMessageW(control, askedOurs, 0, 0), 42);
    SetWindowTextW(control, L"again");
    EXPECT_EQ(textOf(control), L"again");
    EXPECT_GE(seen.messages, 3);

    // The control's user data already holds it: a second procedure is refused.
    Seen second;
    EXPECT_FALSE(subclass(control, inFrontOfStatic, reinterpret_cast<DWORD_PTR>(&second)));
    SendMessageW(control, askedOurs, 0, 0);
    EXPECT_EQ(second.messages, 0);

    DestroyWindow(control);
    EXPECT_TRUE(seen.destroyed);
}

TEST(Subclass, GoesWithTheControlAndGivesBackItsOwnProcedure) {
    HWND control = newStatic();
    ASSERT_NE(control, nullptr);
    const auto ownProcedure = GetWindowLongPtrW(control, GWLP_WNDPROC);
    Seen seen;
    ASSERT_TRUE(subclass(control, inFrontOfStatic, reinterpret_cast<DWORD_PTR>(&seen)));
    EXPECT_NE(GetWindowLongPtrW(control, GWLP_WNDPROC), ownProcedure);
    // WM_NCDESTROY by hand, as the control's last message: the control's own procedure is back
    // and its user data free.
    SendMessageW(control, WM_NCDESTROY, 0, 0);
    EXPECT_EQ(GetWindowLongPtrW(control, GWLP_WNDPROC), ownProcedure);
    EXPECT_EQ(GetWindowLongPtrW(control, GWLP_USERDATA), 0);
    const int before = seen.messages;
    SendMessageW(control, askedOurs, 0, 0);
    EXPECT_EQ(seen.messages, before);
    DestroyWindow(control);
}

TEST(Subclass, RefusesNoWindow) {
    Seen seen;
    EXPECT_FALSE(subclass(nullptr, inFrontOfStatic, reinterpret_cast<DWORD_PTR>(&seen)));
}

}  // namespace
}  // namespace kavlo::win32
