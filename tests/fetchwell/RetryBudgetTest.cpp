#include <windows.h>

#include <gtest/gtest.h>
#include <set>
#include <vector>

#include "fetchwell/Fetchwell.h"
#include "fetchwell/RetryBudget.h"

using Fetchwell::CRetryBudget;

namespace {

constexpr int64_t kNone = CRetryBudget::kNoRetryAfter;

uint32_t Highest() {
    return UINT32_MAX;
}

// A clock the test moves by hand.
uint64_t g_nowMs = 0;
uint64_t TestClock() {
    return g_nowMs;
}

constexpr uint32_t kWindowMs = 60000;

// Draws every delay until the budget gives up, letting each wait pass on the clock.
std::vector<uint32_t> DelaysUntilGivenUp(CRetryBudget& budget) {
    std::vector<uint32_t> delays;
    uint32_t delay = 0;
    while (budget.NextDelay(kNone, delay)) {
        delays.push_back(delay);
        g_nowMs += delay;
    }
    return delays;
}

TEST(RetryBudget, BoundsDoubleUpToTheCapAndRetriesLastTheWindow) {
    const std::vector<uint32_t> bounds = {CRetryBudget::BoundMs(0), CRetryBudget::BoundMs(1),
                                          CRetryBudget::BoundMs(2), CRetryBudget::BoundMs(3),
                                          CRetryBudget::BoundMs(4), CRetryBudget::BoundMs(60)};
    EXPECT_EQ(bounds, (std::vector<uint32_t>{500, 1000, 2000, 4000, 4000, 4000}));
    g_nowMs = 1000;
    CRetryBudget budget(kWindowMs, &Highest, &TestClock);
    const std::vector<uint32_t> delays = DelaysUntilGivenUp(budget);
    for (size_t i = 0; i < delays.size(); ++i)
        EXPECT_LE(delays[i], CRetryBudget::BoundMs(static_cast<int>(i)));
    // The last wait began inside the window and ends at most one wait after it.
    EXPECT_GE(g_nowMs - 1000, kWindowMs);
    EXPECT_LT(g_nowMs - 1000, kWindowMs + Fetchwell::kMaxResumeDelayMs);
    uint32_t delay = 0;
    EXPECT_FALSE(budget.NextDelay(kNone, delay));
}

// 4000 % (bound + 1) is 4000 once the bound is at its cap, and at most the first bound after a byte.
uint32_t Cap() {
    return Fetchwell::kMaxResumeDelayMs;
}

TEST(RetryBudget, ABytesArrivalStartsTheWindowAndTheBoundsAfresh) {
    g_nowMs = 0;
    CRetryBudget budget(kWindowMs, &Cap, &TestClock);
    uint32_t delay = 0;
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(budget.NextDelay(kNone, delay));
    EXPECT_EQ(delay, Fetchwell::kMaxResumeDelayMs);
    g_nowMs = kWindowMs - 1;
    budget.Progressed();
    ASSERT_TRUE(budget.NextDelay(kNone, delay));
    EXPECT_LE(delay, Fetchwell::kFirstResumeDelayMs);
    g_nowMs += kWindowMs - 1;
    EXPECT_TRUE(budget.NextDelay(kNone, delay));
    g_nowMs += 1;
    EXPECT_FALSE(budget.NextDelay(kNone, delay));
}

TEST(RetryBudget, SystemDrawsSpreadOverTheWholeBound) {
    // Many clients failing in the same second must not come back in the same second.
    std::set<uint32_t> firstDelays;
    for (int client = 0; client < 200; ++client) {
        CRetryBudget budget(kWindowMs);
        uint32_t delay = 0;
        ASSERT_TRUE(budget.NextDelay(kNone, delay));
        ASSERT_LE(delay, Fetchwell::kFirstResumeDelayMs);
        firstDelays.insert(delay);
    }
    EXPECT_GT(firstDelays.size(), 100u);
    EXPECT_LT(*firstDelays.begin(), Fetchwell::kFirstResumeDelayMs / 4);
    EXPECT_GT(*firstDelays.rbegin(), Fetchwell::kFirstResumeDelayMs * 3 / 4);
}

TEST(RetryBudget, RetryAfterIsObeyedWhileItFitsInWhatIsLeftOfTheWindow) {
    g_nowMs = 0;
    CRetryBudget budget(kWindowMs, &Highest, &TestClock);
    uint32_t delay = 0;
    ASSERT_TRUE(budget.NextDelay(50000, delay));
    EXPECT_EQ(delay, 50000u);
    g_nowMs += delay;
    EXPECT_FALSE(budget.NextDelay(10001, delay));
    ASSERT_TRUE(budget.NextDelay(10000, delay));
    EXPECT_EQ(delay, 10000u);
    // An ask beyond the whole window ends the retries at once.
    CRetryBudget fresh(kWindowMs, &Highest, &TestClock);
    EXPECT_FALSE(fresh.NextDelay(kWindowMs + 1, delay));
}

TEST(RetryBudget, RetryAfterValues) {
    SYSTEMTIME noon = {2026, 1, 4, 1, 12, 0, 0, 0};
    FILETIME noonTime;
    ASSERT_TRUE(SystemTimeToFileTime(&noon, &noonTime));
    ULARGE_INTEGER value;
    value.LowPart = noonTime.dwLowDateTime;
    value.HighPart = noonTime.dwHighDateTime;
    const int64_t now = static_cast<int64_t>(value.QuadPart / 10000000);
    const struct {
        const wchar_t* text;
        int64_t ms;
    } cases[] = {
        {L"0", 0},
        {L"2", 2000},
        {L"120", 120000},
        {L"Thu, 01 Jan 2026 12:00:30 GMT", 30000},
        {L"Thu, 01 Jan 2026 11:00:00 GMT", 0},
        {L"", kNone},
        {L"-5", kNone},
        {L"2.5", kNone},
        {L"soon", kNone},
        {L"Thursday soon", kNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CRetryBudget::ParseRetryAfterMs(c.text, now), c.ms) << c.text;
    // Beyond any window the library accepts (a day).
    EXPECT_GT(CRetryBudget::ParseRetryAfterMs(L"99999999999", now), int64_t{24} * 3600 * 1000);
}

}  // namespace
