#pragma once

#include <windows.h>

#include "toolkit/SkinKit.h"

// A borderless top-level window drawn entirely by the toolkit from a skin document: dragged by
// the skin's caption band, clipped to its rounded corners, and deleted after its last message.
// Frames are created with new; their creator must not delete them.
class CBaseFrameWnd : public SkinKit::CWindowWnd,
                      public SkinKit::INotifyUI,
                      public SkinKit::IMessageFilterUI,
                      public SkinKit::IListCallbackUI,
                      public SkinKit::IDialogBuilderCallback {
public:
    CBaseFrameWnd() = default;
    virtual ~CBaseFrameWnd() = default;

    SkinKit::CWindowManagerUI& Manager() { return manager_; }

    // What WM_NCHITTEST answers for a client point: HTCAPTION inside the caption band except over
    // the controls that stay clickable there, HTCLIENT everywhere else. band holds insets from the
    // client's left and right and, as top and bottom, the band's edges measured from the top.
    static LRESULT CaptionHitTest(const RECT& client,
                                  const RECT& band,
                                  POINT point,
                                  const SkinKit::CControlUI* control);

protected:
    // Window -----------------------------------------------------------------------------------
    const wchar_t* WindowClassName() const override { return L"UIBaseFrameWnd"; }
    UINT ClassStyle() const override { return CS_HREDRAW | CS_VREDRAW; }
    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnWindowDestroyed(HWND hwnd) override;

    // For the derived window -------------------------------------------------------------------
    // Runs inside window creation, once the control tree is attached.
    virtual void OnControlsReady() = 0;
    // Normally calls BuildFromSkin; the result answers WM_CREATE.
    virtual LRESULT HandleCreate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) = 0;
    // Builds the control tree from skin. When that gives no tree (the archive or the document is
    // missing or broken) and fallbackType is given, the tree comes from the module resource
    // fallback of that type instead, so that the window can still be read and closed.
    LRESULT BuildFromSkin(SkinKit::CNameOrId skin,
                          SkinKit::CNameOrId fallback = 0u,
                          const wchar_t* fallbackType = nullptr);

    // Message handlers: handled is true on entry; clearing it passes the message on to the
    // window manager and then to the default procedure.
    virtual LRESULT HandleNcActivate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT HandleNcCalcSize(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT HandleNcPaint(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT HandleNcHitTest(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT HandleSize(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT HandleDestroy(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    // Toolkit callbacks ------------------------------------------------------------------------
    void OnNotify(SkinKit::TNotifyMsg& msg) override;
    LRESULT FilterMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    SkinKit::CUIString GetCellText(SkinKit::CControlUI* control, int index, int subItem) override;
    SkinKit::CControlUI* CreateCustomControl(const wchar_t* className) override;

    SkinKit::CWindowManagerUI manager_;
};
