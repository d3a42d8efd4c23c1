#include "toolkit/ground/Delegate.h"

namespace SkinKit {

CDelegateList::~CDelegateList() {
    for (int i = 0; i < items_.Count(); ++i)
        delete static_cast<CDelegateBase*>(items_[i]);
}

void CDelegateList::Add(const CDelegateBase& delegate) {
    for (int i = 0; i < items_.Count(); ++i) {
        const auto* present = static_cast<const CDelegateBase*>(items_[i]);
        if (present && present->SameTarget(delegate))
            return;
    }
    items_.Add(delegate.Clone());
}

bool CDelegateList::Fire(void* parameter) {
    // The count is read again on every pass: a delegate may add others while the list fires.
    for (int i = 0; i < items_.Count(); ++i) {
        auto* delegate = static_cast<CDelegateBase*>(items_[i]);
        if (delegate && !delegate->Call(parameter))
            return false;
    }
    return true;
}

}  // namespace SkinKit
