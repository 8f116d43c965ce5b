// Listens, from a process of its own as a screen reader does, to what Kavlo.exe tells of the
// changes of its keys and dots: "winevent_listener SECONDS" prints "listening" and then, one a
// line, "description CHILD" or "state CHILD" for each such event of the program's windows,
// until SECONDS have passed.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

DWORD kavlo = 0;  // the program's process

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
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE,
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
