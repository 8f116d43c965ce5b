// Listens, from a process of its own as a screen reader does, to what Kavlo.exe tells of the
// changes of its keys, dots and chord name: "winevent_listener SECONDS" prints "listening" and
// then, one a line, "description CHILD", "state CHILD", "name CHILD NAME" or "live CHILD NAME"
// for each such event of the program's windows, NAME the name that the window's accessible
// object then gives, until SECONDS have passed.
#include <windows.h>

#include <oleacc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

DWORD kavlo = 0;  // the program's process

// The name that a window's accessible object gives, as a screen reader asks for it, in UTF-8.
std::string nameOf(HWND window, LONG object, LONG child) {
    IAccessible* accessible = nullptr;
    VARIANT which{};
    if (FAILED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object),
                                         static_cast<DWORD>(child), &accessible, &which))) {
        return "<no object>";
    }
    BSTR name = nullptr;
    std::string utf8 = "<no name>";
    if (SUCCEEDED(accessible->get_accName(which, &name)) && name != nullptr) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, name, -1, nullptr, 0, nullptr, nullptr);
        utf8.assign(static_cast<std::size_t>(std::max(size, 1)) - 1, '\0');
        WideCharToMultiByte(CP_UTF8, 0, name, -1, utf8.data(), size, nullptr, nullptr);
        SysFreeString(name);
    }
    accessible->Release();
    return utf8;
}

void CALLBACK heard(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                    DWORD) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (object != OBJID_CLIENT || process != kavlo) {
        return;
    }
    if (event == EVENT_OBJECT_DESCRIPTIONCHANGE) {
        std::printf("description %ld\n", child);
    } else if (event == EVENT_OBJECT_STATECHANGE) {
        std::printf("state %ld\n", child);
    } else if (event == EVENT_OBJECT_NAMECHANGE || event == EVENT_OBJECT_LIVEREGIONCHANGED) {
        std::printf("%s %ld %s\n", event == EVENT_OBJECT_NAMECHANGE ? "name" : "live", child,
                    nameOf(window, object, child).c_str());
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    HWND form = FindWindowW(L"frmKavloG", L"Kavlo");
    if (form == nullptr) {
        std::fputs("no Kavlo window\n", stderr);
        return 1;
    }
    GetWindowThreadProcessId(form, &kavlo);
    // The events come as messages: the thread has its queue before it asks for them.
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    CoInitialize(nullptr);
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_LIVEREGIONCHANGED,
                                         nullptr, heard, 0, 0, WINEVENT_OUTOFCONTEXT);
    if (hook == nullptr) {
        std::fputs("no hook\n", stderr);
        return 1;
    }
    std::puts("listening");
    std::fflush(stdout);
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
    while (GetTickCount64() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
    }
    UnhookWinEvent(hook);
    return 0;
}
