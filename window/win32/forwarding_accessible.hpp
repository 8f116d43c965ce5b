/*
 * Relays IAccessible calls to a wrapped standard object, so that a derived class overrides only
 * the answers it changes. Each relaying method passes its own member pointer and arguments to the
 * standard template, which makes the call on standard_ or, when that is null, returns
 * DISP_E_MEMBERNOTFOUND. The two setters are refused here and do not reach the wrapped object.
 * Reference counting comes from AccessibleObject, whose last Release also ends the hold on the
 * wrapped object.
 */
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

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard(&IAccessible::get_accParent, parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        return standard(&IAccessible::get_accChildCount, count);
    }
    // A child object comes straight from the wrapped object, so a derived class's overrides do not
    // apply to it.
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard(&IAccessible::get_accChild, child, object);
    }
    // The child id is passed on unchanged, so an override can call this version for children it
    // has no answer for.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return standard(&IAccessible::get_accName, child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard(&IAccessible::get_accValue, child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return standard(&IAccessible::get_accDescription, child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return standard(&IAccessible::get_accRole, child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard(&IAccessible::get_accState, child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard(&IAccessible::get_accHelp, child, help);
    }
    // The file comes before the child here, unlike in the other getters; the arguments must keep
    // the interface's order.
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return standard(&IAccessible::get_accHelpTopic, file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard(&IAccessible::get_accKeyboardShortcut, child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        return standard(&IAccessible::get_accFocus, focus);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return standard(&IAccessible::get_accSelection, selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard(&IAccessible::get_accDefaultAction, child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return standard(&IAccessible::accSelect, flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return standard(&IAccessible::accLocation, left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return standard(&IAccessible::accNavigate, direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
        return standard(&IAccessible::accHitTest, x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard(&IAccessible::accDoDefaultAction, child);
    }
    // Names and values are the program's to give, not a screen reader's to set.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

  protected:
    // Gives back the one reference taken over in the constructor; it runs when
    // AccessibleObject::Release deletes the object.
    ~ForwardingAccessible() override {
        if (standard_ != nullptr) {
            standard_->Release();
        }
    }

    // Lets a derived class tell a missing object from one that answered with a failure.
    bool hasStandard() const { return standard_ != nullptr; }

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
