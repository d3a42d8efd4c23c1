#pragma once

#include <windows.h>

#include <commctrl.h>

#include <map>
#include <string>
#include <vector>

#include "toolkit/window/WindowWnd.h"

namespace SkinKit {
class CControlUI;
}
class CMarkupOrigins;

// What the explorer tells the viewer.
class IExplorerHost {
public:
    // A control was clicked in the tree.
    virtual void OnExplorerSelected(SkinKit::CControlUI* control) = 0;
    // A key pressed in the explorer; true when the viewer answered it.
    virtual bool OnViewerKey(WPARAM key) = 0;
    // The user closed the explorer's window.
    virtual void OnExplorerClosed() = 0;

protected:
    ~IExplorerHost() = default;
};

// The explorer: a window of its own beside the viewed one, with the viewed window's control
// tree on the left and, on the right, the class, name, rectangle, markup place and attributes of
// the control pointed at or selected.
class CExplorerWindow : public SkinKit::CWindowWnd {
public:
    explicit CExplorerWindow(IExplorerHost& host) : host_(host) {}
    ~CExplorerWindow();

    // Shows the window beside owner's, creating it the first time.
    void Open(HWND beside);
    void Hide();
    bool IsOpen() const { return hwnd_ && IsWindowVisible(hwnd_); }
    // Fills the tree with the controls under root; origins and findings must outlive the next call.
    void ShowTree(SkinKit::CControlUI* root,
                  const CMarkupOrigins& origins,
                  const std::vector<std::wstring>& findings);
    // Describes control and selects it in the tree.
    void ShowControl(SkinKit::CControlUI* control);

protected:
    const wchar_t* WindowClassName() const override { return L"SkinViewExplorer"; }
    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void CreateParts();
    void LayOutParts(int width, int height) const;
    void AddSubtree(SkinKit::CControlUI* control, HTREEITEM parent);
    bool OnTreeNotify(const NMHDR& header);
    std::wstring Describe(SkinKit::CControlUI* control) const;

    IExplorerHost& host_;
    HWND tree_ = nullptr;
    HWND details_ = nullptr;
    const CMarkupOrigins* origins_ = nullptr;
    const std::vector<std::wstring>* findings_ = nullptr;
    std::map<SkinKit::CControlUI*, HTREEITEM> items_;
    // Set while the explorer selects an item itself, which is no click.
    bool selecting_ = false;
};
