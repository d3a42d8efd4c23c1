#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "DirectoryWatcher.h"
#include "ExplorerWindow.h"
#include "MarkupOrigins.h"
#include "SkinSource.h"
#include "ViewedWindow.h"
#include "ViewerOptions.h"
#include "toolkit/window/WindowWnd.h"

// One viewing of a skin: the skin's window, rebuilt in place whenever a file of the skin changes
// (keeping its position, size and scale), and the explorer beside it. Its own window is a
// message-only one that hears the folder watcher.
class CSkinViewer : public SkinKit::CWindowWnd, public IViewerHost, public IExplorerHost {
public:
    // The key that shows and hides the explorer, and the one (with Ctrl) that copies the
    // selected control's file:line.
    static constexpr WPARAM kExplorerKey = VK_F12;
    static constexpr WPARAM kCopyKey = 'C';

    explicit CSkinViewer(TViewerOptions options);
    ~CSkinViewer();

    // Opens the skin's window and starts watching its folder; false, with why in error, when the
    // skin names nothing that exists.
    bool Open(std::wstring& error);
    // Null once the user closed the window.
    CViewedWindow* Window() const { return window_; }
    int Reloads() const { return reloads_; }
    // What --state could not do, one line each.
    const std::vector<std::wstring>& StateProblems() const { return stateProblems_; }
    const CMarkupOrigins& Origins() const { return origins_; }
    // Rebuilds the window from the files as they are now.
    void Reload();

protected:
    const wchar_t* WindowClassName() const override { return L"SkinViewSession"; }
    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // IViewerHost and IExplorerHost.
    bool OnViewerKey(WPARAM key) override;
    void OnPointedControl(SkinKit::CControlUI* control) override;
    void OnViewedWindowClosed() override;
    void OnExplorerSelected(SkinKit::CControlUI* control) override;
    void OnExplorerClosed() override;

private:
    static constexpr UINT kFilesChanged = WM_APP + 40;
    static constexpr UINT_PTR kSettleTimer = 1;

    // keep: the window rectangle to take, or null for the skin's size, centred.
    void OpenWindow(const RECT* keep);
    void ApplyStates();
    void ToggleExplorer();
    void CopyPlace() const;

    const TViewerOptions options_;
    const CSkinSource source_;
    CViewedWindow* window_ = nullptr;
    CMarkupOrigins origins_;
    CExplorerWindow explorer_;
    std::unique_ptr<CDirectoryWatcher> watcher_;
    SkinKit::CControlUI* current_ = nullptr;
    int reloads_ = 0;
    std::vector<std::wstring> stateProblems_;
};

// The whole program: opens the skin the arguments name and runs until its window closes, or
// writes the picture --shot asks for and returns. 0 on success; 1 when the skin has errors (or
// the picture could not be written); 2 for a command line or a skin that cannot be followed.
int RunSkinView(const std::vector<std::wstring>& arguments);
