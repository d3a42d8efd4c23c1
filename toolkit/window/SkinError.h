#pragma once

#include <vector>

#include "toolkit/ground/UIString.h"

namespace SkinKit {

// One finding about a skin: where it is and what is wrong with it. file is the document or image
// as the skin named it (empty when the finding has no document, such as an image a program asked
// for); line and column count from 1, and are 0 when the place is not known.
struct TSkinError {
    enum class Severity { Error, Warning };
    Severity severity = Severity::Error;
    CUIString file;
    int line = 0;
    int column = 0;
    CUIString text;
};

// An application object told of each finding as it is reported, on the window's thread.
class ISkinErrorListenerUI {
public:
    virtual ~ISkinErrorListenerUI() = default;
    virtual void OnSkinError(const TSkinError& error) = 0;
};

// The findings of one window: the builder's reasons for a failed build, resources that did not
// resolve, and what a restricted window refused. A hostile skin can cause endless findings, so
// only the first kMaxKept are kept; the listener still hears every one.
class CSkinErrorLog {
public:
    static constexpr size_t kMaxKept = 1000;

    void Report(const TSkinError& error);
    const std::vector<TSkinError>& Errors() const { return errors_; }
    // True when any kept finding is an error rather than a warning.
    bool HasErrors() const;
    void Clear() { errors_.clear(); }
    // Null stops the telling. The listener must outlive the log or be removed first.
    void SetListener(ISkinErrorListenerUI* listener) { listener_ = listener; }

private:
    std::vector<TSkinError> errors_;
    ISkinErrorListenerUI* listener_ = nullptr;
};

}  // namespace SkinKit
