#pragma once

#include <windows.h>

#include <ocidl.h>
#include <oleidl.h>

#include "toolkit/controls/base/ControlUI.h"
#include "toolkit/ground/ComRef.h"
#include "toolkit/window/UIListeners.h"

namespace SkinKit {

class CActiveXSite;
class CActiveXEventSink;

// Hosts a COM control in the toolkit's window: the control is made from its class id (or from
// a DLL beside the program, without registry entries), in-place activated as a child window at
// the control's rectangle, and closed and released with every reference given back before this
// control goes away. Events of the control's default outgoing interface become "activexevent"
// notifications (wParam the DISPID, the arguments through EventParamsOf). The thread must be in a
// single-threaded apartment (CoInitialize or OleInitialize).
class CActiveXUI : public CControlUI {
public:
    CActiveXUI();
    ~CActiveXUI() override;

    // The arguments of an "activexevent" notification; null for any other.
    static DISPPARAMS* EventParamsOf(const TNotifyMsg& msg);

    // Identity and tree ----------------------------------------------------------------------
    const wchar_t* GetControlClass() const override;
    // A client area; the hosted control's window answers for itself.
    void DescribeForAccessibility(TAccessibleInfo& info) override;
    void* GetInterfaceOf(const wchar_t* name) override;
    // The host window the control lives in; null while there is no control.
    HWND GetHostedWindow() const override;
    // Creates the control when the control joins a window for good (unless "delaycreate"), and
    // releases it when the control leaves the window.
    void AttachToManager(CWindowManagerUI* manager, CControlUI* parent, bool initialize) override;
    void SetShown(bool shown = true) override;
    void SetShownByParent(bool shown) override;

    // Geometry, events, attributes -------------------------------------------------------------
    void SetItemRect(const RECT& rect, bool invalidate = true) override;
    void MoveBy(int dx, int dy, bool invalidate = true) override;
    void HandleEvent(TUIEvent& event) override;
    void ApplyAttribute(const wchar_t* name, const wchar_t* value) override;

    // The hosted control -------------------------------------------------------------------------
    // Makes and activates the control now; true when it is there. On false, GetCreateResult
    // says why and the control's area stays empty.
    bool CreateControl();
    // Deactivates, closes and releases the control; nothing happens when there is none. Also
    // called when the control goes, leaves its window, or its window is destroyed.
    void ReleaseControl();
    bool IsControlCreated() const { return static_cast<bool>(object_); }
    // S_OK after a creation that worked, the failure of the last one otherwise; S_FALSE before
    // any attempt.
    HRESULT GetCreateResult() const { return createResult_; }
    // QueryInterface on the hosted object; E_NOINTERFACE (with *out null) when there is none.
    HRESULT GetControl(REFIID iid, void** out) const;
    // The control's own in-place window, a child of the host window; null when it has none.
    HWND GetControlWindow() const { return controlWindow_; }

    // Settings ---------------------------------------------------------------------------------
    // A "{...}" class id or a ProgID. A change re-creates a control that was there.
    const CUIString& GetClassId() const { return classId_; }
    void SetClassId(const wchar_t* classId);
    // A DLL file name beside the program whose DllGetClassObject makes the control; empty to
    // make it through the registry.
    const CUIString& GetModuleName() const { return moduleName_; }
    void SetModuleName(const wchar_t* moduleName);
    bool IsDelayCreate() const { return delayCreate_; }
    void SetDelayCreate(bool delay);

protected:
    // Extension points for subclasses -----------------------------------------------------------
    // Called right after the control was in-place activated and its events connected.
    virtual void OnControlCreated();
    // Called first thing when the control is about to be released. A subclass that overrides it,
    // or OnControlEvent, calls ReleaseControl in its own destructor: by the time this class's
    // destructor runs, the overrides are gone.
    virtual void OnControlReleasing();
    // The outgoing dispinterface to listen to; false for none. The default asks the control's
    // IProvideClassInfo2 for its default source.
    virtual bool GetEventInterface(IID& iid);
    // Called by the event sink for each event, in the order the control fires them; result may
    // be null. The default raises "activexevent".
    virtual void OnControlEvent(DISPID id, DISPPARAMS* params, VARIANT* result);
    // Whether a window in restricted mode may make this control (never with a module). The
    // default is false: any class may run code with the user's rights.
    virtual bool IsSafeWhenRestricted() const;

    CComRef<IOleObject> object_;

private:
    friend class CActiveXSite;
    friend class CActiveXEventSink;
    friend LRESULT CALLBACK ActiveXHostWindowProc(HWND, UINT, WPARAM, LPARAM);

    // Offers keyboard messages of the control's windows to its active object.
    class CAcceleratorOffer : public ITranslateAccelerator {
    public:
        explicit CAcceleratorOffer(CActiveXUI& owner) : owner_(owner) {}
        LRESULT OfferAccelerator(MSG* msg) override;

    private:
        CActiveXUI& owner_;
    };
    // Releases the control when the toolkit's window is destroyed, while the control's own
    // window is still there to be deactivated.
    class CDestroyWatch : public IMessageFilterUI {
    public:
        explicit CDestroyWatch(CActiveXUI& owner) : owner_(owner) {}
        LRESULT FilterMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

    private:
        CActiveXUI& owner_;
    };

    void ReplaceSetting(CUIString& setting, const wchar_t* value);
    // False, reported, when the window's restricted mode refuses the control.
    bool IsAdmitted();
    HRESULT CreateObject();
    HRESULT MakeClassFactory(REFCLSID clsid, CComRef<IClassFactory>& factory);
    // Site first when the control asks for it, then a fresh state, then the container's name.
    HRESULT InitializeObject();
    HRESULT Activate();
    void ConnectEvents();
    void DisconnectEvents();
    void UnloadModule();
    // Creates a "delaycreate" control once it is first shown.
    void CreateWhenShown();
    // Moves, clips, shows or hides the host window to match the control.
    void PlaceHostWindow();
    // Sets hostRect_; false when no part of the control is to be seen.
    bool ComputeHostRect();
    // The control's rectangle and the part of it to be seen, in the host window's coordinates,
    // as the in-place site hands them to the control.
    RECT ControlRectInHost() const;
    RECT HostClipRect() const;
    // Called by the site and the host window.
    void OnHostClicked();
    void OnControlFocus(bool gotFocus);
    void FocusControlWindow();
    COLORREF AmbientBackColor() const;

    CUIString classId_;
    CUIString moduleName_;
    bool delayCreate_ = false;
    // Attached for good: the builder attaches only while it applies attributes.
    bool live_ = false;
    bool createTried_ = false;
    HRESULT createResult_ = S_FALSE;
    HMODULE module_ = nullptr;
    HWND hostWindow_ = nullptr;
    // The host window's rectangle in client coordinates: the visible part of the control.
    CUIRect hostRect_;
    HWND controlWindow_ = nullptr;
    CComRef<CActiveXSite> site_;
    CComRef<IOleInPlaceObject> inPlaceObject_;
    CComRef<CActiveXEventSink> sink_;
    CComRef<IConnectionPoint> eventPoint_;
    DWORD eventCookie_ = 0;
    CAcceleratorOffer acceleratorOffer_{*this};
    CDestroyWatch destroyWatch_{*this};
    bool releasing_ = false;
};

}  // namespace SkinKit
