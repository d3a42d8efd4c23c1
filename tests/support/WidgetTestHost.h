#pragma once

#include <windows.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "MessagePump.h"
#include "TestCanvas.h"
#include "toolkit/controls/base/ControlUI.h"
#include "toolkit/window/UIListeners.h"
#include "toolkit/window/WindowManagerUI.h"
#include "toolkit/window/WindowWnd.h"

namespace SkinKitTest {

// The shared canvas read as GDI colours: pixels as 0x00RRGGBB, alpha ignored.
class CPixels {
public:
    CPixels(int width, int height, COLORREF fill = RGB(255, 255, 255));

    HDC Dc() const { return canvas_.Dc(); }
    // 0x00RRGGBB.
    DWORD At(int x, int y) const { return canvas_.At(x, y) & 0x00FFFFFF; }
    // Pixels of exactly rgb (0x00RRGGBB) inside rect.
    int Count(const RECT& rect, DWORD rgb) const;
    // Pixels inside rect that differ from rgb.
    int CountOther(const RECT& rect, DWORD rgb) const;
    int Width() const { return canvas_.Width(); }
    int Height() const { return canvas_.Height(); }

private:
    CCanvas canvas_;
};

// Test-only parent: children sit at fixed rectangles relative to the panel's top-left corner,
// painted in the order added and hit-tested front-first. It stands in for a container so that
// these tests need nothing but the base control.
class CFixedPanel : public SkinKit::CControlUI {
public:
    ~CFixedPanel() override;
    void Add(SkinKit::CControlUI* child, const RECT& place);

    void AttachToManager(SkinKit::CWindowManagerUI* manager,
                         SkinKit::CControlUI* parent,
                         bool initialize) override;
    void SetItemRect(const RECT& rect, bool invalidate = true) override;
    SkinKit::CControlUI* FindControlIn(SkinKit::FindPredicate predicate, void* data, UINT flags) override;
    bool PaintInto(HDC dc, const RECT& dirty, SkinKit::CControlUI* stop) override;

private:
    std::vector<SkinKit::CControlUI*> children_;
    std::vector<RECT> places_;
};

// One notification as a listener saw it.
struct TSeenNote {
    std::wstring type;
    SkinKit::CControlUI* sender;
    WPARAM wParam;
};

// A real popup window at the screen's top-left whose messages go to its window manager, which
// reports every notification to the window.
class CTestWindow : public SkinKit::CWindowWnd, public SkinKit::INotifyUI {
public:
    CTestWindow(int width, int height);
    ~CTestWindow();

    SkinKit::CWindowManagerUI& Manager() { return manager_; }
    HWND Hwnd() const { return hwnd_; }
    // The manager owns root from now on; the first paint lays it out over the client area.
    void Attach(SkinKit::CControlUI* root);
    // Dispatches every message waiting for this thread.
    void Pump();
    // Pumps until done() holds or timeoutMs passed; the result of done().
    template <typename Done>
    bool PumpUntil(Done done, DWORD timeoutMs = 3000) {
        return SkinKitTest::PumpUntil(done, timeoutMs);
    }

    // Input in client coordinates, sent the way the system sends it. The real cursor follows so
    // that the manager's own cursor queries agree.
    void MouseMove(int x, int y);
    void LButtonDown(int x, int y);
    void LButtonUp(int x, int y);
    void Click(int x, int y);
    void KeyDown(WORD key);
    // The tree painted by the manager into a fresh canvas of the client size.
    void PrintInto(CPixels& pixels);

    void OnNotify(SkinKit::TNotifyMsg& msg) override;
    const std::vector<TSeenNote>& Notes() const { return notes_; }
    int CountNotes(const wchar_t* type, const SkinKit::CControlUI* sender = nullptr) const;
    void ClearNotes() { notes_.clear(); }

protected:
    const wchar_t* WindowClassName() const override { return L"SkinKitWidgetTestWindow"; }
    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void SetCursorTo(int x, int y);

    SkinKit::CWindowManagerUI manager_;
    std::vector<TSeenNote> notes_;
};

// A 24-bit bitmap file of vertical bands, one colour (0x00RRGGBB) per band of bandWidth pixels.
std::vector<unsigned char> BandedBmp(const std::vector<DWORD>& colors, int bandWidth, int height);

// A fresh temporary folder set as the skin folder for one test, removed afterwards.
class CSkinFolderScope {
public:
    CSkinFolderScope();
    ~CSkinFolderScope();
    void Write(const std::wstring& name, const std::vector<unsigned char>& bytes);

private:
    std::wstring path_;
    std::vector<std::wstring> files_;
};

// A one-pixel colour image descriptor for an opaque 0x00RRGGBB colour.
std::wstring ColorImage(DWORD rgb);

}  // namespace SkinKitTest
