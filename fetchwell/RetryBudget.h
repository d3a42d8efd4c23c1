#pragma once

#include <stdint.h>

#include <string>

namespace Fetchwell {

// How long a transfer waits before each of its retries, and when it gives up.
//
// A release makes millions of machines download at once, so a failure at a CDN edge hits them all
// in the same second. Fixed delays would bring them back in synchronised waves; each wait is
// therefore drawn at random between 0 and a bound that doubles with every retry (full jitter).
// A server that says when to come back (Retry-After) is obeyed instead of the draw, but only while
// that fits in what is left of the budget: the sum of all the bounds. Coming back earlier than
// asked would only add to the overload, so an ask beyond the budget ends the retries.
class CRetryBudget {
public:
    // Returns a number uniformly distributed over 0..UINT32_MAX.
    typedef uint32_t (*TRandomFn)();
    // No Retry-After, or one that could not be read: the random draw applies.
    static constexpr int64_t kNoRetryAfter = -1;

    explicit CRetryBudget(TRandomFn random = &SystemRandom);

    // The wait before the next retry, in milliseconds; false once the retries are used up or the
    // server's retryAfterMs does not fit in the rest of the budget.
    bool NextDelay(int64_t retryAfterMs, uint32_t& delayMs);

    // The largest wait the retries can add up to.
    static uint32_t TotalBudgetMs();
    // A Retry-After value, delta-seconds or an HTTP date, as milliseconds from now (a date in the
    // past gives 0); kNoRetryAfter when it is neither. nowSeconds is the current time in seconds
    // since 1601 (FILETIME seconds).
    static int64_t ParseRetryAfterMs(const std::wstring& value, int64_t nowSeconds);
    static int64_t NowSeconds();

    // A system-seeded generator, different on every machine and every run.
    static uint32_t SystemRandom();

private:
    TRandomFn random_;
    int retries_ = 0;
    uint32_t spentMs_ = 0;
};

}  // namespace Fetchwell
