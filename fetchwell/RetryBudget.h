#pragma once

#include <stdint.h>

#include <string>

namespace Fetchwell {

// How long a transfer waits before each of its retries, and when it gives up.
//
// A release makes millions of machines download at once, so a failure at a CDN edge hits them all
// in the same second. Fixed delays would bring them back in synchronised waves; each wait is
// therefore drawn at random between 0 and a bound that doubles with every retry up to a cap (full
// jitter). A server that restarts is gone for seconds, so the retries go on until the stall window
// has passed without a new byte; a byte that arrives starts the window and the bounds afresh.
// A server that says when to come back (Retry-After) is obeyed instead of the draw, but only while
// that fits in what is left of the window: coming back earlier than asked would only add to the
// overload, so an ask beyond the window ends the retries.
class CRetryBudget {
public:
    // Returns a number uniformly distributed over 0..UINT32_MAX.
    typedef uint32_t (*TRandomFn)();
    // Milliseconds from any fixed start.
    typedef uint64_t (*TClockFn)();
    // No Retry-After, or one that could not be read: the random draw applies.
    static constexpr int64_t kNoRetryAfter = -1;

    explicit CRetryBudget(uint32_t windowMs, TRandomFn random = &SystemRandom, TClockFn clock = &TickMs);

    // Bytes arrived: the window begins again now, and so do the bounds.
    void Progressed();
    // The wait before the next retry, in milliseconds; false once the window has passed since the
    // last byte (or the start), or when the server's retryAfterMs does not fit in what is left of it.
    bool NextDelay(int64_t retryAfterMs, uint32_t& delayMs);

    // The bound of the draw before retry n (from 0) since the last byte.
    static uint32_t BoundMs(int retry);
    // A Retry-After value, delta-seconds or an HTTP date, as milliseconds from now (a date in the
    // past gives 0); kNoRetryAfter when it is neither. nowSeconds is the current time in seconds
    // since 1601 (FILETIME seconds).
    static int64_t ParseRetryAfterMs(const std::wstring& value, int64_t nowSeconds);
    static int64_t NowSeconds();

    // A system-seeded generator, different on every machine and every run.
    static uint32_t SystemRandom();
    static uint64_t TickMs();

private:
    uint32_t windowMs_;
    TRandomFn random_;
    TClockFn clock_;
    uint64_t windowStart_;
    int retries_ = 0;
};

}  // namespace Fetchwell
