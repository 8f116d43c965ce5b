/*
 * Answers a screen reader's questions about one shape of a page. The factory at the end lets an
 * object be made only for a child id that the page knows; the object then keeps the page, that id
 * and a counted reference to its parent. Answers about the shape's look and place are read from
 * the page at the time of the call, so they follow the display state without being told of
 * changes. Small helpers shared by the methods fill in the results and refuse a child other than
 * CHILDID_SELF.
 */
#include "window/win32/shape_accessible.hpp"

#include "window/win32/accessibility_libraries.hpp"
#include "window/win32/accessible_object.hpp"
#include "window/win32/page_window.hpp"

namespace kavlo::win32 {
namespace {

class ShapeAccessible final : public AccessibleObject {
  public:
    ShapeAccessible(const PageWindow& page, long childId, IAccessible* parent)
        : page_(page), childId_(childId), parent_(parent) {
        // Held until the destructor, so the parent stays alive while a client still has this
        // shape, even if it has released the page's object.
        parent_->AddRef();
    }

    // IAccessible: the shape answers for itself alone, as CHILDID_SELF.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        // COM's rule for a returned interface: the caller gets a reference of its own and releases
        // it.
        parent_->AddRef();
        *parent = parent_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT, IDispatch** object) override {
        *object = nullptr;
        return E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT self, BSTR* name) override {
        return text(self, name, shape().name());
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT self, BSTR* value) override {
        return noText(self, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT self, BSTR* description) override {
        return text(self, description, shape().state());
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT self, VARIANT* role) override {
        return number(self, role, ROLE_SYSTEM_GRAPHIC);
    }
    // Invisible while it is not drawn, or while its page is behind the other.
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT self, VARIANT* state) override {
        // Both must hold: a drawn shape on a hidden page gives 0x40 | 0x8000 = 0x8040, read-only
        // and invisible, and a shown one just 0x40.
        const bool shown = shape().drawn && IsWindowVisible(page_.window());
        return number(self, state, STATE_SYSTEM_READONLY | (shown ? 0 : STATE_SYSTEM_INVISIBLE));
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT self, BSTR* help) override {
        return noText(self, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
        *file = nullptr;
        *topic = 0;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT self, BSTR* shortcut) override {
        return noText(self, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return nothing(focus); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return nothing(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT self, BSTR* action) override {
        return noText(self, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return E_NOTIMPL; }
    // Its box on the screen.
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT self) override {
        if (!isSelf(self)) {
            return E_INVALIDARG;
        }
        // The box is in the page window's pixels, so only its corner needs moving to the screen.
        // With the page's client area at x = 200, a box from 10 to 30 gives left 210 and width 20.
        const RECT box = page_.boxOf(shape().box);
        POINT corner{box.left, box.top};
        ClientToScreen(page_.window(), &corner);
        *left = corner.x;
        *top = corner.y;
        *width = box.right - box.left;
        *height = box.bottom - box.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT* end) override {
        end->vt = VT_EMPTY;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
        POINT point{x, y};
        ScreenToClient(page_.window(), &point);
        // Compares addresses, not looks: where another shape lies on top at this point, this one
        // answers with nothing.
        if (page_.shapeAt(point) != &shape()) {
            return nothing(child);
        }
        child->vt = VT_I4;
        child->lVal = CHILDID_SELF;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return E_NOTIMPL; }
    // Names and values are the program's to give, not a screen reader's to set.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

  private:
    ~ShapeAccessible() override { parent_->Release(); }

    // Dereferenced without a test, which relies on newShapeAccessible having refused ids without a
    // shape and on the page keeping its shape for that id.
    const Shape& shape() const { return *page_.child(childId_); }

    static bool isSelf(const VARIANT& child) {
        return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
    }
    // The result is cleared before the check, so a refused call leaves null rather than an unset
    // pointer.
    static HRESULT text(const VARIANT& self, BSTR* out, const std::u16string& text) {
        *out = nullptr;
        if (!isSelf(self)) {
            return E_INVALIDARG;
        }
        *out = bstr(text);
        return S_OK;
    }
    // S_FALSE with a null string means the shape has no such text; E_INVALIDARG means the question
    // named another child.
    static HRESULT noText(const VARIANT& self, BSTR* out) {
        *out = nullptr;
        return isSelf(self) ? S_FALSE : E_INVALIDARG;
    }
    static HRESULT number(const VARIANT& self, VARIANT* out, long value) {
        if (!isSelf(self)) {
            return E_INVALIDARG;
        }
        out->vt = VT_I4;
        out->lVal = value;
        return S_OK;
    }
    static HRESULT nothing(VARIANT* out) {
        out->vt = VT_EMPTY;
        return S_FALSE;
    }

    // Not counted, unlike the parent: the page window must outlive this object.
    const PageWindow& page_;
    long childId_;
    IAccessible* parent_;
};

}  // namespace

// Null for an unknown id, which PageAccessible::get_accChild turns into E_INVALIDARG.
IAccessible* newShapeAccessible(const PageWindow& page, long childId, IAccessible* parent) {
    return page.child(childId) != nullptr ? new ShapeAccessible(page, childId, parent) : nullptr;
}

}  // namespace kavlo::win32
