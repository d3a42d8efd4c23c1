#include "toolkit/window/CommonControls.h"

#include <commctrl.h>

#include "toolkit/ground/SystemLibrary.h"

namespace SkinKit {

bool RegisterCommonControls(DWORD classes) {
    using InitFn = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    // Loaded by name, so that a program's manifest still picks the version of the controls.
    static const InitFn init =
        LookupFunction<InitFn>(LoadSystemLibrary(L"comctl32.dll"), "InitCommonControlsEx");
    const INITCOMMONCONTROLSEX request = {sizeof(request), classes};
    return init && init(&request);
}

}  // namespace SkinKit
