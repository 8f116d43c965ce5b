// The floor for Kavlo.exe's start-up: the same standard controls at the same places (two
// editable lists with their items, in the same font, the label in its font, a tab control
// with two tabs) and nothing else.
#include <windows.h>

#include <commctrl.h>

#include <initializer_list>

namespace {

// Closing the window ends the program from here: PostQuitMessage queues WM_QUIT, which makes
// GetMessageW return 0 and stops the loop in wWinMain.
LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The right and bottom of place are passed on as width and height, not as edges: {56, 8, 57, 240}
// is a control 57 wide and 240 high at (56, 8).
HWND child(const wchar_t* kind, const wchar_t* text, DWORD style, RECT place, HWND parent) {
    return CreateWindowExW(0, kind, text, WS_CHILD | WS_VISIBLE | style, place.left, place.top,
                           place.right, place.bottom, parent, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    // The tab control's class belongs to the common controls library and must be registered before
    // CreateWindowExW can create one.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = GetSysColorBrush(COLOR_MENU);
    windowClass.lpszClassName = L"Floor";
    RegisterClassExW(&windowClass);
    // The 346 by 233 pixels are the client area. AdjustWindowRectEx moves the edges outwards to
    // make room for borders and title, so left and top turn negative and the window's size has to
    // be taken as differences.
    RECT frame{0, 0, 346, 233};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    HWND window = CreateWindowExW(0, L"Floor", L"Floor", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                  CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                                  nullptr, nullptr, instance, nullptr);

    // The lists and tabs in the desktop's message font, as Kavlo.exe has them.
    NONCLIENTMETRICSW metrics{};
    // SystemParametersInfoW tells the structure's version by this size, so it is set before the
    // call.
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT listFont = CreateFontIndirectW(&metrics.lfMessageFont);

    HWND tabs = child(WC_TABCONTROLW, L"", 0, {0, 40, 345, 193}, window);
    SendMessageW(tabs, WM_SETFONT, reinterpret_cast<WPARAM>(listFont), FALSE);
    for (const wchar_t* caption : {L"Piano", L"Guitar"}) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        // The field is not const because the same structure also serves for reading text back;
        // inserting only reads the caption.
        item.pszText = const_cast<wchar_t*>(caption);
        // The current count is the index of the new tab, which appends it: Piano goes to 0 and
        // Guitar to 1.
        SendMessageW(tabs, TCM_INSERTITEMW, SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0),
                     reinterpret_cast<LPARAM>(&item));
    }
    SendMessageW(tabs, TCM_SETCURSEL, 1, 0);
    // For a drop-down combo box the height includes the opened list, hence 240 here; the closed
    // field takes its height from the font.
    HWND chord = child(WC_COMBOBOXW, L"", CBS_DROPDOWN | WS_VSCROLL, {56, 8, 57, 240}, window);
    HWND root = child(WC_COMBOBOXW, L"", CBS_DROPDOWN | WS_VSCROLL, {8, 8, 41, 240}, window);
    for (HWND list : {chord, root}) {
        SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(listFont), FALSE);
    }
    for (const wchar_t* suffix :
         {L"", L"m", L"6", L"7", L"m6", L"m7", L"M7", L"mM7", L"9", L"m9", L"dim", L"aug", L"sus4",
          L"69", L"79", L"dim7", L"m7-5", L"1+2+5"}) {
        SendMessageW(chord, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(suffix));
    }
    for (const wchar_t* name :
         {L"C", L"D", L"E", L"F", L"G", L"A", L"B", L"C#", L"D#", L"F#", L"G#", L"A#"}) {
        SendMessageW(root, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    HWND label = child(WC_STATICW, L"C", SS_LEFTNOWORDWRAP, {144, 8, 145, 33}, window);
    // A negative height asks for the character height without internal leading: 24 pixels, which
    // is 18 points at 96 dpi.
    HFONT font =
        CreateFontW(-24, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Times New Roman");
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    ShowWindow(window, show);
    UpdateWindow(window);
    MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 on an error, so the test for more than zero stops
    // on both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // WM_SETFONT does not hand over ownership, so the fonts have to outlive the controls that draw
    // with them and are deleted here, after the loop.
    DeleteObject(font);
    DeleteObject(listFont);
    return 0;
}
