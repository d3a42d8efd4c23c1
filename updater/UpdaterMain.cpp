#include <windows.h>

#include <string>

#include "toolkit/ground/SystemLibrary.h"
#include "updater/CommandLine.h"
#include "updater/MainFrame.h"

namespace {

constexpr wchar_t kInstanceMutex[] = L"{E4DDE8F7-B5DD-4ba3-B533-KLAAA992DB0D}";
constexpr DWORD kUpdateWindowStyle = 0x10CF0000;  // WS_OVERLAPPEDWINDOW | WS_VISIBLE
constexpr int kAlreadyRunning = ERROR_ALREADY_EXISTS;

#ifndef LOAD_LIBRARY_SEARCH_DEFAULT_DIRS
// Missing from older SDK headers.
#define LOAD_LIBRARY_SEARCH_DEFAULT_DIRS 0x00001000
#endif

// Nothing loaded from here on comes from the current folder. Windows 7 has the call only with
// KB2533623, hence the look-up.
void RestrictDllSearch() {
    typedef BOOL(WINAPI * TSetDefaultDllDirectories)(DWORD);
    const auto set = SkinKit::LookupFunction<TSetDefaultDllDirectories>(GetModuleHandleW(L"kernel32.dll"),
                                                                        "SetDefaultDllDirectories");
    if (set)
        set(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    // Without it, at least the current folder leaves the search order.
    else
        SetDllDirectoryW(L"");
}

void SetSkinLocation(HINSTANCE instance) {
    SkinKit::CWindowManagerUI::SetModuleInstance(instance);
    SkinKit::CWindowManagerUI::SetSkinFolder((SkinKit::CWindowManagerUI::GetModuleFolder() + L"skin").Data());
    SkinKit::CWindowManagerUI::SetSkinArchive(L"update.zip", false);
}

// Shows the update window and runs the message loop until the window is gone. The window deletes
// itself after its last message.
void RunUpdateWindow(const std::wstring& address) {
    auto* frame = new CMainFrame(address);
    if (!frame->CreateNativeWindow(nullptr, L"升级", kUpdateWindowStyle, 0, 0, 0, 480, 390)) {
        // Nothing to show and nothing to wait for; a window that failed at creation is gone already.
        return;
    }
    frame->CenterOnOwner();
    ShowWindow(frame->GetNativeHandle(), SW_SHOW);
    SkinKit::CWindowManagerUI::RunMessageLoop();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    RestrictDllSearch();
    // Held until the process ends, so a second updater gives up at once.
    CreateMutexW(nullptr, FALSE, kInstanceMutex);
    if (GetLastError() == ERROR_ALREADY_EXISTS)
        return kAlreadyRunning;

    const std::wstring address = InstallerAddress();
    if (address.empty())
        return 0;

    SetSkinLocation(instance);
    RunUpdateWindow(address);
    return 0;
}
