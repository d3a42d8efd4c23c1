/*
 * Keeps one listener per thread in a thread-local pointer that nested scopes swap and put back, so
 * scopes must end in the reverse order of their creation.
 */
#include "toolkit/ground/SkinValueWatch.h"

namespace SkinKit {

namespace {

thread_local ISkinValueWatchUI* currentWatch = nullptr;

}  // namespace

CSkinValueWatchScope::CSkinValueWatchScope(ISkinValueWatchUI* watch) : previous_(currentWatch) {
    currentWatch = watch;
}

CSkinValueWatchScope::~CSkinValueWatchScope() {
    currentWatch = previous_;
}

ISkinValueWatchUI* CSkinValueWatchScope::Current() {
    return currentWatch;
}

void CSkinValueWatchScope::BadValue(const wchar_t* value, const wchar_t* expected) {
    // A null value is reported as empty text.
    if (currentWatch)
        currentWatch->OnBadValue(value ? value : L"", expected);
}

}  // namespace SkinKit
