// updater.exe as it was before its download worker waited for the first frame: the worker starts
// inside window creation. Otherwise the same start-up, for the paired start-to-first-byte figure.
#include <windows.h>

#include <string>

#include "updater/CommandLine.h"
#include "updater/MainFrame.h"

namespace {

class CEarlyWorkerFrame : public CMainFrame {
public:
    using CMainFrame::CMainFrame;

protected:
    void OnControlsReady() override {
        CMainFrame::OnControlsReady();
        StartDownload();
    }
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    CreateMutexW(nullptr, FALSE, L"{E4DDE8F7-B5DD-4ba3-B533-KLAAA992DB0D}");
    if (GetLastError() == ERROR_ALREADY_EXISTS)
        return ERROR_ALREADY_EXISTS;
    const std::wstring address = InstallerAddress();
    if (address.empty())
        return 0;
    SkinKit::CWindowManagerUI::SetModuleInstance(instance);
    SkinKit::CWindowManagerUI::SetSkinFolder((SkinKit::CWindowManagerUI::GetModuleFolder() + L"skin").Data());
    SkinKit::CWindowManagerUI::SetSkinArchive(L"update.zip", false);
    auto* frame = new CEarlyWorkerFrame(address);
    if (frame->CreateNativeWindow(nullptr, L"升级", 0x10CF0000, 0, 0, 0, 480, 390)) {
        frame->CenterOnOwner();
        ShowWindow(frame->GetNativeHandle(), SW_SHOW);
        SkinKit::CWindowManagerUI::RunMessageLoop();
    }
    return 0;
}
