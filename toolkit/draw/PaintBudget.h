#pragma once

#include <windows.h>

namespace SkinKit {

// How much one paint may cover with backgrounds and images: kOverdraw times the area it repaints.
// A skin that stacks hundreds of window-sized layers would otherwise keep every paint busy for a
// second or more; the layers past the budget are left out. Outside a paint nothing is refused.
class CPaintBudget {
public:
    static constexpr int kOverdraw = 16;

    // False once the paint has covered its budget: drawn (clipped to clip) is then left out.
    bool Spend(const RECT& drawn, const RECT& clip);
    // Whether the current or the last paint left anything out.
    bool RanOut() const { return ranOut_; }

private:
    friend class CPaintBudgetScope;
    static constexpr long long kUnlimited = -1;

    long long left_ = kUnlimited;
    bool ranOut_ = false;
};

// One paint of area, from construction to destruction.
class CPaintBudgetScope {
public:
    CPaintBudgetScope(CPaintBudget& budget, const RECT& area);
    ~CPaintBudgetScope();
    CPaintBudgetScope(const CPaintBudgetScope&) = delete;
    CPaintBudgetScope& operator=(const CPaintBudgetScope&) = delete;

private:
    CPaintBudget& budget_;
};

}  // namespace SkinKit
