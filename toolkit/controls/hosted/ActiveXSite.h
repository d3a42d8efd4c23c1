#pragma once

#include <windows.h>

#include <ocidl.h>
#include <oleidl.h>

#include "toolkit/ground/ComRef.h"

namespace SkinKit {

class CActiveXUI;

// The part of IDispatch that a dispatch without type information shares: callers invoke by
// DISPID only.
class CUntypedDispatch : public IDispatch {
public:
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;

protected:
    ~CUntypedDispatch() = default;
};

// The container side of one hosted COM control: its client site, in-place site and frame,
// control site and ambient-property dispatch. The control holds references to it, so it is
// reference counted and may outlive its owner; Detach cuts the tie when the owner lets go.
class CActiveXSite final : public IOleClientSite,
                           public IOleInPlaceSite,
                           public IOleInPlaceFrame,
                           public IOleControlSite,
                           public CUntypedDispatch {
public:
    CActiveXSite(CActiveXUI& owner, HWND hostWindow);
    CActiveXSite(const CActiveXSite&) = delete;
    CActiveXSite& operator=(const CActiveXSite&) = delete;

    // From now on the site answers as a container without a control.
    void Detach();
    // The control's active object, given through SetActiveObject; null when none.
    IOleInPlaceActiveObject* ActiveObject() const { return activeObject_.Get(); }
    bool IsInPlaceActive() const { return inPlaceActive_; }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IOleClientSite
    STDMETHODIMP SaveObject() override;
    STDMETHODIMP GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) override;
    STDMETHODIMP GetContainer(IOleContainer** container) override;
    STDMETHODIMP ShowObject() override;
    STDMETHODIMP OnShowWindow(BOOL show) override;
    STDMETHODIMP RequestNewObjectLayout() override;

    // IOleWindow, shared by the in-place site (the host window) and the frame (the top window)
    STDMETHODIMP GetWindow(HWND* window) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL enter) override;

    // IOleInPlaceSite
    STDMETHODIMP CanInPlaceActivate() override;
    STDMETHODIMP OnInPlaceActivate() override;
    STDMETHODIMP OnUIActivate() override;
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame,
                                  IOleInPlaceUIWindow** document,
                                  LPRECT position,
                                  LPRECT clip,
                                  LPOLEINPLACEFRAMEINFO info) override;
    STDMETHODIMP Scroll(SIZE extent) override;
    STDMETHODIMP OnUIDeactivate(BOOL undoable) override;
    STDMETHODIMP OnInPlaceDeactivate() override;
    STDMETHODIMP DiscardUndoState() override;
    STDMETHODIMP DeactivateAndUndo() override;
    STDMETHODIMP OnPosRectChange(LPCRECT position) override;

    // IOleInPlaceUIWindow and IOleInPlaceFrame
    STDMETHODIMP GetBorder(LPRECT border) override;
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS widths) override;
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS widths) override;
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR name) override;
    STDMETHODIMP InsertMenus(HMENU menu, LPOLEMENUGROUPWIDTHS widths) override;
    STDMETHODIMP SetMenu(HMENU menu, HOLEMENU shared, HWND activeObject) override;
    STDMETHODIMP RemoveMenus(HMENU menu) override;
    STDMETHODIMP SetStatusText(LPCOLESTR text) override;
    STDMETHODIMP EnableModeless(BOOL enable) override;
    STDMETHODIMP TranslateAccelerator(LPMSG msg, WORD id) override;

    // IOleControlSite
    STDMETHODIMP OnControlInfoChanged() override;
    STDMETHODIMP LockInPlaceActive(BOOL lock) override;
    STDMETHODIMP GetExtendedControl(IDispatch** control) override;
    STDMETHODIMP TransformCoords(POINTL* himetric, POINTF* container, DWORD flags) override;
    STDMETHODIMP TranslateAccelerator(LPMSG msg, DWORD modifiers) override;
    STDMETHODIMP OnFocus(BOOL gotFocus) override;
    STDMETHODIMP ShowPropertyFrame() override;

    // IDispatch: the ambient properties
    STDMETHODIMP Invoke(DISPID id,
                        REFIID iid,
                        LCID locale,
                        WORD flags,
                        DISPPARAMS* params,
                        VARIANT* result,
                        EXCEPINFO* exception,
                        UINT* argumentError) override;

private:
    ~CActiveXSite();
    HRESULT GetAmbient(DISPID id, VARIANT& result) const;

    LONG count_ = 0;
    CActiveXUI* owner_;
    HWND hostWindow_;
    bool inPlaceActive_ = false;
    CComRef<IOleInPlaceActiveObject> activeObject_;
};

// Receives the events of the hosted control's outgoing dispinterface and hands them to the
// owner. Reference counted like the site, for the same reason.
class CActiveXEventSink final : public CUntypedDispatch {
public:
    CActiveXEventSink(CActiveXUI& owner, REFIID events);
    CActiveXEventSink(const CActiveXEventSink&) = delete;
    CActiveXEventSink& operator=(const CActiveXEventSink&) = delete;

    void Detach() { owner_ = nullptr; }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP Invoke(DISPID id,
                        REFIID iid,
                        LCID locale,
                        WORD flags,
                        DISPPARAMS* params,
                        VARIANT* result,
                        EXCEPINFO* exception,
                        UINT* argumentError) override;

private:
    ~CActiveXEventSink() = default;

    LONG count_ = 0;
    CActiveXUI* owner_;
    IID events_;
};

// The child window of the toolkit's window that a hosted control lives in: it follows the
// owner's rectangle, and a click anywhere inside gives the owner the keyboard focus.
HWND CreateActiveXHostWindow(CActiveXUI& owner, HWND parent, const RECT& rect, bool visible);
void DestroyActiveXHostWindow(HWND window);

}  // namespace SkinKit
