// rand_s is declared only on request.
#define _CRT_RAND_S
#include "fetchwell/RetryBudget.h"

#include <windows.h>

#include <stdlib.h>
#include <winhttp.h>

#include "fetchwell/Fetchwell.h"

namespace Fetchwell {
namespace {

int64_t FileTimeSeconds(const FILETIME& time) {
    ULARGE_INTEGER value;
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    return static_cast<int64_t>(value.QuadPart / 10000000);
}

// HTTP dates begin with a day name and hold a time of day. Wine's WinHttpTimeToSystemTime takes any
// text and answers with the current time, so the shape is checked before it is asked.
bool LooksLikeHttpDate(const std::wstring& value) {
    if (value.size() < 20 || value.find(L':') == std::wstring::npos)
        return false;
    for (int i = 0; i < 3; ++i)
        if (!iswalpha(value[i]) || value[i] > 0x7F)
            return false;
    return true;
}

}  // namespace

CRetryBudget::CRetryBudget(uint32_t windowMs, TRandomFn random, TClockFn clock)
    : windowMs_(windowMs), random_(random), clock_(clock), windowStart_(clock()) {}

uint32_t CRetryBudget::BoundMs(int retry) {
    // The shift stops where the cap is reached, so it never runs past the width of the bound.
    uint32_t bound = kFirstResumeDelayMs;
    for (int n = 0; n < retry && bound < kMaxResumeDelayMs; ++n)
        bound *= 2;
    return bound < kMaxResumeDelayMs ? bound : kMaxResumeDelayMs;
}

void CRetryBudget::Progressed() {
    windowStart_ = clock_();
    retries_ = 0;
}

bool CRetryBudget::NextDelay(int64_t retryAfterMs, uint32_t& delayMs) {
    const uint64_t elapsed = clock_() - windowStart_;
    if (elapsed >= windowMs_)
        return false;
    if (retryAfterMs == kNoRetryAfter) {
        // Uniform over 0..bound inclusive; the modulo bias of a 32-bit draw is far below a millisecond.
        delayMs = random_() % (BoundMs(retries_) + 1);
    } else {
        if (retryAfterMs < 0 || static_cast<uint64_t>(retryAfterMs) > windowMs_ - elapsed)
            return false;
        delayMs = static_cast<uint32_t>(retryAfterMs);
    }
    ++retries_;
    return true;
}

int64_t CRetryBudget::ParseRetryAfterMs(const std::wstring& value, int64_t nowSeconds) {
    if (value.empty())
        return kNoRetryAfter;
    if (value.find_first_not_of(L"0123456789") == std::wstring::npos) {
        // Anything beyond a day is as good as never for a download that waits seconds.
        if (value.size() > 6)
            return INT64_MAX / 2;
        return _wtoi64(value.c_str()) * 1000;
    }
    SYSTEMTIME date;
    FILETIME dateTime;
    if (!LooksLikeHttpDate(value) || !WinHttpTimeToSystemTime(value.c_str(), &date) ||
        !SystemTimeToFileTime(&date, &dateTime))
        return kNoRetryAfter;
    const int64_t seconds = FileTimeSeconds(dateTime) - nowSeconds;
    return seconds > 0 ? seconds * 1000 : 0;
}

int64_t CRetryBudget::NowSeconds() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return FileTimeSeconds(now);
}

uint32_t CRetryBudget::SystemRandom() {
    unsigned int value = 0;
    if (rand_s(&value) == 0)
        return value;
    // Without the system generator, the clock still differs from one machine to the next.
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<uint32_t>(counter.QuadPart * 2654435761u) ^ GetCurrentProcessId();
}

uint64_t CRetryBudget::TickMs() {
    return GetTickCount64();
}

}  // namespace Fetchwell
