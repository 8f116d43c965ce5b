#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>

namespace kavlo::win32 {

// Windows' accessibility and COM libraries, loaded when a screen reader first asks: most
// starts of the program never need them, and loading them costs start-up time.
struct AccessibilityLibraries {
    decltype(&CreateStdAccessibleObject) createStandard = nullptr;
    decltype(&LresultFromObject) lresultFromObject = nullptr;
    decltype(&SysAllocStringLen) allocString = nullptr;
    decltype(&CoCreateInstance) createInstance = nullptr;
    bool loaded = false;

    static const AccessibilityLibraries& get() {
        static const AccessibilityLibraries libraries = [] {
            AccessibilityLibraries found;
            HMODULE com = LoadLibraryW(L"ole32.dll");
            HMODULE automation = LoadLibraryW(L"oleaut32.dll");
            HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
            if (com == nullptr || automation == nullptr || oleacc == nullptr) {
                return found;
            }
            // Handing the interface to a screen reader's process goes through COM.
            using Initialize = HRESULT(WINAPI*)(LPVOID, DWORD);
            if (auto initialize = procedure<Initialize>(com, "CoInitializeEx")) {
                initialize(nullptr, COINIT_APARTMENTTHREADED);
            }
            found.createInstance = procedure<decltype(&CoCreateInstance)>(com, "CoCreateInstance");
            found.createStandard = procedure<decltype(&CreateStdAccessibleObject)>(
                oleacc, "CreateStdAccessibleObject");
            found.lresultFromObject =
                procedure<decltype(&LresultFromObject)>(oleacc, "LresultFromObject");
            found.allocString =
                procedure<decltype(&SysAllocStringLen)>(automation, "SysAllocStringLen");
            found.loaded = found.createStandard != nullptr && found.lresultFromObject != nullptr &&
                           found.allocString != nullptr;
            return found;
        }();
        return libraries;
    }

  private:
    template <typename Function>
    static Function procedure(HMODULE library, const char* name) {
        return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    }
};

// Hands an accessible object to whoever sent WM_GETOBJECT, and lets go of the caller's
// reference; 0 where there is none to hand.
inline LRESULT handOver(IAccessible* accessible, WPARAM wParam) {
    if (accessible == nullptr) {
        return 0;
    }
    const LRESULT result =
        AccessibilityLibraries::get().lresultFromObject(IID_IAccessible, wParam, accessible);
    accessible->Release();
    return result;
}

// Windows' dynamic annotation of standard accessible objects, one reference for the caller;
// null where the libraries cannot be had.
inline IAccPropServices* newAccPropServices() {
    const AccessibilityLibraries& libraries = AccessibilityLibraries::get();
    IAccPropServices* services = nullptr;
    if (!libraries.loaded || libraries.createInstance == nullptr ||
        FAILED(libraries.createInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                        IID_IAccPropServices,
                                        reinterpret_cast<void**>(&services)))) {
        return nullptr;
    }
    return services;
}

inline BSTR bstr(const std::u16string& text) {
    return AccessibilityLibraries::get().allocString(reinterpret_cast<const OLECHAR*>(text.data()),
                                                     static_cast<UINT>(text.size()));
}

}  // namespace kavlo::win32
