/*
 * Answers screen readers' questions about a page: about the page itself mainly through the
 * description Windows supplies, about its shapes from the page's own data. Shapes have no
 * accessible objects of their own; a client names one by a child id on this single object, and
 * shapeOf() turns the id into a Shape or null. What is said of a shape is read at the time of the
 * call, so there is no copy to keep in step. accessibleClient() builds the object for a window's
 * request and passes it to handOver().
 */
#include "window/win32/page_accessible.hpp"

#include <oleacc.h>

#include "window/win32/accessibility_libraries.hpp"
#include "window/win32/forwarding_accessible.hpp"
#include "window/win32/page_window.hpp"
#include "window/win32/text.hpp"

namespace kavlo::win32 {
namespace {

// CHILDID_SELF is 0, so the ids of shapes must start at 1 to stay distinct from the page itself.
bool isSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The page as Windows describes it, and its keys or dots as children of the program's own.
class PageAccessible final : public ForwardingAccessible {
  public:
    PageAccessible(const PageWindow& page, IAccessible* standard)
        : ForwardingAccessible(standard), page_(page) {}

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        *count = page_.childCount();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        *object = nullptr;
        // S_FALSE with a null object says that the child exists but has no object of its own, so
        // the client goes on asking this one with the child's id.
        return shapeOf(child) != nullptr ? S_FALSE : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (isSelf(child)) {
            if (!hasStandard()) {
                *name = bstr(textOf(windowText(page_.window())));
                return S_OK;
            }
            return standard(&IAccessible::get_accName, child, name);
        }
        const Shape* shape = shapeOf(child);
        if (shape == nullptr) {
            return E_INVALIDARG;
        }
        *name = bstr(shape->name());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        if (isSelf(child)) {
            return standard(&IAccessible::get_accValue, child, value);
        }
        *value = nullptr;
        return shapeOf(child) != nullptr ? S_FALSE : E_INVALIDARG;
    }
    // A shape's look is told as its description, so its name stays the same when the fill changes.
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (isSelf(child)) {
            return standard(&IAccessible::get_accDescription, child, description);
        }
        const Shape* shape = shapeOf(child);
        if (shape == nullptr) {
            return E_INVALIDARG;
        }
        *description = bstr(shape->state());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (isSelf(child)) {
            if (!hasStandard()) {
                role->vt = VT_I4;
                role->lVal = ROLE_SYSTEM_PANE;
                return S_OK;
            }
            return standard(&IAccessible::get_accRole, child, role);
        }
        if (shapeOf(child) == nullptr) {
            return E_INVALIDARG;
        }
        role->vt = VT_I4;
        role->lVal = ROLE_SYSTEM_GRAPHIC;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (isSelf(child)) {
            if (!hasStandard()) {
                state->vt = VT_I4;
                state->lVal = IsWindowVisible(page_.window()) ? 0 : STATE_SYSTEM_INVISIBLE;
                return S_OK;
            }
            return standard(&IAccessible::get_accState, child, state);
        }
        const Shape* shape = shapeOf(child);
        if (shape == nullptr) {
            return E_INVALIDARG;
        }
        state->vt = VT_I4;
        // Either of two causes makes a shape invisible: not being drawn, or lying on a page that
        // is not showing. With READONLY as 0x40 and INVISIBLE as 0x8000, a drawn shape on a hidden
        // page gives 0x8040, and so does an undrawn one on a visible page.
        state->lVal = STATE_SYSTEM_READONLY | (shape->drawn ? 0 : STATE_SYSTEM_INVISIBLE);
        if (!IsWindowVisible(page_.window())) {
            state->lVal |= STATE_SYSTEM_INVISIBLE;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return isSelf(child) ? standard(&IAccessible::get_accHelp, child, help) : noText(help);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return isSelf(child) ? standard(&IAccessible::get_accKeyboardShortcut, child, shortcut)
                             : noText(shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return isSelf(child) ? standard(&IAccessible::get_accDefaultAction, child, action)
                             : noText(action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return isSelf(child) ? standard(&IAccessible::accSelect, flags, child) : E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        // GetWindowRect already gives the screen coordinates that this call must return, so no
        // conversion follows.
        if (isSelf(child) && !hasStandard()) {
            RECT place;
            GetWindowRect(page_.window(), &place);
            *left = place.left;
            *top = place.top;
            *width = place.right - place.left;
            *height = place.bottom - place.top;
            return S_OK;
        }
        if (isSelf(child)) {
            return standard(&IAccessible::accLocation, left, top, width, height, child);
        }
        const Shape* shape = shapeOf(child);
        if (shape == nullptr) {
            return E_INVALIDARG;
        }
        // Only the corner is converted, since the move to screen coordinates leaves the size
        // alone. For a box of 10, 20, 30, 100 and a client area that starts at 400, 300 on screen,
        // the answer is left 410, top 320, width 20, height 80.
        const RECT box = page_.boxOf(shape->box);
        POINT corner{box.left, box.top};
        ClientToScreen(page_.window(), &corner);
        *left = corner.x;
        *top = corner.y;
        *width = box.right - box.left;
        *height = box.bottom - box.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return isSelf(start) ? standard(&IAccessible::accNavigate, direction, start, end)
                             : E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
        POINT point{x, y};
        ScreenToClient(page_.window(), &point);
        if (const Shape* shape = page_.shapeAt(point)) {
            child->vt = VT_I4;
            child->lVal = shape->readingPlace() + 1;
            return S_OK;
        }
        // A miss is passed on with the original x and y, because the standard object also expects
        // screen coordinates.
        return standard(&IAccessible::accHitTest, x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return isSelf(child) ? standard(&IAccessible::accDoDefaultAction, child) : E_NOTIMPL;
    }

  private:
    // An id of another variant type, like one the page does not know, yields null, which the
    // callers that need a shape turn into E_INVALIDARG.
    const Shape* shapeOf(const VARIANT& child) const {
        return child.vt == VT_I4 ? page_.child(child.lVal) : nullptr;
    }
    // For properties that shapes do not have: S_FALSE with a null text means there is none, not
    // that the call failed.
    static HRESULT noText(BSTR* text) {
        *text = nullptr;
        return S_FALSE;
    }

    // Borrowed, not owned: the page must outlive the calls made on this object.
    const PageWindow& page_;
};

}  // namespace

// Gives null when the accessibility libraries are not loaded, and accessibleClient() hands that
// null on as it is.
IAccessible* newPageAccessible(const PageWindow& page) {
    const AccessibilityLibraries& libraries = AccessibilityLibraries::get();
    if (!libraries.loaded) {
        return nullptr;
    }
    IAccessible* standard = nullptr;
    if (FAILED(libraries.createStandard(page.window(), OBJID_CLIENT, IID_IAccessible,
                                        reinterpret_cast<void**>(&standard)))) {
        // The object is made even without Windows' description; the page's name, role, state and
        // location then come from the fallbacks above.
        standard = nullptr;
    }
    return new PageAccessible(page, standard);
}

LRESULT accessibleClient(const PageWindow& page, WPARAM wParam) {
    return handOver(newPageAccessible(page), wParam);
}

}  // namespace kavlo::win32
