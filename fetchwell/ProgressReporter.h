#pragma once

#include <stdint.h>

#include "fetchwell/Fetchwell.h"

namespace Fetchwell {

// Hands the caller a percentage only when it changes.
class CProgressReporter {
public:
    CProgressReporter(TDownloadProgressFn fn, void* context) : fn_(fn), context_(context) {}

    // Progress while bytes arrive: never 100 before the file is complete. With an unknown total
    // the honest figure is 0. False when the caller asked to abort.
    bool ReportBytes(uint64_t received, uint64_t total) {
        if (total == 0)
            return Report(0);
        const uint64_t percent = received >= total ? 99 : received * 100 / total;
        return Report(static_cast<int32_t>(percent));
    }
    bool ReportComplete() { return Report(100); }

private:
    bool Report(int32_t percent) {
        if (percent == last_)
            return true;
        last_ = percent;
        return !fn_ || fn_(context_, percent);
    }

    TDownloadProgressFn fn_;
    void* context_;
    int32_t last_ = -1;
};

}  // namespace Fetchwell
