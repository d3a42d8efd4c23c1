/*
 * Finds the tooltip window that a given window owns, among the calling thread's windows; null if
 * there is none.
 */
#include "TooltipWindow.h"

#include <commctrl.h>

namespace SkinKitTest {

namespace {

// Carries the owner in and the match out through the callback's single LPARAM.
struct TTooltipSearch {
    HWND owner;
    HWND found;
};

BOOL CALLBACK MatchTooltip(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<TTooltipSearch*>(data);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (lstrcmpiW(name, TOOLTIPS_CLASSW) != 0 || GetWindow(window, GW_OWNER) != search->owner)
        return TRUE;
    search->found = window;
    // FALSE ends the enumeration, so the first match is kept.
    return FALSE;
}

}  // namespace

HWND FindTooltip(HWND owner) {
    TTooltipSearch search = {owner, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), MatchTooltip, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace SkinKitTest
