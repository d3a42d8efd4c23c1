#include "toolkit/controls/base/ControlUI.h"

#include <algorithm>

#include "toolkit/draw/DrawEngine.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

CControlUI::CControlUI() = default;

// Lifetime -------------------------------------------------------------------------------------

void CControlUI::DeleteSelf() {
    if (manager_)
        manager_->RemoveMouseLeaveListener(this);
    delete this;
}

CControlUI::~CControlUI() {
    if (cover_) {
        CControlUI* const cover = cover_;
        cover_ = nullptr;
        cover->DeleteSelf();
    }
    DropAllExtraAttributes();
    if (destroyListeners_.HasAny())
        destroyListeners_.Fire(this);
    if (manager_)
        manager_->ForgetControl(this);
}

// Identity -------------------------------------------------------------------------------------

CUIString CControlUI::GetControlName() const {
    return name_;
}

void CControlUI::SetControlName(const wchar_t* name) {
    if (name_ == (name ? name : L""))
        return;
    const CUIString oldName = name_;
    name_ = name;
    if (manager_)
        manager_->RenameControl(this, oldName.Data(), name_.Data());
}

const wchar_t* CControlUI::GetControlClass() const {
    return L"Control";
}

void* CControlUI::GetInterfaceOf(const wchar_t* name) {
    return name && wcscmp(name, L"Control") == 0 ? this : nullptr;
}

UINT CControlUI::GetBehaviourFlags() const {
    return 0;
}

UINT CControlUI::PressableFlags() const {
    UINT flags = 0;
    if (IsInteractive())
        flags |= UIFLAG_SETCURSOR;
    if (AcceptsKeyboard())
        flags |= UIFLAG_TABSTOP;
    return flags;
}

HWND CControlUI::GetHostedWindow() const {
    return nullptr;
}

bool CControlUI::TryActivate() {
    return IsShown() && IsInteractive();
}

// Tree -----------------------------------------------------------------------------------------

CWindowManagerUI* CControlUI::GetWindowManager() const {
    return manager_;
}

void CControlUI::AttachToManager(CWindowManagerUI* manager, CControlUI* parent, bool initialize) {
    if (cover_)
        cover_->AttachToManager(manager, this, initialize);
    // A manager keeps no reference to a control that left it: one destroyed later, while
    // detached, would otherwise leave its name (or focus, timers, ...) pointing at freed memory.
    if (manager_ && manager_ != manager)
        manager_->ForgetControl(this);
    manager_ = manager;
    parent_ = parent;
    if (manager && !defaultLengthsApplied_) {
        defaultLengthsApplied_ = true;
        ApplyDefaultLengths();
    }
    // A name given while detached still has to reach the manager.
    if (manager && !virtualWindowName_.IsEmpty())
        manager->SetUsesVirtualWindows();
    if (initialize && parent)
        Initialize();
}

CControlUI* CControlUI::GetParentControl() const {
    return parent_;
}

CControlUI* CControlUI::GetCoverControl() const {
    return cover_;
}

void CControlUI::SetCoverControl(CControlUI* control) {
    if (control == cover_)
        return;
    if (cover_)
        cover_->DeleteSelf();
    cover_ = control;
    if (!control)
        return;
    if (manager_)
        manager_->AdoptControl(control, this);
    else
        control->AttachToManager(nullptr, this, true);
    if (IsShown())
        RequestRelayout();
    else
        control->SetShownByParent(false);
}

// Text -----------------------------------------------------------------------------------------

CUIString CControlUI::GetDisplayText() const {
    return text_;
}

void CControlUI::SetDisplayText(const wchar_t* text) {
    if (text_ == (text ? text : L""))
        return;
    text_ = text;
    RequestRepaint();
    if (accessibleName_.IsEmpty())
        NotifyAccessibility(EVENT_OBJECT_NAMECHANGE);
}

// Geometry -------------------------------------------------------------------------------------

const CUIRect& CControlUI::GetItemRect() const {
    return itemRect_;
}

CUIRect CControlUI::GetRectInParent() const {
    if (!parent_)
        return CUIRect();
    CUIRect rect = itemRect_;
    rect.Offset(-parent_->GetItemRect().left, -parent_->GetItemRect().top);
    return rect;
}

CUIRect CControlUI::GetContentRect() const {
    return itemRect_;
}

bool CControlUI::ClipToAncestors(CUIRect& rect) const {
    if (rect.IsEmpty())
        return false;
    for (const CControlUI* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
        if (!ancestor->IsShown())
            return false;
        if (!IntersectRect(&rect, &rect, &ancestor->GetItemRect()))
            return false;
    }
    return true;
}

void CControlUI::SetItemRect(const RECT& input, bool invalidate) {
    CUIRect rect(input);
    if (rect.right < rect.left)
        rect.right = rect.left;
    if (rect.bottom < rect.top)
        rect.bottom = rect.top;
    CUIRect oldRect = itemRect_;
    if (oldRect.IsEmpty())
        oldRect = rect;
    if (!floating_) {
        itemRect_ = rect;
    } else if (parent_) {
        const CUIRect& parentRect = parent_->GetItemRect();
        itemRect_ = rect;
        itemRect_.Offset(parentRect.left, parentRect.top);
        const double width = parentRect.Width();
        const double height = parentRect.Height();
        floatOffset_.cx = rect.left - static_cast<LONG>(floatAnchors_.left * width);
        presetSize_.cx = rect.right - floatOffset_.cx - static_cast<LONG>(floatAnchors_.right * width);
        floatOffset_.cy = rect.top - static_cast<LONG>(floatAnchors_.top * height);
        presetSize_.cy = rect.bottom - floatOffset_.cy - static_cast<LONG>(floatAnchors_.bottom * height);
    }
    if (!manager_)
        return;
    if (!placingNow_) {
        placingNow_ = true;
        resizeListeners_.Fire(this);
        placingNow_ = false;
    }
    relayoutNeeded_ = false;
    if (invalidate && IsShown()) {
        CUIRect dirty = oldRect;
        dirty.UnionWith(itemRect_);
        if (!ClipToAncestors(dirty))
            return;
        manager_->Invalidate(dirty);
    }
    if (cover_ && cover_->IsShown())
        PlaceCover(itemRect_);
}

void CControlUI::PlaceCover(const CUIRect& rect) {
    if (cover_->IsFloating()) {
        // Relative to this control, which is the cover's parent.
        const double width = GetItemWidth();
        const double height = GetItemHeight();
        const TFloatAnchors anchors = cover_->GetFloatAnchors();
        const CUISize offset = cover_->GetFloatOffset();
        const int coverWidth = cover_->GetPresetWidth();
        const int coverHeight = cover_->GetPresetHeight();
        const CUIRect place(static_cast<LONG>(width * anchors.left) + offset.cx,
                            static_cast<LONG>(height * anchors.top) + offset.cy,
                            static_cast<LONG>(width * anchors.right) + offset.cx + coverWidth,
                            static_cast<LONG>(height * anchors.bottom) + offset.cy + coverHeight);
        cover_->SetItemRect(place, false);
        return;
    }
    const LONG width =
        std::min<LONG>(std::max<LONG>(rect.Width(), cover_->GetMinimumWidth()), cover_->GetMaximumWidth());
    const LONG height =
        std::min<LONG>(std::max<LONG>(rect.Height(), cover_->GetMinimumHeight()), cover_->GetMaximumHeight());
    cover_->SetItemRect(CUIRect(rect.left, rect.top, rect.left + width, rect.top + height), false);
}

void CControlUI::MoveBy(int dx, int dy, bool invalidate) {
    CUIRect dirty = itemRect_;
    itemRect_.Offset(dx, dy);
    if (invalidate && manager_ && IsShown()) {
        dirty.UnionWith(itemRect_);
        if (!ClipToAncestors(dirty))
            return;
        manager_->Invalidate(dirty);
    }
    if (cover_ && cover_->IsShown())
        cover_->MoveBy(dx, dy, false);
}

int CControlUI::GetItemWidth() const {
    return itemRect_.Width();
}

int CControlUI::GetItemHeight() const {
    return itemRect_.Height();
}

int CControlUI::GetItemLeft() const {
    return itemRect_.left;
}

int CControlUI::GetItemTop() const {
    return itemRect_.top;
}

CUIRect CControlUI::GetLayoutPadding() const {
    return layoutPadding_;
}

void CControlUI::SetLayoutPadding(const RECT& padding) {
    layoutPadding_ = padding;
    RequestParentRelayout();
}

CUISize CControlUI::GetFloatOffset() const {
    return floatOffset_;
}

void CControlUI::SetFloatOffset(int x, int y) {
    floatOffset_ = CUISize(x, y);
    RequestParentRelayout();
}

TFloatAnchors CControlUI::GetFloatAnchors() const {
    return floatAnchors_;
}

void CControlUI::SetFloatAnchors(double left, double top, double right, double bottom) {
    floatAnchors_.left = left;
    floatAnchors_.top = top;
    floatAnchors_.right = right;
    floatAnchors_.bottom = bottom;
    RequestParentRelayout();
}

int CControlUI::GetPresetWidth() const {
    return presetSize_.cx;
}

// Relays the parent even for an unchanged width, on purpose: setting a preset again is how a
// caller asks for a layout that honours it.
void CControlUI::SetPresetWidth(int width) {
    if (width < 0)
        return;
    presetSize_.cx = width;
    RequestParentRelayout();
}

int CControlUI::GetPresetHeight() const {
    return presetSize_.cy;
}

// Relays the parent even for an unchanged height, on purpose, as SetPresetWidth does.
void CControlUI::SetPresetHeight(int height) {
    if (height < 0)
        return;
    presetSize_.cy = height;
    RequestParentRelayout();
}

int CControlUI::GetMinimumWidth() const {
    return minimumSize_.cx;
}

void CControlUI::SetMinimumWidth(int width) {
    if (width == minimumSize_.cx || width < 0)
        return;
    minimumSize_.cx = width;
    RequestParentRelayout();
}

int CControlUI::GetMaximumWidth() const {
    return std::max(maximumSize_.cx, minimumSize_.cx);
}

void CControlUI::SetMaximumWidth(int width) {
    if (width == maximumSize_.cx || width < 0)
        return;
    maximumSize_.cx = width;
    RequestParentRelayout();
}

int CControlUI::GetMinimumHeight() const {
    return minimumSize_.cy;
}

void CControlUI::SetMinimumHeight(int height) {
    if (height == minimumSize_.cy || height < 0)
        return;
    minimumSize_.cy = height;
    RequestParentRelayout();
}

int CControlUI::GetMaximumHeight() const {
    return std::max(maximumSize_.cy, minimumSize_.cy);
}

void CControlUI::SetMaximumHeight(int height) {
    if (height == maximumSize_.cy || height < 0)
        return;
    maximumSize_.cy = height;
    RequestParentRelayout();
}

// Tooltip, shortcut and user values ------------------------------------------------------------

CUIString CControlUI::GetHintText() const {
    return hintText_;
}

void CControlUI::SetHintText(const wchar_t* text) {
    CUIString hint(text ? text : L"");
    hint.ReplaceAll(L"<n>", L"\r\n");
    hintText_ = hint;
}

void CControlUI::SetHintWidth(int width) {
    hintWidth_ = width;
}

int CControlUI::GetHintWidth() const {
    return hintWidth_;
}

wchar_t CControlUI::GetAccessKey() const {
    return accessKey_;
}

void CControlUI::SetAccessKey(wchar_t key) {
    accessKey_ = key;
}

bool CControlUI::UsesContextMenu() const {
    return contextMenuUsed_;
}

void CControlUI::SetUsesContextMenu(bool uses) {
    contextMenuUsed_ = uses;
}

const CUIString& CControlUI::GetUserString() const {
    return userString_;
}

void CControlUI::SetUserString(const wchar_t* text) {
    userString_ = text;
}

UINT_PTR CControlUI::GetTagValue() const {
    return tagValue_;
}

void CControlUI::SetTagValue(UINT_PTR tag) {
    tagValue_ = tag;
}

// State ----------------------------------------------------------------------------------------

bool CControlUI::IsShown() const {
    return shown_ && shownByParent_;
}

void CControlUI::SetShown(bool shown) {
    if (shown_ == shown)
        return;
    const bool wasShown = IsShown();
    shown_ = shown;
    focused_ = false;
    if (!shown && manager_ && manager_->GetFocusedControl() == this)
        manager_->SetFocusedControl(nullptr, false);
    if (IsShown() != wasShown)
        RequestParentRelayout();
    if (cover_)
        cover_->SetShownByParent(IsShown());
}

void CControlUI::SetShownByParent(bool shown) {
    shownByParent_ = shown;
    if (!shown && manager_ && manager_->GetFocusedControl() == this)
        manager_->SetFocusedControl(nullptr, false);
    if (cover_)
        cover_->SetShownByParent(IsShown());
}

bool CControlUI::IsInteractive() const {
    return interactive_;
}

void CControlUI::SetInteractive(bool interactive) {
    if (interactive_ == interactive)
        return;
    interactive_ = interactive;
    RequestRepaint();
    NotifyAccessibility(EVENT_OBJECT_STATECHANGE);
}

bool CControlUI::AcceptsMouse() const {
    return acceptsMouse_;
}

void CControlUI::SetAcceptsMouse(bool accepts) {
    acceptsMouse_ = accepts;
}

bool CControlUI::AcceptsKeyboard() const {
    return acceptsKeyboard_;
}

void CControlUI::SetAcceptsKeyboard(bool accepts) {
    acceptsKeyboard_ = accepts;
}

bool CControlUI::HasFocus() const {
    return focused_;
}

void CControlUI::TakeFocus() {
    if (manager_)
        manager_->SetFocusedControl(this, false);
}

bool CControlUI::IsFloating() const {
    return floating_;
}

void CControlUI::SetFloating(bool floating) {
    if (floating_ == floating)
        return;
    floating_ = floating;
    RequestParentRelayout();
}

// Search ---------------------------------------------------------------------------------------

CControlUI* CControlUI::FindControlIn(FindPredicate predicate, void* data, UINT flags) {
    if ((flags & FINDF_SHOWN) && !IsShown())
        return nullptr;
    if ((flags & FINDF_INTERACTIVE) && !IsInteractive())
        return nullptr;
    if ((flags & FINDF_AT_POINT) && !PtInRect(&itemRect_, *static_cast<const POINT*>(data)))
        return nullptr;
    if ((flags & FINDF_EXCLUDE_MATCH) && predicate(this, data))
        return nullptr;
    const bool selfEligible = !(flags & FINDF_AT_POINT) || AcceptsMouse();
    if ((flags & FINDF_SELF_FIRST) && selfEligible) {
        CControlUI* const found = predicate(this, data);
        if (found)
            return found;
    }
    if (cover_) {
        CControlUI* const found = cover_->FindControlIn(predicate, data, flags);
        if (found)
            return found;
    }
    if (!(flags & FINDF_SELF_FIRST) && selfEligible)
        return predicate(this, data);
    return nullptr;
}

// Events ---------------------------------------------------------------------------------------

void CControlUI::Initialize() {
    OnInitialize();
    initListeners_.Fire(this);
}

void CControlUI::OnInitialize() {}

void CControlUI::DeliverEvent(TUIEvent& event) {
    if (eventListeners_.HasAny() && !eventListeners_.Fire(&event))
        return;
    HandleEvent(event);
}

void CControlUI::HandleEvent(TUIEvent& event) {
    switch (event.type) {
        case UIEVT_SETCURSOR:
            SetCursor(LoadCursorW(nullptr, IDC_ARROW));
            return;
        case UIEVT_SETFOCUS:
        case UIEVT_KILLFOCUS:
            focused_ = event.type == UIEVT_SETFOCUS;
            RequestRepaint();
            return;
        case UIEVT_TIMER:
            if (manager_)
                manager_->RaiseNotification(this, L"timer", event.wParam, event.lParam, false, true);
            return;
        case UIEVT_CONTEXTMENU:
            if (!UsesContextMenu())
                break;
            if (manager_)
                manager_->RaiseNotification(this, L"menu", event.wParam, event.lParam, false, true);
            return;
        default:
            break;
    }
    if (parent_)
        parent_->HandleEvent(event);
}

// Invalidation and layout requests ---------------------------------------------------------------

bool CControlUI::IsInAttachedTree() const {
    if (!manager_)
        return false;
    const CControlUI* top = this;
    while (top->parent_)
        top = top->parent_;
    return manager_->GetRoot() == top;
}

void CControlUI::RequestRepaint() {
    if (!IsShown() || !IsInAttachedTree())
        return;
    CUIRect rect = itemRect_;
    if (ClipToAncestors(rect))
        manager_->Invalidate(rect);
}

void CControlUI::RequestRelayout() {
    if (!IsShown())
        return;
    relayoutNeeded_ = true;
    RequestRepaint();
    if (IsInAttachedTree())
        manager_->RequestLayoutUpdate();
}

void CControlUI::RequestParentRelayout() {
    if (parent_) {
        parent_->RequestRelayout();
        parent_->RequestRepaint();
    } else {
        RequestRelayout();
    }
    if (IsInAttachedTree())
        manager_->RequestLayoutUpdate();
}

// Virtual windows ------------------------------------------------------------------------------

CUIString CControlUI::GetVirtualWindowName() const {
    if (!virtualWindowName_.IsEmpty())
        return virtualWindowName_;
    return parent_ ? parent_->GetVirtualWindowName() : CUIString();
}

void CControlUI::SetVirtualWindowName(const wchar_t* name) {
    virtualWindowName_ = name;
    if (manager_)
        manager_->SetUsesVirtualWindows();
}

// Background and border ------------------------------------------------------------------------

DWORD CControlUI::AdjustedColor(DWORD color) const {
    if (!hueShift_)
        return color;
    short hue = 180;
    short saturation = 100;
    short lightness = 100;
    CWindowManagerUI::GetHSL(&hue, &saturation, &lightness);
    return CDrawEngine::ShiftColor(color, hue, saturation, lightness);
}

bool CControlUI::DrawImageDescriptor(HDC dc, TImageDescriptor& descriptor) {
    return CDrawEngine::DrawImageDescriptor(dc, manager_, itemRect_, paintRect_, descriptor);
}

void CControlUI::SetBackColor(DWORD color) {
    if (backColor_ == color)
        return;
    backColor_ = color;
    RequestRepaint();
}

void CControlUI::SetBackColor2(DWORD color) {
    if (backColor2_ == color)
        return;
    backColor2_ = color;
    RequestRepaint();
}

void CControlUI::SetBackColor3(DWORD color) {
    if (backColor3_ == color)
        return;
    backColor3_ = color;
    RequestRepaint();
}

void CControlUI::SetOutlineColor(DWORD color) {
    if (outlineColor_ == color)
        return;
    outlineColor_ = color;
    RequestRepaint();
}

void CControlUI::SetFocusOutlineColor(DWORD color) {
    if (focusOutlineColor_ == color)
        return;
    focusOutlineColor_ = color;
    RequestRepaint();
}

void CControlUI::SetHueShift(bool shift) {
    if (hueShift_ == shift)
        return;
    hueShift_ = shift;
    RequestRepaint();
}

void CControlUI::SetOutlineWidth(int width) {
    outlineWidths_ = CUIRect(width, width, width, width);
    RequestRepaint();
}

void CControlUI::SetOutlineWidths(int left, int top, int right, int bottom) {
    outlineWidths_ = CUIRect(left, top, right, bottom);
    RequestRepaint();
}

void CControlUI::SetOutlineStyle(int style) {
    outlineStyle_ = style;
    RequestRepaint();
}

void CControlUI::SetCornerRound(int cx, int cy) {
    cornerRound_ = CUISize(cx, cy);
    RequestRepaint();
}

void CControlUI::ReplaceImage(TImageDescriptor& record, const wchar_t* descriptor) {
    if (ReplaceImageDescriptor(record, descriptor))
        RequestRepaint();
}

const CUIString& CControlUI::GetBackImage() const {
    static const CUIString none;
    return backImage_ ? backImage_->text : none;
}

void CControlUI::SetBackImage(const wchar_t* descriptor) {
    if (!backImage_) {
        if (!descriptor || !*descriptor)
            return;
        backImage_ = std::make_unique<TImageDescriptor>();
    }
    if (!ReplaceImageDescriptor(*backImage_, descriptor))
        return;
    DrawImageDescriptor(nullptr, *backImage_);
    if (floating_ && presetSize_.cx == 0 && presetSize_.cy == 0 && backImage_->image)
        presetSize_ = CUISize(backImage_->image->width, backImage_->image->height);
    RequestRepaint();
}

// Extra attributes -----------------------------------------------------------------------------

void CControlUI::KeepExtraAttribute(const wchar_t* name, const wchar_t* value) {
    if (!name || !*name || !value || !*value || GetExtraAttribute(name))
        return;
    if (!extraAttributes_)
        extraAttributes_ = std::make_unique<CUIStringMap>();
    extraAttributes_->Insert(name, new CUIString(value));
}

const wchar_t* CControlUI::GetExtraAttribute(const wchar_t* name) {
    if (!name || !extraAttributes_)
        return nullptr;
    const auto* value = static_cast<CUIString*>(extraAttributes_->Lookup(name, false));
    return value ? value->Data() : nullptr;
}

void CControlUI::DropExtraAttribute(const wchar_t* name) {
    if (!name || !extraAttributes_)
        return;
    auto* value = static_cast<CUIString*>(extraAttributes_->Lookup(name, false));
    if (!value)
        return;
    extraAttributes_->Erase(name);
    delete value;
}

void CControlUI::DropAllExtraAttributes() {
    if (!extraAttributes_)
        return;
    for (int i = 0; i < extraAttributes_->Count(); ++i)
        delete static_cast<CUIString*>(extraAttributes_->Lookup(extraAttributes_->KeyAt(i), false));
    extraAttributes_.reset();
}

}  // namespace SkinKit
