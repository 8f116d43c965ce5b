/*
 * Wraps the standard accessible object of a control and puts the program's own words in place of
 * some names and values. A request for either first asks the matching function in Spoken; where
 * that has no answer, the request goes on to the standard object. WM_GETOBJECT leads here through
 * spokenAccessibleClient, which makes a new object for each request about the client area.
 */
#include "window/win32/spoken_accessible.hpp"

#include <utility>

#include "window/win32/accessibility_libraries.hpp"
#include "window/win32/forwarding_accessible.hpp"

namespace kavlo::win32 {
namespace {

// Everything as Windows' own object answers it, save the names and values given in words.
class SpokenAccessible final : public ForwardingAccessible {
  public:
    SpokenAccessible(IAccessible* standard, Spoken spoken)
        : ForwardingAccessible(standard), spoken_(std::move(spoken)) {}

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return said(spoken_.name, child, name) ? S_OK
                                               : ForwardingAccessible::get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return said(spoken_.value, child, value) ? S_OK
                                                 : ForwardingAccessible::get_accValue(child, value);
    }

  private:
    static bool said(const SpokenText& spoken, const VARIANT& child, BSTR* text) {
        // An empty function or a child not given as a number leaves text untouched, so the
        // standard object can still fill it.
        if (!spoken || child.vt != VT_I4) {
            return false;
        }
        const std::optional<std::u16string> words = spoken(child.lVal);
        if (words) {
            *text = bstr(*words);
        }
        return words.has_value();
    }

    Spoken spoken_;
};

}  // namespace

IAccessible* newSpokenAccessible(HWND control, Spoken spoken) {
    const AccessibilityLibraries& libraries = AccessibilityLibraries::get();
    IAccessible* standard = nullptr;
    // loaded is tested first, so createStandard is not called without the libraries.
    if (!libraries.loaded ||
        FAILED(libraries.createStandard(control, OBJID_CLIENT, IID_IAccessible,
                                        reinterpret_cast<void**>(&standard))) ||
        standard == nullptr) {
        return nullptr;
    }
    return new SpokenAccessible(standard, std::move(spoken));
}

LRESULT spokenAccessibleClient(HWND control, WPARAM wParam, LPARAM lParam, const Spoken& spoken) {
    if (static_cast<long>(lParam) != static_cast<long>(OBJID_CLIENT)) {
        return 0;
    }
    // spoken is copied here, so each object keeps its own functions.
    return handOver(newSpokenAccessible(control, spoken), wParam);
}

}  // namespace kavlo::win32
