#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>

namespace kavlo::outside {

// The name a screen reader hears for a window's client area or one of its children.
inline std::wstring heardName(HWND window, long child = CHILDID_SELF) {
    // Found at run time: oleacc's import library defines IID_IAccessible again, which a test
    // linked with the program's own library already has.
    static const auto objectFromWindow =
        reinterpret_cast<decltype(&AccessibleObjectFromWindow)>(reinterpret_cast<void*>(
            GetProcAddress(LoadLibraryW(L"oleacc.dll"), "AccessibleObjectFromWindow")));
    IAccessible* accessible = nullptr;
    if (objectFromWindow == nullptr ||
        FAILED(objectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                reinterpret_cast<void**>(&accessible)))) {
        return L"(no accessible object)";
    }
    VARIANT which{};
    which.vt = VT_I4;
    which.lVal = child;
    BSTR name = nullptr;
    std::wstring heard = L"(no name)";
    if (SUCCEEDED(accessible->get_accName(which, &name)) && name != nullptr) {
        heard.assign(name, SysStringLen(name));
    }
    SysFreeString(name);
    accessible->Release();
    return heard;
}

}  // namespace kavlo::outside
