// Kavlo.exe's form from its creation to its first appearance, on a real display under Wine.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/support/chord_rules.hpp"
#include "tests/win32/heard_name.hpp"
#include "window/form/form_controls.hpp"
#include "window/form/layout.hpp"
#include "window/win32/main_window.hpp"
#include "window/win32/program.hpp"
#include "window/win32/text.hpp"

namespace kavlo::win32 {
namespace {

using outside::heardAndStandard;
using outside::heardName;

std::vector<std::wstring> captions;

// Writes down every text the chord name is given.
LRESULT CALLBACK recordCaption(HWND label, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR) {
    if (message == WM_SETTEXT) {
        captions.emplace_back(reinterpret_cast<const wchar_t*>(lParam));
    }
    return DefSubclassProc(label, message, wParam, lParam);
}

HWND child(HWND parent, const wchar_t* windowClass, int nth = 0) {
    HWND found = nullptr;
    for (int i = 0; i <= nth; ++i) {
        found = FindWindowExW(parent, found, windowClass, nullptr);
    }
    return found;
}

// The form's two lists, the root list first: it lies left of the chord list.
std::pair<HWND, HWND> rootAndChord(HWND form) {
    HWND root = child(form, WC_COMBOBOXW, 0);
    HWND chord = child(form, WC_COMBOBOXW, 1);
    RECT rootPlace;
    RECT chordPlace;
    GetWindowRect(root, &rootPlace);
    GetWindowRect(chord, &chordPlace);
    if (rootPlace.left > chordPlace.left) {
        std::swap(root, chord);
    }
    return {root, chord};
}

// The form as a user meets it, made and shown, its two lists found by their places; with COM
// ready for the objects that screen readers ask for.
class ShownForm : public ::testing::Test {
  protected:
    void SetUp() override {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);
        form = std::make_unique<MainWindow>();
        form->show(SW_SHOWNORMAL);
        std::tie(root, chord) = rootAndChord(form->window());
    }
    void TearDown() override {
        form.reset();
        CoUninitialize();
    }

    std::unique_ptr<MainWindow> form;
    HWND root = nullptr;
    HWND chord = nullptr;
};

std::vector<std::wstring> reports;

void recordReport(std::wstring_view message) {
    reports.emplace_back(message);
}

// A form class that Windows will not make a window of: it refuses its creation.
LRESULT CALLBACK refuseCreation(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return message == WM_NCCREATE ? FALSE : DefWindowProcW(window, message, wParam, lParam);
}

// When Windows makes no window, the program says so once and ends with status 1, leaving no
// window behind: it never runs on without its form.
TEST(FormCreation, AWindowWindowsDoesNotMakeEndsTheProgramWithOneMessage) {
    WNDCLASSEXW refusing{};
    refusing.cbSize = sizeof refusing;
    refusing.lpfnWndProc = refuseCreation;
    refusing.hInstance = GetModuleHandleW(nullptr);
    refusing.lpszClassName = L"frmKavloG";
    ASSERT_NE(RegisterClassExW(&refusing), 0);
    reports.clear();

    EXPECT_EQ(runProgram(SW_SHOWNORMAL, recordReport), 1);

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].rfind(L"Kavlo cannot start: Windows did not create its window", 0), 0u)
        << std::string(reports[0].begin(), reports[0].end());
    EXPECT_EQ(FindWindowW(nullptr, L"Kavlo"), nullptr);
    EXPECT_NE(UnregisterClassW(L"frmKavloG", GetModuleHandleW(nullptr)), 0);
}

// Loading fills the root list and picks C while the chord list is still empty, then fills the
// chord list and picks the major chord: two refreshes, the first writing "CCombo1".
TEST(FormLoad, TwoNestedRefreshesEndOnCMajorWithTheGuitarPageInFront) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    MainWindow form;
    HWND label = child(form.window(), WC_STATICW);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(windowText(label), L"Label1");
    for (int nth = 0; nth < 2; ++nth) {
        EXPECT_EQ(windowText(child(form.window(), WC_COMBOBOXW, nth)), L"Combo1");
    }
    captions.clear();
    SetWindowSubclass(label, recordCaption, 0, 0);

    form.show(SW_SHOWNORMAL);

    EXPECT_EQ(captions, (std::vector<std::wstring>{L"CCombo1", L"C"}));
    HWND register_ = child(form.window(), WC_EDITW);
    EXPECT_EQ(windowText(register_), L"0");
    EXPECT_FALSE(IsWindowVisible(register_));
    HWND button = child(form.window(), WC_BUTTONW);
    EXPECT_EQ(windowText(button), L"Show");
    EXPECT_FALSE(IsWindowVisible(button));
    const auto [root, chord] = rootAndChord(form.window());
    EXPECT_EQ(windowText(root), L"C");
    EXPECT_EQ(windowText(chord), L"");
    EXPECT_EQ(SendMessageW(root, CB_GETCOUNT, 0, 0),
              static_cast<LRESULT>(rules::chordRules().roots.size()));
    EXPECT_EQ(SendMessageW(chord, CB_GETCOUNT, 0, 0),
              static_cast<LRESULT>(rules::chordRules().chords.size()));
    HWND tabs = child(form.window(), WC_TABCONTROLW);
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 1);
    EXPECT_TRUE(IsWindowVisible(child(tabs, L"KavloPage", 1)));
    EXPECT_FALSE(IsWindowVisible(child(tabs, L"KavloPage", 0)));
    EXPECT_EQ(windowText(form.window()), L"Kavlo");
    RemoveWindowSubclass(label, recordCaption, 0);
}

// The root list has the keyboard as soon as the form is shown, before any message of the
// window system: on Windows the form is activated inside ShowWindow, before it is painted,
// so no later activation would give the keyboard to a control.
TEST_F(ShownForm, TheRootListHasTheKeyboardOnceTheFormIsShown) {
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    ASSERT_TRUE(GetComboBoxInfo(root, &parts));
    EXPECT_EQ(GetFocus(), parts.hwndItem) << "the root list's field has the keyboard";
}

std::wstring lowered(std::wstring text) {
    for (wchar_t& unit : text) {
        unit = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(unit)));
    }
    return text;
}

// Screen readers speak no letter case: each chord type must sound unlike the others, in the
// chord name and in the open list's items, the major's empty item included.
TEST_F(ShownForm, EveryChordTypeIsHeardInWordsThatDiffer) {
    HWND label = child(form->window(), WC_STATICW);
    EXPECT_EQ(heardName(label), L"C major");
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    ASSERT_TRUE(GetComboBoxInfo(chord, &parts));
    // Each item in the words that the rules give its type.
    const std::vector<rules::ChordType>& types = rules::chordRules().chords;
    const int count = static_cast<int>(types.size());
    ASSERT_EQ(SendMessageW(chord, CB_GETCOUNT, 0, 0), count);
    std::set<std::wstring> names;
    std::set<std::wstring> items;
    for (int type = 0; type < count; ++type) {
        SendMessageW(chord, CB_SETCURSEL, static_cast<WPARAM>(type), 0);
        SendMessageW(form->window(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(chord), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(chord));
        names.insert(lowered(heardName(label)));
        items.insert(lowered(heardName(parts.hwndList, type + 1)));
    }
    EXPECT_EQ(names.size(), types.size());
    EXPECT_EQ(items.size(), types.size());
    for (int type = 0; type < count; ++type) {
        const std::wstring said(types[type].said.begin(), types[type].said.end());
        EXPECT_EQ(heardName(parts.hwndList, type + 1), said);
    }
    EXPECT_EQ(heardName(label), L"C one two five");
}

// Where Kavlo gives a control's parts names and values in words, everything else a screen
// reader asks is answered as Windows' own object answers it: the list's items to walk, the
// caption's value (not the name again), roles, states and descriptions.
TEST_F(ShownForm, BesidesTheNamesEverythingIsAsWindowsOwnObjectsSay) {
    std::vector<std::pair<std::wstring, HWND>> parts{
        {L"the caption", child(form->window(), WC_STATICW)}};
    for (int index = 0; index < 2; ++index) {
        HWND list = child(form->window(), WC_COMBOBOXW, index);
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        ASSERT_TRUE(GetComboBoxInfo(list, &info));
        const std::wstring which = L"list " + std::to_wstring(index);
        parts.emplace_back(which, list);
        parts.emplace_back(which + L"'s field", info.hwndItem);
        parts.emplace_back(which + L"'s items", info.hwndList);
    }
    for (const auto& [what, window] : parts) {
        auto [heard, standard] = heardAndStandard(window);
        EXPECT_GE(standard.children, 0) << std::string(what.begin(), what.end());
        // A list's and its field's own value is the chord in words (below).
        if (what.find(L"list") == 0 && what.find(L"items") == std::wstring::npos &&
            !heard.values.empty() && !standard.values.empty()) {
            EXPECT_EQ(heard.values[0], L"C major") << std::string(what.begin(), what.end());
            heard.values[0] = standard.values[0];
        }
        EXPECT_EQ(heard, standard) << std::string(what.begin(), what.end());
    }
    // And so with a list open. (Wine's own object counts no children for a list's items, where
    // Windows' counts one for each; whichever it says, Kavlo's says the same.)
    for (int index = 0; index < 2; ++index) {
        HWND list = child(form->window(), WC_COMBOBOXW, index);
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        GetComboBoxInfo(list, &info);
        SendMessageW(list, CB_SHOWDROPDOWN, TRUE, 0);
        const auto [items, standardItems] = heardAndStandard(info.hwndList);
        EXPECT_EQ(items, standardItems) << "list " << index << ", open";
        SendMessageW(list, CB_SHOWDROPDOWN, FALSE, 0);
    }
}

// The keys and dots as a screen reader finds them, on a form moved away from the screen's
// corner as a user's is: each is told invisible unless it is drawn and its page is in front,
// and lies where it shows on the screen, so that a reader's or a magnifier's highlight falls on
// it. C major: the low E string's open dot is drawn, its first fret's (F) is not; the keys are
// all drawn, on the page behind.
TEST_F(ShownForm, AShapeIsVisibleOnlyDrawnOnThePageInFrontAndLiesWhereItShows) {
    SetWindowPos(form->window(), nullptr, 240, 160, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    HWND tabs = child(form->window(), WC_TABCONTROLW);
    HWND piano = child(tabs, L"KavloPage", 0);
    HWND guitar = child(tabs, L"KavloPage", 1);
    const auto& facts = rules::chordRules();
    const auto& lowE = *std::find_if(facts.strings.begin(), facts.strings.end(),
                                     [](const auto& string) { return string.name == "low E"; });
    const auto inCMajor = [](int pitch) {
        return pitch % 12 == 0 || pitch % 12 == 4 || pitch % 12 == 7;
    };
    struct Case {
        const char* what;
        HWND page;
        long child;  // in the reading order, from 1
        bool drawn;
        bool inFront;
    };
    const Case cases[] = {
        {"the low E string's open dot", guitar, 1, inCMajor(lowE.open), true},
        {"the low E string's first fret", guitar, 2, inCMajor(lowE.open + 1), true},
        {"the lowest C key", piano, 1, true, false},
    };
    ASSERT_TRUE(cases[0].drawn && !cases[1].drawn) << "the rules' C major has changed";
    // A shape as a screen reader takes it from its page: an object of its own.
    const auto shapeOf = [](HWND page, long child) -> IAccessible* {
        IAccessible* accessible = outside::accessibleOf(page);
        if (accessible == nullptr) {
            return nullptr;
        }
        VARIANT which{};
        which.vt = VT_I4;
        which.lVal = child;
        IDispatch* dispatch = nullptr;
        IAccessible* shape = nullptr;
        if (accessible->get_accChild(which, &dispatch) == S_OK && dispatch != nullptr) {
            dispatch->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&shape));
            dispatch->Release();
        }
        accessible->Release();
        return shape;
    };
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    for (const Case& c : cases) {
        IAccessible* shape = shapeOf(c.page, c.child);
        ASSERT_NE(shape, nullptr) << c.what;
        VARIANT state{};
        ASSERT_EQ(shape->get_accState(self, &state), S_OK) << c.what;
        EXPECT_EQ((state.lVal & STATE_SYSTEM_INVISIBLE) != 0, !(c.drawn && c.inFront)) << c.what;
        shape->Release();
    }

    // Where the open dot lies: on the screen, the page's own place plus the dot's in the page.
    POINT origin{0, 0};
    ClientToScreen(guitar, &origin);
    ASSERT_GT(origin.x, 0) << "the page lies at the screen's corner: the check shows nothing";
    ASSERT_GT(origin.y, 0) << "the page lies at the screen's corner: the check shows nothing";
    IAccessible* openDot = shapeOf(guitar, 1);
    ASSERT_NE(openDot, nullptr);
    long left = 0;
    long top = 0;
    long width = 0;
    long height = 0;
    ASSERT_EQ(openDot->accLocation(&left, &top, &width, &height, self), S_OK);
    openDot->Release();
    EXPECT_EQ(left, origin.x + layout::toPixels(facts.fretLeft[0]));
    EXPECT_EQ(top,
              origin.y + layout::toPixels(lowE.top) - layout::toPixels(layout::tabStripHeight));
    EXPECT_EQ(width, layout::toPixels(facts.dotSize));
    EXPECT_EQ(height, layout::toPixels(facts.dotSize));
}

// What a screen reader reads as a window's value, and as its name.
std::wstring heardValue(HWND window) {
    const auto [heard, standard] = heardAndStandard(window);
    return heard.values.empty() ? L"(no value)" : heard.values[0];
}

// Tab and Shift+Tab meet the controls in the form's tab order, round from the last to the
// first, as Windows' dialog navigation walks them.
TEST_F(ShownForm, TabWalksTheFormsTabOrderBothWays) {
    const auto windowOf = [this](form::Control control) {
        switch (control) {
            case form::Control::cboRoot:
                return root;
            case form::Control::cboChord:
                return chord;
            case form::Control::SSTab1:
                return child(form->window(), WC_TABCONTROLW);
            default:
                return HWND{};
        }
    };
    const auto name = [](form::Control control) { return std::string(form::idOf(control)); };
    const std::size_t count = form::tabOrder.size();
    for (std::size_t i = 0; i < count; ++i) {
        const form::Control at = form::tabOrder[i];
        const form::Control next = form::tabOrder[(i + 1) % count];
        const form::Control previous = form::tabOrder[(i + count - 1) % count];
        EXPECT_EQ(GetNextDlgTabItem(form->window(), windowOf(at), FALSE), windowOf(next))
            << "Tab from " << name(at) << " goes to " << name(next);
        EXPECT_EQ(GetNextDlgTabItem(form->window(), windowOf(at), TRUE), windowOf(previous))
            << "Shift+Tab from " << name(at) << " goes to " << name(previous);
    }
}

// Opened, by a key or as its button opens it, a list points at the item its field shows, the
// one picked last with the arrow keys: what a screen reader says as the list opens, and where
// the arrow keys go on from.
TEST_F(ShownForm, AnOpenedListPointsAtTheItemPickedLast) {
    enum class Opening { F4, AltDown, Button };
    struct Case {
        HWND list;
        int steps;  // Down presses from the first item
        Opening opening;
    };
    // A key as the field gets it from the keyboard: Alt held marks it as a system key.
    auto key = [](HWND field, WPARAM virtualKey, bool alt = false) {
        const LPARAM altDown = alt ? LPARAM{1} << 29 : 0;
        SendMessageW(field, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, 1 | altDown);
        SendMessageW(field, alt ? WM_SYSKEYUP : WM_KEYUP, virtualKey,
                     1 | altDown | (LPARAM{3} << 30));
    };
    // The chord list's first item, major, is the empty text, which no search finds.
    for (const Case& c : {Case{root, 0, Opening::F4}, Case{root, 4, Opening::AltDown},
                          Case{chord, 0, Opening::AltDown}, Case{chord, 16, Opening::Button},
                          Case{chord, 17, Opening::F4}}) {
        COMBOBOXINFO parts{};
        parts.cbSize = sizeof parts;
        ASSERT_TRUE(GetComboBoxInfo(c.list, &parts));
        const std::string what = std::string(c.list == root ? "the root list" : "the chord list") +
                                 " after " + std::to_string(c.steps) + " steps";
        SetFocus(parts.hwndItem);
        key(parts.hwndItem, VK_HOME);
        for (int step = 0; step < c.steps; ++step) {
            key(parts.hwndItem, VK_DOWN);
        }
        ASSERT_EQ(SendMessageW(c.list, CB_GETCURSEL, 0, 0), c.steps) << what;
        switch (c.opening) {
            case Opening::F4:
                key(parts.hwndItem, VK_F4);
                break;
            case Opening::AltDown:
                key(parts.hwndItem, VK_DOWN, true);
                break;
            case Opening::Button:
                SendMessageW(c.list, CB_SHOWDROPDOWN, TRUE, 0);
                break;
        }
        ASSERT_TRUE(SendMessageW(c.list, CB_GETDROPPEDSTATE, 0, 0)) << what;
        // What the opening left to come, done as the program's own loop would do it.
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        EXPECT_EQ(SendMessageW(parts.hwndList, LB_GETCURSEL, 0, 0), c.steps) << what;
        SendMessageW(c.list, CB_SHOWDROPDOWN, FALSE, 0);
    }
}

// A list holding a pick is read as the chord that the lists make, in words, in the list and in
// its field, which holds the keyboard; the visible text stays the item's. Once the user types,
// the field is read as typed.
TEST_F(ShownForm, APickIsReadAsTheChordInWordsUntilTheUserTypes) {
    auto fieldOf = [](HWND list) {
        COMBOBOXINFO parts{};
        parts.cbSize = sizeof parts;
        GetComboBoxInfo(list, &parts);
        return parts.hwndItem;
    };
    // By the item's exact text: Windows' own search of a list ignores letter case.
    auto pick = [this](HWND list, std::wstring_view item) {
        const auto count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
        for (int index = 0; index < count; ++index) {
            std::wstring text(64, L'\0');
            text.resize(static_cast<std::size_t>(
                SendMessageW(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()))));
            if (text == item) {
                SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
                SendMessageW(form->window(), WM_COMMAND,
                             MAKEWPARAM(GetDlgCtrlID(list), CBN_SELCHANGE),
                             reinterpret_cast<LPARAM>(list));
                return;
            }
        }
        ADD_FAILURE() << "no item " << std::string(item.begin(), item.end());
    };
    struct Case {
        HWND list;
        const wchar_t* item;
        const wchar_t* shown;
        const wchar_t* heard;
    };
    const Case cases[] = {
        {chord, L"M7", L"M7", L"C major seven"},
        {chord, L"m7", L"m7", L"C minor seven"},
        {root, L"C#", L"C#", L"C sharp minor seven"},
        {chord, L"", L"", L"C sharp major"},
        {chord, L"sus4", L"sus4", L"C sharp suspended fourth"},
    };
    for (const Case& step : cases) {
        pick(step.list, step.item);
        const std::string what =
            "after a pick of \"" + std::string(step.item, step.item + wcslen(step.item)) + "\"";
        EXPECT_EQ(windowText(step.list), step.shown) << what;
        for (HWND list : {root, chord}) {
            EXPECT_EQ(heardValue(list), step.heard) << what;
            EXPECT_EQ(heardValue(fieldOf(list)), step.heard) << what;
        }
    }
    EXPECT_EQ(heardName(root), L"Root");
    EXPECT_EQ(heardName(fieldOf(chord)), L"Chord type");

    // Typing over the root: its field is read as typed, the chord list still as the chord.
    HWND rootField = fieldOf(root);
    SetFocus(rootField);
    SendMessageW(rootField, EM_SETSEL, 0, -1);
    for (const wchar_t typed : std::wstring(L"Bb")) {
        SendMessageW(rootField, WM_CHAR, typed, 0);
    }
    EXPECT_EQ(windowText(root), L"Bb");
    EXPECT_EQ(heardValue(rootField), L"Bb");
    EXPECT_EQ(heardAndStandard(root).first, heardAndStandard(root).second);
    EXPECT_EQ(heardValue(chord), L"C sharp suspended fourth");
    // A pick after typing is read in words again.
    pick(root, L"D");
    EXPECT_EQ(heardValue(rootField), L"D suspended fourth");
}

// A key as the keyboard sends it, through Windows' input: "Alt+Down", "PageUp", "Tab" or a
// single letter, which is typed.
void pressListKey(const std::string& name) {
    std::vector<INPUT> inputs;
    const auto key = [&inputs](WORD virtualKey, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    const auto held = [&](std::initializer_list<WORD> modifiers, WORD virtualKey) {
        for (WORD modifier : modifiers) {
            key(modifier, false);
        }
        key(virtualKey, false);
        key(virtualKey, true);
        for (WORD modifier : modifiers) {
            key(modifier, true);
        }
    };
    if (name.size() == 1) {
        const SHORT scan = VkKeyScanW(static_cast<wchar_t>(name[0]));
        const bool shift = (scan >> 8) & 1;
        held(shift ? std::initializer_list<WORD>{VK_SHIFT} : std::initializer_list<WORD>{},
             static_cast<WORD>(scan & 0xff));
    } else {
        const bool alt = name.starts_with("Alt+");
        static const std::map<std::string, WORD> keys{
            {"Down", VK_DOWN}, {"Up", VK_UP},        {"PageDown", VK_NEXT}, {"PageUp", VK_PRIOR},
            {"F4", VK_F4},     {"Enter", VK_RETURN}, {"Escape", VK_ESCAPE}, {"Tab", VK_TAB},
            {"Home", VK_HOME}, {"End", VK_END}};
        const WORD virtualKey = keys.at(alt ? name.substr(4) : name);
        held(alt ? std::initializer_list<WORD>{VK_MENU} : std::initializer_list<WORD>{},
             virtualKey);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// The lists' keys as Windows' own list takes them, the same table as the other programs':
// each row from the form as it starts, with real input through the program's own loop.
TEST(ListKeys, EachRowOfTheTableLeavesTheFormAsItSays) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    for (const rules::ListKeys& row : rules::chordRules().listKeys) {
        MainWindow form;
        form.show(SW_SHOWNORMAL);
        SetForegroundWindow(form.window());
        const auto [root, chord] = rootAndChord(form.window());
        HWND tabs = child(form.window(), WC_TABCONTROLW);
        // Every message the keys brought, handled as the program's loop handles it.
        const auto settle = [&form] {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (!form.handlesDialogMessage(message)) {
                    TranslateMessage(&message);
                    DispatchMessageW(&message);
                }
            }
        };
        settle();
        if (row.list == "chord") {
            pressListKey("Tab");
            settle();
        }
        HWND list = row.list == "root" ? root : chord;
        std::string keys;
        for (const std::string& key : row.keys) {
            pressListKey(key);
            settle();
            keys += " " + key;
        }
        HWND focused = GetFocus();
        const auto within = [focused](HWND control) {
            return focused == control || IsChild(control, focused);
        };
        const std::string focus = within(root)    ? "root"
                                  : within(chord) ? "chord"
                                  : within(tabs)  ? "tabs"
                                                  : "elsewhere";
        const bool open = SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0) != 0;
        const std::string what = row.list + ":" + keys;
        EXPECT_EQ(open, row.open) << what;
        EXPECT_EQ(textOf(windowText(list)), row.field) << what;
        EXPECT_EQ(textOf(windowText(child(form.window(), WC_STATICW))), row.caption) << what;
        EXPECT_EQ(focus, row.focus) << what;
        if (open) {
            SendMessageW(list, CB_SHOWDROPDOWN, FALSE, 0);
        }
    }
    CoUninitialize();
}

}  // namespace
}  // namespace kavlo::win32
