#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>
#include <utility>
#include <vector>

namespace kavlo::outside {

// A window's client area as a screen reader finds it, with one reference for the caller, or
// null. Found at run time: oleacc's import library defines IID_IAccessible again, which a test
// linked with the program's own library already has.
inline IAccessible* accessibleOf(HWND window) {
    static const auto objectFromWindow =
        reinterpret_cast<decltype(&AccessibleObjectFromWindow)>(reinterpret_cast<void*>(
            GetProcAddress(LoadLibraryW(L"oleacc.dll"), "AccessibleObjectFromWindow")));
    IAccessible* accessible = nullptr;
    if (objectFromWindow == nullptr ||
        FAILED(objectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                reinterpret_cast<void**>(&accessible)))) {
        return nullptr;
    }
    return accessible;
}

// The name a screen reader hears for a window's client area or one of its children.
inline std::wstring heardName(HWND window, long child = CHILDID_SELF) {
    IAccessible* accessible = accessibleOf(window);
    if (accessible == nullptr) {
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

// What an accessible object answers a screen reader besides a name, for itself and each of its
// children: how many children it has, and each one's value, role, state and description.
struct Answers {
    long children = -1;
    std::vector<std::wstring> values;
    std::vector<std::wstring> descriptions;
    std::vector<long> roles;
    std::vector<long> states;
    friend bool operator==(const Answers&, const Answers&) = default;
};

inline std::wstring answered(HRESULT result, BSTR text) {
    std::wstring said = FAILED(result) ? L"(failed)" : text == nullptr ? L"(none)" : L"";
    if (SUCCEEDED(result) && text != nullptr) {
        said.assign(text, SysStringLen(text));
    }
    SysFreeString(text);
    return said;
}

inline Answers answersOf(IAccessible* accessible) {
    Answers answers;
    if (accessible == nullptr || FAILED(accessible->get_accChildCount(&answers.children))) {
        return answers;
    }
    for (long child = CHILDID_SELF; child <= answers.children; ++child) {
        VARIANT which{};
        which.vt = VT_I4;
        which.lVal = child;
        BSTR text = nullptr;
        HRESULT result = accessible->get_accValue(which, &text);
        answers.values.push_back(answered(result, text));
        text = nullptr;
        result = accessible->get_accDescription(which, &text);
        answers.descriptions.push_back(answered(result, text));
        VARIANT role{};
        answers.roles.push_back(
            SUCCEEDED(accessible->get_accRole(which, &role)) && role.vt == VT_I4 ? role.lVal : -1);
        VARIANT state{};
        answers.states.push_back(
            SUCCEEDED(accessible->get_accState(which, &state)) && state.vt == VT_I4 ? state.lVal
                                                                                    : -1);
    }
    return answers;
}

// The answers of a window's client area as a screen reader finds it, and as Windows' own
// object for that window gives them.
inline std::pair<Answers, Answers> heardAndStandard(HWND window) {
    static const auto standardObject =
        reinterpret_cast<decltype(&CreateStdAccessibleObject)>(reinterpret_cast<void*>(
            GetProcAddress(LoadLibraryW(L"oleacc.dll"), "CreateStdAccessibleObject")));
    IAccessible* heard = accessibleOf(window);
    IAccessible* standard = nullptr;
    standardObject(window, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&standard));
    std::pair<Answers, Answers> both{answersOf(heard), answersOf(standard)};
    if (heard != nullptr) {
        heard->Release();
    }
    if (standard != nullptr) {
        standard->Release();
    }
    return both;
}

}  // namespace kavlo::outside
