#pragma once

#include <windows.h>

#include <oleacc.h>

#include "window/win32/accessible_object.hpp"

namespace kavlo::win32 {

// An accessible object that answers everything as Windows' own object for the same window
// does; a kind of it answers what it says otherwise. Where Windows gives no object of its own
// (Wine gives none for a window class of the program's), each answer is "not found".
class ForwardingAccessible : public AccessibleObject {
  public:
    // Takes over the caller's reference to Windows' object, which may be null.
    explicit ForwardingAccessible(IAccessible* standard) : standard_(standard) {}

    // IAccessible, each method as Windows' own object answers it.
#define KAVLO_FORWARDED(method, parameters, ...)            \
    HRESULT STDMETHODCALLTYPE method parameters override {  \
        return standard(&IAccessible::method, __VA_ARGS__); \
    }
    // clang-format off
    KAVLO_FORWARDED(get_accParent, (IDispatch** parent), parent)
    KAVLO_FORWARDED(get_accChildCount, (long* count), count)
    KAVLO_FORWARDED(get_accChild, (VARIANT child, IDispatch** object), child, object)
    KAVLO_FORWARDED(get_accName, (VARIANT child, BSTR* name), child, name)
    KAVLO_FORWARDED(get_accValue, (VARIANT child, BSTR* value), child, value)
    KAVLO_FORWARDED(get_accDescription, (VARIANT child, BSTR* description), child, description)
    KAVLO_FORWARDED(get_accRole, (VARIANT child, VARIANT* role), child, role)
    KAVLO_FORWARDED(get_accState, (VARIANT child, VARIANT* state), child, state)
    KAVLO_FORWARDED(get_accHelp, (VARIANT child, BSTR* help), child, help)
    KAVLO_FORWARDED(get_accHelpTopic, (BSTR* file, VARIANT child, long* topic), file, child, topic)
    KAVLO_FORWARDED(get_accKeyboardShortcut, (VARIANT child, BSTR* shortcut), child, shortcut)
    KAVLO_FORWARDED(get_accFocus, (VARIANT* focus), focus)
    KAVLO_FORWARDED(get_accSelection, (VARIANT* selection), selection)
    KAVLO_FORWARDED(get_accDefaultAction, (VARIANT child, BSTR* action), child, action)
    KAVLO_FORWARDED(accSelect, (long flags, VARIANT child), flags, child)
    KAVLO_FORWARDED(accLocation, (long* left, long* top, long* width, long* height, VARIANT child),
                    left, top, width, height, child)
    KAVLO_FORWARDED(accNavigate, (long direction, VARIANT start, VARIANT* end), direction, start, end)
    KAVLO_FORWARDED(accHitTest, (long x, long y, VARIANT* child), x, y, child)
    KAVLO_FORWARDED(accDoDefaultAction, (VARIANT child), child)
    // clang-format on
#undef KAVLO_FORWARDED

    // Names and values are the program's to give, not a screen reader's to set.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override {
        return E_NOTIMPL;
    }

  protected:
    // Gives back the one reference taken over in the constructor; it runs when
    // AccessibleObject::Release deletes the object.
    ~ForwardingAccessible() override {
        if (standard_ != nullptr) {
            standard_->Release();
        }
    }

    bool hasStandard() const {
        return standard_ != nullptr;
    }

    // Arguments are deduced by value, so out-pointers reach the wrapped object as they came and a
    // VARIANT is copied bitwise, with no change of ownership. Without a wrapped object nothing is
    // written through the out-pointers: get_accChildCount then returns DISP_E_MEMBERNOTFOUND and
    // leaves the caller's count as it was.
    template <typename Method, typename... Arguments>
    HRESULT standard(Method method, Arguments... arguments) {
        return standard_ != nullptr ? (standard_->*method)(arguments...) : DISP_E_MEMBERNOTFOUND;
    }

  private:
    // Set only by the constructor and owned until destruction; may be null, so calls go through
    // the standard template, which checks.
    IAccessible* standard_;
};

}  // namespace kavlo::win32
