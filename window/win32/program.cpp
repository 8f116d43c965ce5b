/*
 * Starts the common controls, makes the main window and runs the message loop until WM_QUIT.
 */
#include "window/win32/program.hpp"

#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string>

#include "window/win32/main_window.hpp"

namespace kavlo::win32 {

int runProgram(int show, void (*report)(std::wstring_view message)) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    // An optional, so that the window is made inside the try yet outlives it.
    std::optional<MainWindow> window;
    try {
        window.emplace();
    } catch (const NotCreated& failure) {
        const std::string text = failure.what();
        report(std::wstring(text.begin(), text.end()));
        return 1;
    }
    window->show(show);

    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 on failure; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // A message taken as dialog input must not be dispatched a second time.
        if (!window->handlesDialogMessage(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}

void reportInMessageBox(std::wstring_view message) {
    MessageBoxW(nullptr, std::wstring(message).c_str(), L"Kavlo", MB_OK | MB_ICONERROR);
}

}  // namespace kavlo::win32
