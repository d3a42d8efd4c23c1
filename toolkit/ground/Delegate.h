#pragma once

#include <string.h>

#include "toolkit/ground/UIPtrArray.h"

namespace SkinKit {

// A callable target: an object and a function, compared by both.
class CDelegateBase {
public:
    CDelegateBase(void* object, void* function) : object_(object), function_(function) {}
    virtual ~CDelegateBase() = default;
    virtual CDelegateBase* Clone() const = 0;
    virtual bool Call(void* parameter) = 0;

    bool SameTarget(const CDelegateBase& other) const {
        return object_ == other.object_ && function_ == other.function_;
    }
    bool operator()(void* parameter) { return Call(parameter); }

protected:
    void* Object() const { return object_; }

private:
    void* object_;
    void* function_;
};

// Binds an object and one of its member functions `bool Method(void*)`.
template <class TOwner>
class CDelegate : public CDelegateBase {
public:
    using Method = bool (TOwner::*)(void*);

    CDelegate(TOwner* object, Method method)
        : CDelegateBase(object, MethodIdentity(method)), method_(method) {}
    CDelegateBase* Clone() const override { return new CDelegate(*this); }
    bool Call(void* parameter) override { return (static_cast<TOwner*>(Object())->*method_)(parameter); }

private:
    // A member pointer is wider than void*; its first word (the code address, or the vtable slot of
    // a virtual) tells the member functions of one class apart.
    static void* MethodIdentity(Method method) {
        void* identity = nullptr;
        memcpy(&identity, &method, sizeof(identity));
        return identity;
    }

    Method method_;
};

template <class TOwner>
CDelegate<TOwner> MakeDelegate(TOwner* object, bool (TOwner::*method)(void*)) {
    return CDelegate<TOwner>(object, method);
}

// Owns copies of the delegates added to it; fires them in order until one returns false.
class CDelegateList {
public:
    CDelegateList() = default;
    ~CDelegateList();
    CDelegateList(const CDelegateList&) = delete;
    CDelegateList& operator=(const CDelegateList&) = delete;

    void Add(const CDelegateBase& delegate);
    CDelegateList& operator+=(const CDelegateBase& delegate) {
        Add(delegate);
        return *this;
    }
    bool Fire(void* parameter);
    bool HasAny() const { return items_.Count() > 0; }
    int Count() const { return items_.Count(); }

private:
    CUIPtrArray items_;
};

}  // namespace SkinKit
