#pragma once

#include <windows.h>

#include <unknwn.h>

#include <utility>

namespace SkinKit {

// Holds one reference to a COM object and gives it back when it goes: nobody calls Release by
// hand. Copies take a reference of their own.
template <typename T>
class CComRef {
public:
    CComRef() = default;
    // Takes a reference of its own to object.
    explicit CComRef(T* object) : object_(object) {
        if (object_)
            object_->AddRef();
    }
    ~CComRef() { Reset(); }
    // Takes over a reference someone else took for us.
    static CComRef Adopt(T* object) {
        CComRef held;
        held.object_ = object;
        return held;
    }
    CComRef(const CComRef& other) : CComRef(other.object_) {}
    CComRef(CComRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    CComRef& operator=(CComRef other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    T* Get() const { return object_; }
    T* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

    void Reset() {
        if (object_)
            std::exchange(object_, nullptr)->Release();
    }
    // The slot a creating call fills, given back empty; the reference it stores becomes ours.
    T** Out() {
        Reset();
        return &object_;
    }
    // The same slot as QueryInterface and class factories take it.
    void** OutVoid() { return reinterpret_cast<void**>(Out()); }
    // Hands our reference to a caller that will give it back itself.
    T* Detach() { return std::exchange(object_, nullptr); }

    // This object's interface iid, held in target; the result of QueryInterface, and target
    // empty on failure. Objects that claim success without an interface count as failures.
    template <typename U>
    HRESULT Query(REFIID iid, CComRef<U>& target) const {
        if (!object_) {
            target.Reset();
            return E_POINTER;
        }
        const HRESULT result = object_->QueryInterface(iid, target.OutVoid());
        if (FAILED(result)) {
            target.Reset();
            return result;
        }
        return target ? result : E_NOINTERFACE;
    }

private:
    T* object_ = nullptr;
};

}  // namespace SkinKit
