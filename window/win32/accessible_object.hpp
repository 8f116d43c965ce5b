/*
 * Carries the IUnknown and IDispatch part of an IAccessible implementation, leaving the
 * IAccessible methods to derived classes. The creator starts with the one reference;
 * QueryInterface adds another for each pointer it gives out, and the Release that takes the count
 * to zero deletes the object.
 */
#pragma once

#include <windows.h>

#include <oleacc.h>

namespace kavlo::win32 {

// What every accessible object of the program has alike: counted references, and no late
// binding, as screen readers use the interface's methods directly. It goes when the last
// reference does.
class AccessibleObject : public IAccessible {
  public:
    AccessibleObject() = default;
    AccessibleObject(const AccessibleObject&) = delete;
    AccessibleObject& operator=(const AccessibleObject&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all
        // three ids.
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) ||
            IsEqualIID(id, IID_IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        // Kept in a local because references_ no longer exists once delete has run.
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

  protected:
    // Protected, so outside holders end their use through Release; virtual, so that delete this
    // also runs the derived destructor.
    virtual ~AccessibleObject() = default;

  private:
    LONG references_ = 1;
};

}  // namespace kavlo::win32
