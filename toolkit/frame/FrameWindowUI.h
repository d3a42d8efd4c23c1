#pragma once

#include <windows.h>

#include "toolkit/controls/base/ControlUI.h"
#include "toolkit/controls/lists/ListCallbackUI.h"
#include "toolkit/skin/SkinBuilder.h"
#include "toolkit/window/UIListeners.h"
#include "toolkit/window/WindowManagerUI.h"
#include "toolkit/window/WindowWnd.h"

namespace SkinKit {

// A borderless top-level window drawn entirely by the toolkit from a skin document, which gives
// every attribute of the skin's Window its meaning: the caption band drags the window, the size
// box resizes it, the corners are clipped round (again after every resize and change of DPI),
// the track sizes hold, and the controls named button_close, button_min, button_max and
// button_restore close, minimise, maximise and restore it. The window is deleted after its last
// message: frames are created with new, and their creator must not delete them.
class CFrameWindowUI : public CWindowWnd,
                       public INotifyUI,
                       public IMessageFilterUI,
                       public IListCallbackUI,
                       public IDialogBuilderCallback {
public:
    CFrameWindowUI();
    virtual ~CFrameWindowUI();

    CWindowManagerUI& Manager() { return manager_; }

    // What WM_NCHITTEST answers inside the client area for a client point: HTCAPTION inside the
    // caption band except over a control that takes input there (or inside one), HTCLIENT
    // everywhere else. band holds insets from the client's left and right and, as top and bottom,
    // the band's edges measured from the top.
    static LRESULT CaptionHitTest(const RECT& client,
                                  const RECT& band,
                                  POINT point,
                                  const CControlUI* control);
    // The resize border a client point falls on (HTLEFT ... HTBOTTOMRIGHT), or HTNOWHERE. box holds
    // the border's widths at each edge; a zero width has no border there.
    static LRESULT SizeBoxHitTest(const RECT& client, const RECT& box, POINT point);

protected:
    // Window -----------------------------------------------------------------------------------
    const wchar_t* WindowClassName() const override { return L"SkinKitFrameWindow"; }
    // Double clicks reach the controls: a list row's activation, an edit's word selection.
    UINT ClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS; }
    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnWindowDestroyed(HWND hwnd) override;

    // For the derived window -------------------------------------------------------------------
    // Runs inside window creation, once the control tree is attached.
    virtual void OnControlsReady() {}
    // Normally calls BuildFromSkin; the result answers WM_CREATE.
    virtual LRESULT HandleCreate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) = 0;
    // Builds the control tree from skin (a document text, a name in the skin folder or archive,
    // or a resource id of type). Why a build failed is in Manager().SkinErrors().
    LRESULT BuildFromSkin(CNameOrId skin, const wchar_t* type = nullptr);
    // A skin built into the module (resource skin of type) that BuildFromSkin builds instead when
    // the named skin gives no tree, so that the window can still be read and closed.
    void SetFallbackSkin(CNameOrId skin, const wchar_t* type);

    // Message handlers: handled is true on entry; clearing it passes the message on to the
    // window manager and then to the default procedure.
    virtual LRESULT HandleNcActivate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT HandleNcCalcSize(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT HandleNcPaint(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT HandleNcHitTest(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT HandleSize(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT HandleDestroy(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT HandleGetMinMaxInfo(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    // Toolkit callbacks ------------------------------------------------------------------------
    void OnNotify(TNotifyMsg& msg) override;
    LRESULT FilterMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    CUIString GetCellText(CControlUI* control, int index, int subItem) override;
    CControlUI* CreateCustomControl(const wchar_t* className) override;

    // Clips the window to the skin's round corners at its present size; none when the skin has
    // none or the window is minimised.
    void ApplyRoundCorners();

    CWindowManagerUI manager_;

private:
    // Hears "click" from the window buttons before the derived window's listener hears anything,
    // so that a derived OnNotify need not pass them on.
    class CWindowButtons : public INotifyUI {
    public:
        explicit CWindowButtons(CFrameWindowUI& frame) : frame_(frame) {}
        void OnNotify(TNotifyMsg& msg) override;

    private:
        CFrameWindowUI& frame_;
    };

    LRESULT RouteMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    // A size box needs the thick frame for the system's sizing loop; it never shows, since the
    // client area is the whole window.
    void AdoptSkinStyle();

    CWindowButtons windowButtons_;
    CNameOrId fallbackSkin_ = 0u;
    const wchar_t* fallbackType_ = nullptr;
};

}  // namespace SkinKit
