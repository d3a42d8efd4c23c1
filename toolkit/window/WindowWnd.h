#pragma once

#include <windows.h>

namespace SkinKit {

// Where CenterOnOwner puts a window: centred on the reference rectangle, then pushed inside the
// work area, the left and top edges winning when the window is larger than the work area.
POINT CenteredWindowPosition(const RECT& window, const RECT& reference, const RECT& workArea);

// Binds an object to one Win32 window: registers the class on first use (an own class, or a
// superclass of an existing one), creates the window with the object as creation parameter and
// routes every message to ProcessMessage.
class CWindowWnd {
public:
    CWindowWnd() = default;
    CWindowWnd(const CWindowWnd&) = delete;
    CWindowWnd& operator=(const CWindowWnd&) = delete;

    HWND GetNativeHandle() const { return hwnd_; }

    HWND CreateNativeWindow(HWND parent,
                            const wchar_t* title,
                            DWORD style,
                            DWORD exStyle,
                            int x = CW_USEDEFAULT,
                            int y = CW_USEDEFAULT,
                            int width = CW_USEDEFAULT,
                            int height = CW_USEDEFAULT,
                            HMENU menu = nullptr);
    HWND CreateNativeWindowInRect(HWND parent,
                                  const wchar_t* title,
                                  DWORD style,
                                  DWORD exStyle,
                                  int left,
                                  int top,
                                  int right,
                                  int bottom,
                                  HMENU menu = nullptr);

    void CenterOnOwner();
    void ShowNative(bool show = true, bool takeFocus = true);
    void RequestClose(UINT code = 0);
    BOOL PostToWindow(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT SendToWindow(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT CallPreviousProc(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // Not virtual: a derived class that deletes itself after the last message declares its own.
    ~CWindowWnd() = default;

    virtual const wchar_t* WindowClassName() const = 0;
    // A system or module class to superclass, or null for an own class.
    virtual const wchar_t* SuperclassName() const { return nullptr; }
    virtual UINT ClassStyle() const { return 0; }
    // Every message but WM_NCDESTROY, from WM_NCCREATE on.
    virtual LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        return CallPreviousProc(message, wParam, lParam);
    }
    // Called after the window's last message; the object may delete itself here.
    virtual void OnWindowDestroyed(HWND) {}

    HWND hwnd_ = nullptr;
    WNDPROC previousProc_ = DefWindowProcW;

private:
    bool RegisterWindowClass();
    bool RegisterOwnClass();
    bool RegisterSuperclass();
    static LRESULT CALLBACK ClassWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK SuperclassWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static CWindowWnd* ObjectOf(HWND hwnd, UINT message, LPARAM lParam, bool superclass);
    static LRESULT RouteMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool superclass);
    static LRESULT FinishWindow(CWindowWnd* window, HWND hwnd, WPARAM wParam, LPARAM lParam, bool superclass);
};

}  // namespace SkinKit
