#include "window/win32/page_accessible.hpp"

#include <oleacc.h>

#include "window/win32/accessibility_libraries.hpp"
#include "window/win32/forwarding_accessible.hpp"
#include "window/win32/page_window.hpp"
#include "window/win32/shape_accessible.hpp"
#include "window/win32/text.hpp"

namespace kavlo::win32 {
namespace {

// CHILDID_SELF is 0, so the ids of shapes must start at 1 to stay distinct from the page itself.
bool isSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The page as Windows describes it, with its keys or dots as children, each an object of its
// own (shape_accessible.hpp). Where Windows gives no object for the page's window, the page
// answers for itself what a screen reader needs: its name, role, state and place.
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
        *object = child.vt == VT_I4 ? newShapeAccessible(page_, child.lVal, this) : nullptr;
        return *object != nullptr ? S_OK : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT self, BSTR* name) override {
        if (!ownAnswer(self)) {
            return standard(&IAccessible::get_accName, self, name);
        }
        *name = bstr(textOf(windowText(page_.window())));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT self, VARIANT* role) override {
        if (!ownAnswer(self)) {
            return standard(&IAccessible::get_accRole, self, role);
        }
        role->vt = VT_I4;
        role->lVal = ROLE_SYSTEM_PANE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT self, VARIANT* state) override {
        if (!ownAnswer(self)) {
            return standard(&IAccessible::get_accState, self, state);
        }
        state->vt = VT_I4;
        state->lVal = IsWindowVisible(page_.window()) ? 0 : STATE_SYSTEM_INVISIBLE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT self) override {
        if (!ownAnswer(self)) {
            return standard(&IAccessible::accLocation, left, top, width, height, self);
        }
        RECT place;
        GetWindowRect(page_.window(), &place);
        *left = place.left;
        *top = place.top;
        *width = place.right - place.left;
        *height = place.bottom - place.top;
        return S_OK;
    }
    // The topmost shape drawn at the point, as its own object.
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
        POINT point{x, y};
        ScreenToClient(page_.window(), &point);
        if (const Shape* shape = page_.shapeAt(point)) {
            child->vt = VT_DISPATCH;
            child->pdispVal = newShapeAccessible(page_, shape->readingPlace() + 1, this);
            return S_OK;
        }
        return standard(&IAccessible::accHitTest, x, y, child);
    }

  private:
    // What the page answers itself, where Windows gives no object of its own.
    bool ownAnswer(const VARIANT& self) const { return !hasStandard() && isSelf(self); }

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
