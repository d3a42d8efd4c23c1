#include <windows.h>

#include <gtest/gtest.h>

#include "toolkit/window/SkinError.h"

namespace {

using SkinKit::CSkinErrorLog;
using SkinKit::TSkinError;

struct CCountingListener : SkinKit::ISkinErrorListenerUI {
    int heard = 0;
    void OnSkinError(const TSkinError&) override { ++heard; }
};

TSkinError Finding(TSkinError::Severity severity) {
    TSkinError error;
    error.severity = severity;
    error.file = L"a.xml";
    error.line = 3;
    error.column = 7;
    error.text = L"unknown tag";
    return error;
}

TEST(SkinErrorLog, KeepsABoundedNumberAndTellsTheListenerOfEvery) {
    CSkinErrorLog log;
    CCountingListener listener;
    log.SetListener(&listener);
    for (size_t i = 0; i < CSkinErrorLog::kMaxKept + 5; ++i) {
        log.Report(Finding(TSkinError::Severity::Warning));
    }
    EXPECT_EQ(CSkinErrorLog::kMaxKept, log.Errors().size());
    EXPECT_EQ(static_cast<int>(CSkinErrorLog::kMaxKept + 5), listener.heard);
    EXPECT_FALSE(log.HasErrors());
    log.Clear();
    log.Report(Finding(TSkinError::Severity::Error));
    ASSERT_EQ(1u, log.Errors().size());
    EXPECT_TRUE(log.HasErrors());
    EXPECT_EQ(3, log.Errors()[0].line);
}

}  // namespace
