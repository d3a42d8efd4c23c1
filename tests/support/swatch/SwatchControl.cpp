// SwatchControl.dll: a small windowed ActiveX control for the host's tests and the sample.

#include <windows.h>

#include <ocidl.h>
#include <olectl.h>

#include <vector>

#include "Swatch.h"

namespace {

// Set on process attach, before the window class is registered. Activate passes the same handle to
// CreateWindowExW so that the class is found under the module that registered it.
HINSTANCE g_module = nullptr;
// Sum of the counts of all swatches and factories, changed only through CReferenceCount. A test
// that released everything it took should see it return to its earlier value.
LONG g_references = 0;
// Counts CSwatch objects only, from constructor to destructor; factories show up in g_references
// alone.
LONG g_objects = 0;
LONG g_locks = 0;

constexpr wchar_t kWindowClass[] = L"SkinKitSwatchWindow";

// Takes the pointer by reference and clears it, so a second call on the same variable does nothing
// and null is accepted.
template <typename T>
void ReleaseInterface(T*& pointer) {
    if (pointer) {
        pointer->Release();
        pointer = nullptr;
    }
}

// The references held on one object, counted into the process-wide total as well.
class CReferenceCount {
public:
    ULONG Add() {
        InterlockedIncrement(&g_references);
        return static_cast<ULONG>(InterlockedIncrement(&count_));
    }
    // 0 when the last reference went.
    ULONG Drop() {
        InterlockedDecrement(&g_references);
        return static_cast<ULONG>(InterlockedDecrement(&count_));
    }

private:
    // Starts at 0, not 1, so whoever creates an object must call AddRef before anything that could
    // release it.
    LONG count_ = 0;
};

class CSwatch;

// The one connection point, for DSwatchEvents; its references count as the control's.
class CSwatchEvents : public IConnectionPoint {
public:
    explicit CSwatchEvents(CSwatch& owner) : owner_(owner) {}
    // Drops the references of sinks that were never unadvised; slots emptied by Unadvise are null
    // and skipped.
    ~CSwatchEvents() {
        for (IDispatch* sink : sinks_) {
            if (sink)
                sink->Release();
        }
    }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        *out = nullptr;
        // The connection point is a COM object with its own identity: asking it for IUnknown
        // returns itself, and the control's other interfaces are not reachable from here.
        if (iid != IID_IUnknown && iid != IID_IConnectionPoint)
            return E_NOINTERFACE;
        *out = static_cast<IConnectionPoint*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP GetConnectionInterface(IID* iid) override {
        *iid = DIID_DSwatchEvents;
        return S_OK;
    }
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** out) override;
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override {
        IDispatch* dispatch = nullptr;
        if (!sink || FAILED(sink->QueryInterface(DIID_DSwatchEvents, reinterpret_cast<void**>(&dispatch))))
            return CONNECT_E_CANNOTCONNECT;
        // The reference obtained by QueryInterface is kept in the slot. The cookie is the slot's
        // index plus one, so the first sink gets 1 and 0 is never a valid cookie.
        sinks_.push_back(dispatch);
        *cookie = static_cast<DWORD>(sinks_.size());
        return S_OK;
    }
    STDMETHODIMP Unadvise(DWORD cookie) override {
        if (cookie == 0 || cookie > sinks_.size() || !sinks_[cookie - 1])
            return CONNECT_E_NOCONNECTION;
        // The slot is emptied but not erased, because erasing would shift the cookies of later
        // sinks. After three Advise calls, Unadvise(2) clears index 1, cookie 3 still finds index
        // 2, and the next Advise returns 4.
        ReleaseInterface(sinks_[cookie - 1]);
        return S_OK;
    }
    STDMETHODIMP EnumConnections(IEnumConnections** out) override {
        *out = nullptr;
        return E_NOTIMPL;
    }

    void Fire(DISPID id, VARIANT* arguments, UINT count) {
        DISPPARAMS params = {arguments, nullptr, count, 0};
        // Looping over a copy keeps the iteration valid if a sink calls Advise from its handler
        // and sinks_ reallocates. Such a new sink first hears the next event. Invoke results are
        // ignored, so one failing sink does not keep the event from the others.
        const std::vector<IDispatch*> sinks = sinks_;
        for (IDispatch* sink : sinks) {
            if (sink)
                sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr,
                             nullptr);
        }
    }

private:
    CSwatch& owner_;
    std::vector<IDispatch*> sinks_;
};

// The control is inactive until DoVerb reaches Activate, which creates the window and keeps the
// in-place site; InPlaceDeactivate undoes both. SetClientSite normally comes first, since it
// supplies the starting colour and the site used when DoVerb gets none. Colour and connected sinks
// belong to the object, not the window, so they survive deactivation.
class CSwatch final : public IOleObject,
                      public IOleInPlaceObject,
                      public IConnectionPointContainer,
                      public IProvideClassInfo2,
                      public ISwatch {
public:
    CSwatch() : events_(*this) { InterlockedIncrement(&g_objects); }
    ~CSwatch() {
        DestroyOwnWindow();
        ReleaseInterface(inPlaceSite_);
        ReleaseInterface(clientSite_);
        InterlockedDecrement(&g_objects);
    }

    // IUnknown ----------------------------------------------------------------------------------
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        *out = nullptr;
        // IUnknown is always answered through the IOleObject base, because COM compares that
        // pointer to decide whether two interfaces belong to one object. Each cast matters: the
        // bases have separate vtables at different addresses.
        if (iid == IID_IUnknown || iid == IID_IOleObject)
            *out = static_cast<IOleObject*>(this);
        else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceObject)
            *out = static_cast<IOleInPlaceObject*>(this);
        else if (iid == IID_IConnectionPointContainer)
            *out = static_cast<IConnectionPointContainer*>(this);
        else if (iid == IID_IProvideClassInfo || iid == IID_IProvideClassInfo2)
            *out = static_cast<IProvideClassInfo2*>(this);
        else if (iid == IID_ISwatch)
            *out = static_cast<ISwatch*>(this);
        if (!*out)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return references_.Add(); }
    STDMETHODIMP_(ULONG) Release() override {
        const ULONG left = references_.Drop();
        // The count was copied to a local because no member may be touched once the object has
        // deleted itself.
        if (left == 0)
            delete this;
        return left;
    }

    // IOleObject --------------------------------------------------------------------------------
    STDMETHODIMP SetClientSite(IOleClientSite* site) override {
        ReleaseInterface(clientSite_);
        clientSite_ = site;
        // The ambient colour is read again for each new site. A null site only detaches the
        // control and leaves the colour as it was.
        if (site) {
            site->AddRef();
            ReadAmbientColor();
        }
        return S_OK;
    }
    STDMETHODIMP GetClientSite(IOleClientSite** site) override {
        *site = clientSite_;
        // The caller receives its own reference and must release it. Without a site the call still
        // succeeds and hands out null.
        if (clientSite_)
            clientSite_->AddRef();
        return S_OK;
    }
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Close(DWORD) override {
        InPlaceDeactivate();
        return S_OK;
    }
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    STDMETHODIMP DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent, LPCRECT rect) override {
        switch (verb) {
            case OLEIVERB_PRIMARY:
            case OLEIVERB_SHOW:
            case OLEIVERB_INPLACEACTIVATE:
            case OLEIVERB_UIACTIVATE:
                // These four verbs all activate in the same way. The site passed by the caller
                // wins over the stored one, while parent and rect go unused because Activate asks
                // the site for both.
                return Activate(site ? site : clientSite_, parent, rect);
            case OLEIVERB_HIDE:
                if (window_)
                    ShowWindow(window_, SW_HIDE);
                return S_OK;
            default:
                return OLEOBJ_S_INVALIDVERB;
        }
    }
    STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID* clsid) override {
        *clsid = CLSID_SwatchControl;
        return S_OK;
    }
    STDMETHODIMP GetUserType(DWORD, LPOLESTR*) override { return OLE_S_USEREG; }
    STDMETHODIMP SetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    STDMETHODIMP GetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    STDMETHODIMP Advise(IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP Unadvise(DWORD) override { return OLE_E_NOCONNECTION; }
    STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP GetMiscStatus(DWORD, DWORD* status) override {
        *status = OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_INSIDEOUT |
                  OLEMISC_RECOMPOSEONRESIZE;
        return S_OK;
    }
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IOleInPlaceObject -------------------------------------------------------------------------
    STDMETHODIMP GetWindow(HWND* window) override {
        *window = window_;
        return window_ ? S_OK : E_FAIL;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP InPlaceDeactivate() override {
        // inPlaceSite_ is set only after a successful activation and so marks the active state.
        // Calling this twice, or before activation, succeeds without notifying the site.
        if (!inPlaceSite_)
            return S_OK;
        DestroyOwnWindow();
        inPlaceSite_->OnInPlaceDeactivate();
        ReleaseInterface(inPlaceSite_);
        return S_OK;
    }
    STDMETHODIMP UIDeactivate() override { return S_OK; }
    STDMETHODIMP SetObjectRects(LPCRECT position, LPCRECT) override {
        // position is in the parent window's client coordinates: {10, 20, 110, 70} gives a 100 x
        // 50 window at (10, 20). The clip rectangle is ignored, and a call before activation is
        // accepted but not remembered.
        if (window_ && position)
            MoveWindow(window_, position->left, position->top, position->right - position->left,
                       position->bottom - position->top, TRUE);
        return S_OK;
    }
    STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }

    // IConnectionPointContainer -----------------------------------------------------------------
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** out) override {
        *out = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** out) override {
        *out = nullptr;
        if (iid != DIID_DSwatchEvents)
            return CONNECT_E_NOCONNECTION;
        *out = &events_;
        // This reference lands on the control, so a host holding just the connection point keeps
        // the whole swatch alive.
        events_.AddRef();
        return S_OK;
    }

    // IProvideClassInfo2 ------------------------------------------------------------------------
    STDMETHODIMP GetClassInfo(ITypeInfo** info) override {
        *info = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetGUID(DWORD kind, GUID* guid) override {
        // GetClassInfo offers no type information, so this is how a host learns which event
        // interface to pass to FindConnectionPoint.
        if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID || !guid)
            return E_INVALIDARG;
        *guid = DIID_DSwatchEvents;
        return S_OK;
    }

    // ISwatch -----------------------------------------------------------------------------------
    STDMETHODIMP SetColor(COLORREF color) override {
        // Stored before the event is fired, so a sink that calls GetColor from its handler reads
        // the new value. The event is fired even if the colour did not change or no window exists.
        color_ = color;
        if (window_)
            InvalidateRect(window_, nullptr, TRUE);
        VARIANT argument;
        VariantInit(&argument);
        argument.vt = VT_I4;
        argument.lVal = static_cast<LONG>(color);
        events_.Fire(DISPID_SWATCH_COLORCHANGED, &argument, 1);
        return S_OK;
    }
    STDMETHODIMP GetColor(COLORREF* color) override {
        *color = color_;
        return S_OK;
    }

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<CSwatch*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        // CreateWindowExW delivers Activate's this pointer here. Messages that arrive earlier find
        // a null self and fall through to DefWindowProcW, as WM_NCCREATE itself does so that
        // creation can continue.
        if (message == WM_NCCREATE) {
            self = static_cast<CSwatch*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
        if (self && message == WM_PAINT) {
            PAINTSTRUCT paint;
            // BeginPaint also validates the update region; without it the system would keep
            // sending WM_PAINT.
            HDC dc = BeginPaint(window, &paint);
            self->PaintInto(window, dc);
            EndPaint(window, &paint);
            return 0;
        }
        // Here the sender supplies the DC in wParam, so a host can draw the control into its own
        // canvas without an update region.
        if (self && message == WM_PRINTCLIENT) {
            self->PaintInto(window, reinterpret_cast<HDC>(wParam));
            return 0;
        }
        // Reports the background as erased, since PaintInto fills the entire client area and a
        // separate erase would only flicker.
        if (self && message == WM_ERASEBKGND)
            return 1;
        // Taking the focus on a click is left to the host, so that the tests see the host do it.
        if (self && message == WM_LBUTTONDOWN) {
            self->events_.Fire(DISPID_SWATCH_CLICKED, nullptr, 0);
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

private:
    friend class CSwatchEvents;

    void PaintInto(HWND window, HDC dc) const {
        HBRUSH brush = CreateSolidBrush(color_);
        RECT client;
        GetClientRect(window, &client);
        FillRect(dc, &client, brush);
        DeleteObject(brush);
    }

    void ReadAmbientColor() {
        IDispatch* ambient = nullptr;
        // Called only with a site set. If the site has no IDispatch, or the property cannot be
        // read or converted to VT_I4, the previous colour stays.
        if (FAILED(clientSite_->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&ambient))))
            return;
        DISPPARAMS none = {nullptr, nullptr, 0, 0};
        VARIANT result;
        VariantInit(&result);
        if (SUCCEEDED(ambient->Invoke(DISPID_AMBIENT_BACKCOLOR, IID_NULL, LOCALE_USER_DEFAULT,
                                      DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr)) &&
            SUCCEEDED(VariantChangeType(&result, &result, 0, VT_I4)))
            color_ = static_cast<COLORREF>(result.lVal) & 0x00FFFFFF;
        VariantClear(&result);
        ambient->Release();
    }

    HRESULT Activate(IOleClientSite* site, HWND, LPCRECT) {
        if (window_)
            return S_OK;
        if (!site)
            return E_UNEXPECTED;
        IOleInPlaceSite* inPlace = nullptr;
        if (FAILED(site->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&inPlace))))
            return E_NOINTERFACE;
        HWND parent = nullptr;
        // Compared with S_OK because a site refuses with S_FALSE, which is a success code that
        // FAILED would let through.
        if (inPlace->CanInPlaceActivate() != S_OK || FAILED(inPlace->GetWindow(&parent))) {
            inPlace->Release();
            return E_FAIL;
        }
        inPlace->OnInPlaceActivate();
        IOleInPlaceFrame* frame = nullptr;
        IOleInPlaceUIWindow* document = nullptr;
        RECT position = {}, clip = {};
        OLEINPLACEFRAMEINFO info = {};
        info.cb = sizeof(info);
        inPlace->GetWindowContext(&frame, &document, &position, &clip, &info);
        // Frame and document are not used, but GetWindowContext hands over references that have to
        // be released; either may be null.
        ReleaseInterface(frame);
        ReleaseInterface(document);
        window_ = CreateWindowExW(0, kWindowClass, L"swatch", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                                  position.left, position.top, position.right - position.left,
                                  position.bottom - position.top, parent, nullptr, g_module, this);
        if (!window_) {
            // The site was already told of the activation, so a failed window creation has to be
            // balanced with a deactivation before the reference is dropped.
            inPlace->OnInPlaceDeactivate();
            inPlace->Release();
            return E_FAIL;
        }
        // Takes over the reference from QueryInterface, so there is no Release on this path;
        // InPlaceDeactivate or the destructor drops it.
        inPlaceSite_ = inPlace;
        return S_OK;
    }

    void DestroyOwnWindow() {
        if (!window_)
            return;
        // Unlinks the object first, so messages sent during destruction go to DefWindowProcW and
        // not to a swatch that may be in its destructor.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
        window_ = nullptr;
    }

    CReferenceCount references_;
    COLORREF color_ = SWATCH_DEFAULT_COLOR;
    HWND window_ = nullptr;
    IOleClientSite* clientSite_ = nullptr;
    IOleInPlaceSite* inPlaceSite_ = nullptr;
    CSwatchEvents events_;
};

ULONG CSwatchEvents::AddRef() {
    return owner_.AddRef();
}

// The connection point is a member of the swatch, so the last Release here deletes the owner and
// this object with it.
ULONG CSwatchEvents::Release() {
    return owner_.Release();
}

HRESULT CSwatchEvents::GetConnectionPointContainer(IConnectionPointContainer** out) {
    *out = &owner_;
    owner_.AddRef();
    return S_OK;
}

class CSwatchFactory final : public IClassFactory {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        *out = nullptr;
        if (iid != IID_IUnknown && iid != IID_IClassFactory)
            return E_NOINTERFACE;
        *out = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return references_.Add(); }
    STDMETHODIMP_(ULONG) Release() override {
        const ULONG left = references_.Drop();
        if (left == 0)
            delete this;
        return left;
    }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        *out = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        auto* swatch = new CSwatch;
        // This temporary reference guards the new object. On success QueryInterface raises the
        // count to 2 and Release leaves the caller's 1; on failure Release takes it from 1 to 0
        // and deletes the swatch.
        swatch->AddRef();
        const HRESULT result = swatch->QueryInterface(iid, out);
        swatch->Release();
        return result;
    }
    STDMETHODIMP LockServer(BOOL lock) override {
        if (lock)
            InterlockedIncrement(&g_locks);
        else
            InterlockedDecrement(&g_locks);
        return S_OK;
    }

private:
    CReferenceCount references_;
};

void RegisterWindowClass() {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = CSwatch::WindowProc;
    windowClass.hInstance = g_module;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassW(&windowClass);
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = module;
        DisableThreadLibraryCalls(module);
        // Needs g_module, which is therefore stored first.
        RegisterWindowClass();
    } else if (reason == DLL_PROCESS_DETACH) {
        // Windows does not unregister a DLL's window classes on unload, and a leftover class would
        // point to a window procedure that is gone.
        UnregisterClassW(kWindowClass, module);
    }
    return TRUE;
}

__declspec(dllexport) HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    *out = nullptr;
    if (clsid != CLSID_SwatchControl)
        return CLASS_E_CLASSNOTAVAILABLE;
    auto* factory = new CSwatchFactory;
    // Same pattern as in CreateInstance: an unsupported iid makes the Release below delete the
    // factory, otherwise the caller holds the only reference.
    factory->AddRef();
    const HRESULT result = factory->QueryInterface(iid, out);
    factory->Release();
    return result;
}

__declspec(dllexport) HRESULT WINAPI DllCanUnloadNow() {
    // Held factories keep the DLL loaded through g_references, and LockServer does so through
    // g_locks even when no object exists.
    return g_objects == 0 && g_references == 0 && g_locks == 0 ? S_OK : S_FALSE;
}

__declspec(dllexport) LONG WINAPI SwatchOutstandingReferences() {
    return g_references;
}

__declspec(dllexport) LONG WINAPI SwatchLiveObjects() {
    return g_objects;
}

}  // extern "C"
