#pragma once

#include <windows.h>

#include <memory>

#include "toolkit/controls/base/ContainerUI.h"
#include "toolkit/window/UIListeners.h"

namespace SkinKit {

class CRichEditHost;

// What the host of the text services asks of the control it serves: the host reaches nothing of
// the control's beyond this.
class IRichTextOwnerUI {
public:
    // The window the text is drawn in; null while the control is detached.
    virtual HWND TextWindow() const = 0;
    // The rectangle the text services lay the text out in, in client coordinates of that window.
    virtual CUIRect TextLayoutRect() const = 0;
    virtual void InvalidateText(const RECT& rect) = 0;
    virtual bool SetTextTimer(UINT id, UINT timeout) = 0;
    virtual void KillTextTimer(UINT id) = 0;
    virtual void FocusText() = 0;
    // The font and the 0xAARRGGBB colour the text is drawn with now.
    virtual HFONT TextFont() const = 0;
    virtual DWORD CurrentTextColor() const = 0;
    // The settings as text services read them: TXTBIT_ property bits, WS_ and ES_ scroll styles.
    virtual DWORD TextPropertyBits() const = 0;
    virtual DWORD TextScrollBars() const = 0;
    virtual DWORD TextMaxLength() const = 0;
    // Called once a call into the text services has returned, with what happened inside it.
    virtual void OnTextServicesReturned(bool textChanged, bool barsChanged) = 0;

protected:
    ~IRichTextOwnerUI() = default;
};

// A rich text editor without a window of its own: the control is the host of the system rich
// edit's text services (riched20's windowless ITextServices), draws them into its rectangle while
// the tree is painted, hands them its mouse, keyboard, wheel, timer, IME and focus events, owns
// the caret and cursor for them and shows their scroll positions on its own scroll bars. It sends
// "textchanged" for every change of the text and "enter" for a Return that is no line break.
class CRichEditUI : public CContainerUI, public IMessageFilterUI, private IRichTextOwnerUI {
public:
    // The system rich edit's own default.
    static constexpr int kDefaultMaxLength = 32767;

    CRichEditUI();
    ~CRichEditUI() override;

    // Identity and state ---------------------------------------------------------------------
    const wchar_t* GetControlClass() const override;
    void DescribeForAccessibility(TAccessibleInfo& info) override;
    void ListAccessibleChildren(std::vector<CControlUI*>& children) override;
    void* GetInterfaceOf(const wchar_t* name) override;
    // UIFLAG_WANTTAB while "accepttab" is set, so that the message loop lets Tab reach it.
    UINT GetBehaviourFlags() const override;
    void AttachToManager(CWindowManagerUI* manager, CControlUI* parent, bool initialize) override;
    // The text's format is copied from the window's font, which a new DPI replaces.
    void ApplyScale() override;
    void SetInteractive(bool interactive = true) override;
    // False when the system has no windowless rich edit; the control then shows nothing.
    bool HasTextServices() const;
    // A rich edit message (EM_SETCHARFORMAT, EM_GETSEL, ...) for the text services, answered as a
    // rich edit window would answer it; 0 without text services.
    LRESULT SendEditMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Text and geometry --------------------------------------------------------------------------
    CUIString GetDisplayText() const override;
    void SetDisplayText(const wchar_t* text) override;
    void SetItemRect(const RECT& rect, bool invalidate = true) override;
    void MoveBy(int dx, int dy, bool invalidate = true) override;
    // The rectangle the text services lay the text out in: itemRect less the text padding and the
    // shown scroll bars, in client coordinates.
    CUIRect GetTextRect() const;

    // Scrolling: the bars follow the text services, and moving a bar scrolls them ---------------
    void SetScrollOffset(int cx, int cy) override;
    void SetScrollBarsEnabled(bool vertical, bool horizontal) override;

    // Events, attributes and painting ----------------------------------------------------------
    void HandleEvent(TUIEvent& event) override;
    void ApplyAttribute(const wchar_t* name, const wchar_t* value) override;
    void PaintTextLayer(HDC dc) override;
    // The manager's window filter while the control has the focus: IME messages of the host
    // window go to the text services, and so do the host's own focus changes.
    LRESULT FilterMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

    // Editor settings --------------------------------------------------------------------------
    bool IsMultiLine() const { return multiLine_; }
    void SetMultiLine(bool multiLine);
    bool IsReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    bool IsPassword() const { return password_; }
    void SetPassword(bool password);
    bool AcceptsReturn() const { return acceptReturn_; }
    void SetAcceptReturn(bool accept) { acceptReturn_ = accept; }
    bool AcceptsTab() const { return acceptTab_; }
    void SetAcceptTab(bool accept) { acceptTab_ = accept; }
    bool IsPlainText() const { return plainText_; }
    void SetPlainText(bool plainText);
    bool IsAutoVScroll() const { return autoVScroll_; }
    void SetAutoVScroll(bool autoScroll);
    bool IsAutoHScroll() const { return autoHScroll_; }
    void SetAutoHScroll(bool autoScroll);
    int GetFontIndex() const { return fontIndex_; }
    void SetFontIndex(int index);
    // 0xAARRGGBB; 0 means the manager's default text colour.
    DWORD GetTextColor() const { return textColor_; }
    void SetTextColor(DWORD color);
    int GetMaxLength() const { return maxLength_; }
    // Values below 1 mean the default.
    void SetMaxLength(int length);
    void SetTextPadding(const RECT& padding);

    // Below this size (and below kMinLayoutEms times the font's height in width) the text
    // services lay the text out at it, and the control shows the part that fits: a client
    // without height is one they cannot take, and each layout costs them time in proportion to
    // the lines it makes.
    static constexpr int kMinLayoutWidth = 64;
    static constexpr int kMinLayoutHeight = 16;
    static constexpr int kMinLayoutEms = 4;

private:
    // For the host of the text services ----------------------------------------------------------
    HWND TextWindow() const override;
    CUIRect TextLayoutRect() const override;
    void InvalidateText(const RECT& rect) override;
    bool SetTextTimer(UINT id, UINT timeout) override;
    void KillTextTimer(UINT id) override;
    void FocusText() override;
    HFONT TextFont() const override;
    DWORD CurrentTextColor() const override;
    DWORD TextPropertyBits() const override;
    DWORD TextScrollBars() const override;
    DWORD TextMaxLength() const override;
    void OnTextServicesReturned(bool textChanged, bool barsChanged) override;

    void OnTextChanged();
    // Reads the scroll state of the text services into the bars; true when a bar was shown or
    // hidden, which changes the text rectangle.
    bool SyncScrollBars();
    void SyncBar(CScrollBarUI* bar, bool vertical, bool& toggled);
    void PlaceTextAndBars();
    void ChangeProperty(DWORD bit, bool on);
    void ApplyCharFormat();
    // Forwards an input event as the window message it came from; false when there is none.
    bool ForwardInput(const TUIEvent& event);
    bool HandleReturn(const TUIEvent& event);
    // Tells the text services that they gained or lost the keyboard focus.
    void GiveFocus(bool focus);

    std::unique_ptr<CRichEditHost> host_;
    bool multiLine_ = true;
    bool readOnly_ = false;
    bool password_ = false;
    bool acceptReturn_ = true;
    bool acceptTab_ = false;
    bool plainText_ = false;
    bool autoVScroll_ = true;
    bool autoHScroll_ = false;
    bool syncingBars_ = false;
    bool filtering_ = false;
    int fontIndex_ = -1;
    DWORD textColor_ = 0;
    int maxLength_ = kDefaultMaxLength;
    // Where the text services last saw the pointer, in client coordinates.
    LPARAM lastPointer_ = 0;
};

}  // namespace SkinKit
