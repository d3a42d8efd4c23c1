#include "toolkit/window/SkinError.h"

namespace SkinKit {

void CSkinErrorLog::Report(const TSkinError& error) {
    if (errors_.size() < kMaxKept) {
        errors_.push_back(error);
    }
    if (listener_ != nullptr) {
        listener_->OnSkinError(error);
    }
}

bool CSkinErrorLog::HasErrors() const {
    for (const TSkinError& error : errors_) {
        if (error.severity == TSkinError::Severity::Error) {
            return true;
        }
    }
    return false;
}

}  // namespace SkinKit
