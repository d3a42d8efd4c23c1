// The test programs' entry point. Under ctest they run brief, printing only what fails, so that a
// failure stays near the top of a long log; a crash names the test it ended, which a brief run
// would not show otherwise.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <gtest/gtest.h>

namespace {

void PrintRunningTest(const char* how) {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    if (test)
        std::fprintf(stderr, "\n[  CRASH   ] %s.%s: %s\n", test->test_suite_name(), test->name(), how);
    else
        std::fprintf(stderr, "\n[  CRASH   ] outside any test: %s\n", how);
    std::fflush(stderr);
}

LONG WINAPI ReportCrash(EXCEPTION_POINTERS* exception) {
    char how[96] = {};
    std::snprintf(how, sizeof how, "exception 0x%08lx at %p",
                  static_cast<unsigned long>(exception->ExceptionRecord->ExceptionCode),
                  exception->ExceptionRecord->ExceptionAddress);
    PrintRunningTest(how);
    return EXCEPTION_CONTINUE_SEARCH;
}

void ReportTerminate() {
    PrintRunningTest("std::terminate");
    std::abort();
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    SetUnhandledExceptionFilter(ReportCrash);
    std::set_terminate(ReportTerminate);
    return RUN_ALL_TESTS();
}
