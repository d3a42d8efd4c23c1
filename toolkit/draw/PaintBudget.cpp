/*
 * Charges the clipped area of each draw to an allowance that a scope sets when a paint starts and
 * lifts when it ends; a 100 by 50 paint starts with 80000 pixels.
 */
#include "toolkit/draw/PaintBudget.h"

namespace SkinKit {

namespace {

long long AreaOf(const RECT& rect) {
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return 0;
    return static_cast<long long>(rect.right - rect.left) * (rect.bottom - rect.top);
}

}  // namespace

bool CPaintBudget::Spend(const RECT& drawn, const RECT& clip) {
    if (left_ == kUnlimited)
        return true;
    RECT covered = {};
    if (!IntersectRect(&covered, &drawn, &clip))
        return true;
    const long long area = AreaOf(covered);
    if (area > left_) {
        // Zeroing the rest makes later visible draws fail too, even small ones that would have
        // fitted.
        left_ = 0;
        ranOut_ = true;
        return false;
    }
    left_ -= area;
    return true;
}

CPaintBudgetScope::CPaintBudgetScope(CPaintBudget& budget, const RECT& area) : budget_(budget) {
    budget_.left_ = AreaOf(area) * CPaintBudget::kOverdraw;
    budget_.ranOut_ = false;
}

CPaintBudgetScope::~CPaintBudgetScope() {
    budget_.left_ = CPaintBudget::kUnlimited;
}

}  // namespace SkinKit
