#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "toolkit/draw/ImageDescriptor.h"
#include "toolkit/ground/Delegate.h"
#include "toolkit/ground/UIGeometry.h"
#include "toolkit/ground/UIString.h"
#include "toolkit/ground/UIStringMap.h"
#include "toolkit/window/NotifyMsg.h"
#include "toolkit/window/UIEvent.h"

namespace SkinKit {

struct TAccessibleInfo;

class CWindowManagerUI;
class CControlUI;

// Flags of FindControlIn.
enum : UINT {
    FINDF_ALL = 0x00000000,
    FINDF_SHOWN = 0x00000001,
    FINDF_INTERACTIVE = 0x00000002,
    FINDF_AT_POINT = 0x00000004,
    FINDF_EXCLUDE_MATCH = 0x00000008,
    FINDF_FRONT_FIRST = 0x00000010,
    FINDF_SELF_FIRST = 0x00000020,
};

// Bits of GetBehaviourFlags the window manager reads.
enum : UINT {
    UIFLAG_TABSTOP = 0x00000001,
    UIFLAG_SETCURSOR = 0x00000002,
    // A rich edit control that takes the Tab key itself instead of moving the focus.
    UIFLAG_WANTTAB = 0x00000004,
};

// A FindControlIn predicate: the control it accepts (normally the one given), or null.
using FindPredicate = CControlUI* (*)(CControlUI* control, void* data);

// Fractions of the parent's width and height added to a floating control's position.
struct TFloatAnchors {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// The root of every control class. A control lives in client coordinates of its host window:
// every rectangle it holds or is given is relative to the host's client area unless a comment
// says otherwise. It is configured through ApplyAttribute, receives events only through
// DeliverEvent and paints only through PaintInto.
class CControlUI {
public:
    CControlUI();
    CControlUI(const CControlUI&) = delete;
    CControlUI& operator=(const CControlUI&) = delete;

    // Lifetime ---------------------------------------------------------------------------------
    // The way owners destroy a control; it leaves the manager's mouse-leave list first.
    virtual void DeleteSelf();
    virtual ~CControlUI();

    // Identity ---------------------------------------------------------------------------------
    virtual CUIString GetControlName() const;
    virtual void SetControlName(const wchar_t* name);
    // Equals the control's skin tag.
    virtual const wchar_t* GetControlClass() const;
    virtual void* GetInterfaceOf(const wchar_t* name);
    // UIFLAG_ bits.
    virtual UINT GetBehaviourFlags() const;
    virtual HWND GetHostedWindow() const;
    // Called for a click or a shortcut; true when the control acted. Overrides call the base
    // first: it refuses a hidden or disabled control.
    virtual bool TryActivate();

    // Tree -------------------------------------------------------------------------------------
    virtual CWindowManagerUI* GetWindowManager() const;
    // Called by the manager and by containers with every control of a tree; initialize runs
    // Initialize on controls that have a parent.
    virtual void AttachToManager(CWindowManagerUI* manager, CControlUI* parent, bool initialize);
    virtual CControlUI* GetParentControl() const;
    virtual CControlUI* GetCoverControl() const;
    // Takes ownership of control; the old cover is destroyed.
    virtual void SetCoverControl(CControlUI* control);

    // Text -------------------------------------------------------------------------------------
    virtual CUIString GetDisplayText() const;
    virtual void SetDisplayText(const wchar_t* text);

    // Geometry ---------------------------------------------------------------------------------
    virtual const CUIRect& GetItemRect() const;
    // itemRect relative to the parent's top-left corner.
    virtual CUIRect GetRectInParent() const;
    virtual CUIRect GetContentRect() const;
    // Called by the parent's layout. rect is in client coordinates, except for a floating
    // control with a parent, where it is relative to the parent's top-left corner.
    virtual void SetItemRect(const RECT& rect, bool invalidate = true);
    virtual void MoveBy(int dx, int dy, bool invalidate = true);
    virtual int GetItemWidth() const;
    virtual int GetItemHeight() const;
    virtual int GetItemLeft() const;
    virtual int GetItemTop() const;
    virtual CUIRect GetLayoutPadding() const;
    virtual void SetLayoutPadding(const RECT& padding);
    virtual CUISize GetFloatOffset() const;
    virtual void SetFloatOffset(int x, int y);
    virtual TFloatAnchors GetFloatAnchors() const;
    virtual void SetFloatAnchors(double left, double top, double right, double bottom);
    virtual int GetPresetWidth() const;
    virtual void SetPresetWidth(int width);
    virtual int GetPresetHeight() const;
    virtual void SetPresetHeight(int height);
    virtual int GetMinimumWidth() const;
    virtual void SetMinimumWidth(int width);
    virtual int GetMaximumWidth() const;
    virtual void SetMaximumWidth(int width);
    virtual int GetMinimumHeight() const;
    virtual void SetMinimumHeight(int height);
    virtual int GetMaximumHeight() const;
    virtual void SetMaximumHeight(int height);

    // Tooltip, shortcut and user values ----------------------------------------------------------
    virtual CUIString GetHintText() const;
    // "<n>" becomes a line break.
    virtual void SetHintText(const wchar_t* text);
    // The tooltip's greatest width, 300 unless set, in 96-DPI units: the manager scales it when
    // it shows the tip. -1 lets the tip be as wide as its text.
    virtual void SetHintWidth(int width);
    virtual int GetHintWidth() const;
    virtual wchar_t GetAccessKey() const;
    virtual void SetAccessKey(wchar_t key);
    virtual bool UsesContextMenu() const;
    virtual void SetUsesContextMenu(bool uses);
    virtual const CUIString& GetUserString() const;
    virtual void SetUserString(const wchar_t* text);
    virtual UINT_PTR GetTagValue() const;
    virtual void SetTagValue(UINT_PTR tag);

    // State ------------------------------------------------------------------------------------
    // Shown by itself and by its parent.
    virtual bool IsShown() const;
    virtual void SetShown(bool shown = true);
    // Called by containers for their children; requests no relayout.
    virtual void SetShownByParent(bool shown);
    virtual bool IsInteractive() const;
    virtual void SetInteractive(bool interactive = true);
    virtual bool AcceptsMouse() const;
    virtual void SetAcceptsMouse(bool accepts = true);
    virtual bool AcceptsKeyboard() const;
    virtual void SetAcceptsKeyboard(bool accepts = true);
    virtual bool HasFocus() const;
    // Focuses the control without focusing the host window.
    virtual void TakeFocus();
    virtual bool IsFloating() const;
    virtual void SetFloating(bool floating = true);

    // Search -----------------------------------------------------------------------------------
    // Walks this control (and, in containers, its subtree) under the FINDF_ flags. With
    // FINDF_AT_POINT, data points at a POINT in client coordinates.
    virtual CControlUI* FindControlIn(FindPredicate predicate, void* data, UINT flags);

    // Events -----------------------------------------------------------------------------------
    // Called by AttachToManager, when asked to initialize, once the control has a parent; runs
    // OnInitialize, the subclass's hook, with the manager and parent set, then the init listeners.
    virtual void Initialize();
    virtual void OnInitialize();
    // The only way events reach a control: the event listeners first, then HandleEvent.
    virtual void DeliverEvent(TUIEvent& event);
    // Called by DeliverEvent with every event the listeners let through, from the manager or from
    // a child forwarding one; event.cursor is in client coordinates. An override handles what it
    // knows and hands the rest to its base class.
    virtual void HandleEvent(TUIEvent& event);

    // Attributes -------------------------------------------------------------------------------
    virtual CUIString GetAttributeValue(const wchar_t* name);
    // Called by the skin builder for each attribute of the control's element. An override scans
    // its own table of rules (AttributeTable.h) and hands a name it does not know to its base
    // class; the base keeps unknown names as extra attributes.
    virtual void ApplyAttribute(const wchar_t* name, const wchar_t* value);
    virtual CUIString GetAttributeListText();
    // Pairs name="value" separated by exactly one space, each applied as ApplySkinAttribute.
    virtual void ApplyAttributeList(const wchar_t* list);
    // Called by the skin builder with each attribute as the skin writes it. A length attribute
    // (IsLengthAttribute) is in 96-DPI units: it is scaled to the manager's DPI on its way to
    // ApplyAttribute and kept, so that ApplyScale can apply it again at another DPI.
    void ApplySkinAttribute(const wchar_t* name, const wchar_t* value);
    // Called once, when the control first meets a manager and before the skin's attributes: a
    // class applies its built-in lengths with ApplyDefaultLength, so they scale as a skin's do.
    virtual void ApplyDefaultLengths();
    // Called by the manager, for every control of its tree, after its DPI changed. The base
    // applies the kept length attributes again; an override that holds lengths of its own making
    // rescales them and calls the base.
    virtual void ApplyScale();

    // Accessibility ----------------------------------------------------------------------------
    // Called by the accessible tree whenever a screen reader asks about the control. The base
    // fills the name ("accname", else the text, else the tooltip), the states every control shares
    // and the grouping role, and leaves out plain decoration; a subclass calls it, then sets its
    // role, value, states and default action.
    virtual void DescribeForAccessibility(TAccessibleInfo& info);
    // What a screen reader's "do default action" does; false when the control has none.
    virtual bool DoAccessibleDefaultAction();
    // What a screen reader's accSelect does; flags are SELFLAG_ bits in a combination already
    // checked as valid. The base takes the focus for SELFLAG_TAKEFOCUS and honours nothing else;
    // a row takes the selection too. False when not all that was asked could be done.
    virtual bool DoAccessibleSelect(LONG flags);
    // Called by the accessible tree for the control's children in reading order, before the
    // decoration among them is skipped. The base lists the shown items of its container
    // interface; a control whose container interface does not hold its own rows lists others.
    virtual void ListAccessibleChildren(std::vector<CControlUI*>& children);
    // Called by the accessible tree after child described itself, so that a container can give
    // its children the role they play in it (a tab layout's pages).
    virtual void DescribeAccessibleChild(CControlUI* child, TAccessibleInfo& info);
    const CUIString& GetAccessibleName() const { return accessibleName_; }
    void SetAccessibleName(const wchar_t* name);
    // What a screen reader reads after the name and role; empty selects the hint text.
    const CUIString& GetAccessibleDescription() const { return accessibleDescription_; }
    void SetAccessibleDescription(const wchar_t* description);

    // Painting ---------------------------------------------------------------------------------
    // Called by the box layouts, twice a layout, with the room they offer the control; returns
    // the size it wants, where 0 on the layout's axis means "share the rest". The base returns
    // the preset size.
    virtual SIZE MeasureSize(SIZE available);
    // Called by the manager for the root and by containers for their children. dirty is in
    // client coordinates; painting of the tree stops at the control stop. False ends the painting
    // of the whole tree. Sets paintRect, runs the paint listeners, then PaintSelf and the cover.
    virtual bool PaintInto(HDC dc, const RECT& dirty, CControlUI* stop);
    // Called by PaintInto; clips to the rounded corners and runs the passes below in order. A
    // container overrides it to paint its children too.
    virtual bool PaintSelf(HDC dc, const RECT& dirty, CControlUI* stop);
    // The passes, back to front. Each draws over itemRect, clipped by the caller to paintRect
    // (both in client coordinates), onto dc as PaintInto got it.
    virtual void PaintBackColor(HDC dc);
    virtual void PaintBackImage(HDC dc);
    virtual void PaintStateImage(HDC dc);
    virtual void PaintTextLayer(HDC dc);
    virtual void PaintOutline(HDC dc);
    // The focus mark: a line inside the item rectangle while the control has the focus and the
    // keyboard moved it there ("focusbordercolor", else the system's highlight colour).
    virtual void PaintFocusMark(HDC dc);
    // Called by the manager after the tree was painted, for controls on its after-paint list.
    virtual void PaintAfter(HDC dc, const RECT& dirty);

    // Invalidation and layout requests ----------------------------------------------------------
    // Only a control of the manager's attached tree asks the window system for anything; the
    // requests of a tree being built cost nothing, since attaching it invalidates the window once.
    void RequestRepaint();
    void RequestRelayout();
    void RequestParentRelayout();
    // Announces an accessibility event (EVENT_OBJECT_...) for this control to screen readers.
    void NotifyAccessibility(DWORD event);
    bool IsInAttachedTree() const;
    bool NeedsRelayout() const { return relayoutNeeded_; }

    // Virtual windows --------------------------------------------------------------------------
    CUIString GetVirtualWindowName() const;
    void SetVirtualWindowName(const wchar_t* name);

    // Background and border --------------------------------------------------------------------
    DWORD AdjustedColor(DWORD color) const;
    // Draws descriptor over itemRect, clipped to paintRect; a null dc only resolves the image.
    bool DrawImageDescriptor(HDC dc, TImageDescriptor& descriptor);
    DWORD GetBackColor() const { return backColor_; }
    void SetBackColor(DWORD color);
    DWORD GetBackColor2() const { return backColor2_; }
    void SetBackColor2(DWORD color);
    DWORD GetBackColor3() const { return backColor3_; }
    void SetBackColor3(DWORD color);
    DWORD GetOutlineColor() const { return outlineColor_; }
    void SetOutlineColor(DWORD color);
    DWORD GetFocusOutlineColor() const { return focusOutlineColor_; }
    void SetFocusOutlineColor(DWORD color);
    bool HasHueShift() const { return hueShift_; }
    void SetHueShift(bool shift);
    const CUIRect& GetOutlineWidths() const { return outlineWidths_; }
    void SetOutlineWidth(int width);
    void SetOutlineWidths(int left, int top, int right, int bottom);
    int GetOutlineStyle() const { return outlineStyle_; }
    void SetOutlineStyle(int style);
    const CUISize& GetCornerRound() const { return cornerRound_; }
    void SetCornerRound(int cx, int cy);
    const CUIString& GetBackImage() const;
    void SetBackImage(const wchar_t* descriptor);
    // The part of itemRect that the current paint touches.
    const CUIRect& GetPaintRect() const { return paintRect_; }

    // Extra attributes -------------------------------------------------------------------------
    void KeepExtraAttribute(const wchar_t* name, const wchar_t* value);
    // Null when the attribute was never kept.
    const wchar_t* GetExtraAttribute(const wchar_t* name);
    void DropExtraAttribute(const wchar_t* name);
    void DropAllExtraAttributes();

    // Listener lists -------------------------------------------------------------------------
    // Each is fired with the parameter named: the control, a TUIEvent* or a TNotifyMsg*.
    CDelegateList& InitListeners() { return initListeners_; }              // control
    CDelegateList& DestroyListeners() { return destroyListeners_; }        // control
    CDelegateList& ResizeListeners() { return resizeListeners_; }          // control
    CDelegateList& EventListeners() { return eventListeners_; }            // TUIEvent*
    CDelegateList& NotifyListeners() { return notifyListeners_; }          // TNotifyMsg*
    CDelegateList& PaintListeners() { return paintListeners_; }            // control
    CDelegateList& AfterPaintListeners() { return afterPaintListeners_; }  // control

protected:
    // Intersects rect with the itemRect of every ancestor; false when an ancestor is hidden or
    // nothing is left.
    bool ClipToAncestors(CUIRect& rect) const;
    void PlaceCover(const CUIRect& rect);
    // A length of the control's own code (a default, a margin), in 96-DPI units like the skin's,
    // in pixels of the window; unchanged without a manager.
    int ScaledLength(int length) const;
    // A built-in length (96-DPI units) applied like the skin's own; a length the skin gave wins.
    void ApplyDefaultLength(const wchar_t* name, const wchar_t* value);
    // Replaces the text of one image record, keeping a loaded image whose text is unchanged; the
    // image loads at the next draw.
    void ReplaceImage(TImageDescriptor& record, const wchar_t* descriptor);
    // The behaviour of a control the pointer and the keys press: its cursor while it is
    // interactive, a tab stop while it takes the keyboard.
    UINT PressableFlags() const;

    CDelegateList initListeners_;
    CDelegateList destroyListeners_;
    CDelegateList resizeListeners_;
    CDelegateList eventListeners_;
    CDelegateList notifyListeners_;
    CDelegateList paintListeners_;
    CDelegateList afterPaintListeners_;
    CWindowManagerUI* manager_ = nullptr;
    CControlUI* parent_ = nullptr;
    CControlUI* cover_ = nullptr;
    CUIString virtualWindowName_;
    CUIString name_;
    bool relayoutNeeded_ = true;
    bool contextMenuUsed_ = false;
    CUIRect itemRect_;
    CUIRect layoutPadding_;
    CUISize floatOffset_;
    CUISize presetSize_;
    CUISize minimumSize_;
    CUISize maximumSize_{9999, 9999};
    bool shown_ = true;
    bool shownByParent_ = true;
    bool interactive_ = true;
    bool acceptsMouse_ = true;
    bool acceptsKeyboard_ = true;
    bool focused_ = false;
    bool floating_ = false;
    TFloatAnchors floatAnchors_;
    bool placingNow_ = false;
    CUIString text_;
    CUIString hintText_;
    CUIString accessibleName_;
    CUIString accessibleDescription_;
    wchar_t accessKey_ = 0;
    CUIString userString_;
    UINT_PTR tagValue_ = 0;
    DWORD backColor_ = 0;
    DWORD backColor2_ = 0;
    DWORD backColor3_ = 0;
    // Made when a back image is first set: most controls have none.
    std::unique_ptr<TImageDescriptor> backImage_;
    DWORD outlineColor_ = 0;
    DWORD focusOutlineColor_ = 0;
    bool hueShift_ = false;
    int outlineStyle_ = PS_SOLID;
    int hintWidth_ = 300;
    CUISize cornerRound_;
    CUIRect paintRect_;
    CUIRect outlineWidths_;
    // Made on first use: few controls keep attributes nobody knows.
    std::unique_ptr<CUIStringMap> extraAttributes_;
    struct TSkinLength {
        CUIString name;
        CUIString value;
    };
    std::vector<TSkinLength> skinLengths_;
    bool defaultLengthsApplied_ = false;
};

}  // namespace SkinKit
