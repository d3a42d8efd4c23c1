#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "toolkit/frame/FrameWindowUI.h"

// What the viewed window hears from the viewer's side; the window tells it of its keys, its
// pointer and its end.
class IViewerHost {
public:
    // Keys the viewer answers (the explorer's); true when the key was one of them.
    virtual bool OnViewerKey(WPARAM key) = 0;
    // While exploring, the control under the pointer changed (null: none).
    virtual void OnPointedControl(SkinKit::CControlUI* control) = 0;
    // The window is going: the user closed it.
    virtual void OnViewedWindowClosed() = 0;

protected:
    ~IViewerHost() = default;
};

// How the viewer opens a skin's window.
struct TViewedSkin {
    std::wstring windowFile;
    // 0 keeps the screen's scale.
    int scalePercent = 0;
    std::wstring title;
    bool trusted = false;
};

// The window a skin describes, built by the frame window class with the skin's own attributes,
// with placeholder rows in the lists, trees and combo boxes an application would fill. A skin
// that builds nothing shows its errors instead, each with its file, line and column.
class CViewedWindow : public SkinKit::CFrameWindowUI {
public:
    CViewedWindow(IViewerHost& host, TViewedSkin skin);

    bool ShowsErrors() const { return showsErrors_; }
    // The skin's findings, one a line: file:line:column: error|warning: text.
    const std::vector<std::wstring>& Findings() const { return findings_; }
    // The control outlined for the explorer, or null.
    void SetOutlined(SkinKit::CControlUI* control);
    void SetExploring(bool exploring);
    // Fills what an application would fill; after the tree was matched to its markup.
    void AddPlaceholders();
    // The host hears nothing more: the viewer replaces the window.
    void ForgetHost() { host_ = nullptr; }

protected:
    const wchar_t* WindowClassName() const override { return L"SkinViewWindow"; }
    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleCreate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    void OnControlsReady() override;
    SkinKit::CUIString GetCellText(SkinKit::CControlUI* control, int index, int subItem) override;

private:
    void CollectFindings();
    void ShowErrorPage();
    void ApplyScale();
    void AllowSkinSize(MINMAXINFO* info) const;
    void TrackPointer(LPARAM lParam);
    void PaintOutline() const;
    void InvalidateOutline() const;

    IViewerHost* host_;
    const TViewedSkin skin_;
    std::vector<std::wstring> findings_;
    bool showsErrors_ = false;
    bool exploring_ = false;
    SkinKit::CControlUI* outlined_ = nullptr;
    SkinKit::CControlUI* pointed_ = nullptr;
};
