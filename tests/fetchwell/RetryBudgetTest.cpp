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
uint32_t Lowest() {
    return 0;
}

std::vector<uint32_t> AllDelays(CRetryBudget& budget) {
    std::vector<uint32_t> delays;
    uint32_t delay = 0;
    while (budget.NextDelay(kNone, delay))
        delays.push_back(delay);
    return delays;
}

TEST(RetryBudget, DrawsStayWithinABoundThatDoublesAndEndAfterTheLastRetry) {
    // UINT32_MAX % (bound + 1) is the bound itself for every power-of-two-times-500 bound here.
    CRetryBudget highest(&Highest);
    const std::vector<uint32_t> bounds = AllDelays(highest);
    ASSERT_EQ(bounds.size(), static_cast<size_t>(Fetchwell::kMaxResumes));
    for (size_t i = 0; i < bounds.size(); ++i)
        EXPECT_LE(bounds[i], Fetchwell::kFirstResumeDelayMs << i);
    CRetryBudget lowest(&Lowest);
    EXPECT_EQ(AllDelays(lowest), std::vector<uint32_t>(Fetchwell::kMaxResumes, 0));
}

TEST(RetryBudget, SystemDrawsSpreadOverTheWholeBound) {
    // Many clients failing in the same second must not come back in the same second.
    std::set<uint32_t> firstDelays;
    for (int client = 0; client < 200; ++client) {
        CRetryBudget budget;
        uint32_t delay = 0;
        ASSERT_TRUE(budget.NextDelay(kNone, delay));
        ASSERT_LE(delay, Fetchwell::kFirstResumeDelayMs);
        firstDelays.insert(delay);
    }
    EXPECT_GT(firstDelays.size(), 100u);
    EXPECT_LT(*firstDelays.begin(), Fetchwell::kFirstResumeDelayMs / 4);
    EXPECT_GT(*firstDelays.rbegin(), Fetchwell::kFirstResumeDelayMs * 3 / 4);
}

TEST(RetryBudget, RetryAfterIsObeyedWhileItFitsInWhatIsLeft) {
    const uint32_t total = CRetryBudget::TotalBudgetMs();
    CRetryBudget budget(&Highest);
    uint32_t delay = 0;
    ASSERT_TRUE(budget.NextDelay(total - 1000, delay));
    EXPECT_EQ(delay, total - 1000);
    EXPECT_FALSE(budget.NextDelay(1001, delay));
    ASSERT_TRUE(budget.NextDelay(1000, delay));
    EXPECT_EQ(delay, 1000u);
    // An ask beyond the whole budget ends the retries at once.
    CRetryBudget fresh(&Highest);
    EXPECT_FALSE(fresh.NextDelay(total + 1, delay));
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
    EXPECT_GT(CRetryBudget::ParseRetryAfterMs(L"99999999999", now), int64_t{CRetryBudget::TotalBudgetMs()});
}

}  // namespace
