#include "toolkit/controls/hosted/ActiveXSite.h"

#include <olectl.h>

#include "toolkit/controls/hosted/ActiveXUI.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

namespace {

constexpr wchar_t kHostWindowClass[] = L"SkinKitActiveXHost";

VARIANT BoolVariant(bool value) {
    VARIANT variant;
    VariantInit(&variant);
    variant.vt = VT_BOOL;
    variant.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return variant;
}

VARIANT IntVariant(LONG value) {
    VARIANT variant;
    VariantInit(&variant);
    variant.vt = VT_I4;
    variant.lVal = value;
    return variant;
}

}  // namespace

// CUntypedDispatch -----------------------------------------------------------------------------

STDMETHODIMP CUntypedDispatch::GetTypeInfoCount(UINT* count) {
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

STDMETHODIMP CUntypedDispatch::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CUntypedDispatch::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

// CActiveXSite ---------------------------------------------------------------------------------

CActiveXSite::CActiveXSite(CActiveXUI& owner, HWND hostWindow) : owner_(&owner), hostWindow_(hostWindow) {}

CActiveXSite::~CActiveXSite() {
    Detach();
}

void CActiveXSite::Detach() {
    owner_ = nullptr;
    hostWindow_ = nullptr;
    activeObject_.Reset();
}

STDMETHODIMP CActiveXSite::QueryInterface(REFIID iid, void** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IOleClientSite)
        *out = static_cast<IOleClientSite*>(this);
    else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite)
        *out = static_cast<IOleInPlaceSite*>(this);
    else if (iid == IID_IOleInPlaceUIWindow || iid == IID_IOleInPlaceFrame)
        *out = static_cast<IOleInPlaceFrame*>(this);
    else if (iid == IID_IOleControlSite)
        *out = static_cast<IOleControlSite*>(this);
    else if (iid == IID_IDispatch)
        *out = static_cast<IDispatch*>(this);
    if (!*out)
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CActiveXSite::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&count_));
}

STDMETHODIMP_(ULONG) CActiveXSite::Release() {
    const LONG left = InterlockedDecrement(&count_);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

// IOleClientSite: the control is never saved and has no moniker or container of its own.

STDMETHODIMP CActiveXSite::SaveObject() {
    return E_NOTIMPL;
}

STDMETHODIMP CActiveXSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
    if (moniker)
        *moniker = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CActiveXSite::GetContainer(IOleContainer** container) {
    if (container)
        *container = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP CActiveXSite::ShowObject() {
    return S_OK;
}

STDMETHODIMP CActiveXSite::OnShowWindow(BOOL) {
    return S_OK;
}

STDMETHODIMP CActiveXSite::RequestNewObjectLayout() {
    return E_NOTIMPL;
}

// IOleWindow -------------------------------------------------------------------------------------

STDMETHODIMP CActiveXSite::GetWindow(HWND* window) {
    if (!window)
        return E_POINTER;
    *window = hostWindow_;
    return hostWindow_ ? S_OK : E_FAIL;
}

STDMETHODIMP CActiveXSite::ContextSensitiveHelp(BOOL) {
    return E_NOTIMPL;
}

// IOleInPlaceSite ------------------------------------------------------------------------------

STDMETHODIMP CActiveXSite::CanInPlaceActivate() {
    return owner_ && hostWindow_ ? S_OK : S_FALSE;
}

STDMETHODIMP CActiveXSite::OnInPlaceActivate() {
    inPlaceActive_ = true;
    return S_OK;
}

STDMETHODIMP CActiveXSite::OnUIActivate() {
    return S_OK;
}

// Positions are in the host window's client coordinates: the host window covers the visible part
// of the control, which may reach beyond it.
STDMETHODIMP CActiveXSite::GetWindowContext(IOleInPlaceFrame** frame,
                                            IOleInPlaceUIWindow** document,
                                            LPRECT position,
                                            LPRECT clip,
                                            LPOLEINPLACEFRAMEINFO info) {
    if (!frame || !document || !position || !clip || !info)
        return E_POINTER;
    *document = nullptr;
    *frame = nullptr;
    if (!owner_)
        return E_UNEXPECTED;
    *frame = static_cast<IOleInPlaceFrame*>(this);
    AddRef();
    *position = owner_->ControlRectInHost();
    *clip = owner_->HostClipRect();
    CWindowManagerUI* const manager = owner_->GetWindowManager();
    info->cb = sizeof(OLEINPLACEFRAMEINFO);
    info->fMDIApp = FALSE;
    info->hwndFrame = manager ? GetAncestor(manager->GetPaintWindow(), GA_ROOT) : nullptr;
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    return S_OK;
}

STDMETHODIMP CActiveXSite::Scroll(SIZE) {
    return E_NOTIMPL;
}

STDMETHODIMP CActiveXSite::OnUIDeactivate(BOOL) {
    return S_OK;
}

STDMETHODIMP CActiveXSite::OnInPlaceDeactivate() {
    inPlaceActive_ = false;
    return S_OK;
}

STDMETHODIMP CActiveXSite::DiscardUndoState() {
    return S_OK;
}

STDMETHODIMP CActiveXSite::DeactivateAndUndo() {
    return E_NOTIMPL;
}

// The layout decides where the control goes: a control that asks to move is put back.
STDMETHODIMP CActiveXSite::OnPosRectChange(LPCRECT) {
    if (owner_)
        owner_->PlaceHostWindow();
    return S_OK;
}

// IOleInPlaceUIWindow and IOleInPlaceFrame: no tool space, no menus, no status bar. -----------

STDMETHODIMP CActiveXSite::GetBorder(LPRECT) {
    return INPLACE_E_NOTOOLSPACE;
}

STDMETHODIMP CActiveXSite::RequestBorderSpace(LPCBORDERWIDTHS) {
    return INPLACE_E_NOTOOLSPACE;
}

STDMETHODIMP CActiveXSite::SetBorderSpace(LPCBORDERWIDTHS) {
    return OLE_E_INVALIDRECT;
}

STDMETHODIMP CActiveXSite::SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR) {
    // A detached site keeps nothing: it would never give the reference back.
    activeObject_ = CComRef<IOleInPlaceActiveObject>(owner_ ? object : nullptr);
    return S_OK;
}

STDMETHODIMP CActiveXSite::InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) {
    return E_NOTIMPL;
}

STDMETHODIMP CActiveXSite::SetMenu(HMENU, HOLEMENU, HWND) {
    return S_OK;
}

STDMETHODIMP CActiveXSite::RemoveMenus(HMENU) {
    return E_NOTIMPL;
}

STDMETHODIMP CActiveXSite::SetStatusText(LPCOLESTR) {
    return S_OK;
}

STDMETHODIMP CActiveXSite::EnableModeless(BOOL) {
    return S_OK;
}

STDMETHODIMP CActiveXSite::TranslateAccelerator(LPMSG, WORD) {
    return S_FALSE;
}

// IOleControlSite ------------------------------------------------------------------------------

STDMETHODIMP CActiveXSite::OnControlInfoChanged() {
    return S_OK;
}

STDMETHODIMP CActiveXSite::LockInPlaceActive(BOOL) {
    return S_OK;
}

STDMETHODIMP CActiveXSite::GetExtendedControl(IDispatch** control) {
    if (control)
        *control = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CActiveXSite::TransformCoords(POINTL*, POINTF*, DWORD) {
    return E_NOTIMPL;
}

STDMETHODIMP CActiveXSite::TranslateAccelerator(LPMSG, DWORD) {
    return S_FALSE;
}

STDMETHODIMP CActiveXSite::OnFocus(BOOL gotFocus) {
    if (owner_)
        owner_->OnControlFocus(gotFocus != FALSE);
    return S_OK;
}

STDMETHODIMP CActiveXSite::ShowPropertyFrame() {
    return E_NOTIMPL;
}

// IDispatch: ambient properties ------------------------------------------------------------------

STDMETHODIMP
CActiveXSite::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) {
    if (!(flags & DISPATCH_PROPERTYGET))
        return DISP_E_MEMBERNOTFOUND;
    VARIANT value;
    VariantInit(&value);
    const HRESULT found = GetAmbient(id, value);
    if (FAILED(found))
        return found;
    if (!result)
        return S_OK;
    *result = value;
    return S_OK;
}

// What a container that runs its controls for a user, never for design, answers.
HRESULT CActiveXSite::GetAmbient(DISPID id, VARIANT& result) const {
    switch (id) {
        case DISPID_AMBIENT_USERMODE:
        case DISPID_AMBIENT_AUTOCLIP:
            result = BoolVariant(true);
            return S_OK;
        case DISPID_AMBIENT_UIDEAD:
        case DISPID_AMBIENT_SHOWGRABHANDLES:
        case DISPID_AMBIENT_SHOWHATCHING:
        case DISPID_AMBIENT_MESSAGEREFLECT:
        case DISPID_AMBIENT_DISPLAYASDEFAULT:
        case DISPID_AMBIENT_SUPPORTSMNEMONICS:
            result = BoolVariant(false);
            return S_OK;
        case DISPID_AMBIENT_BACKCOLOR:
            result = IntVariant(
                static_cast<LONG>(owner_ ? owner_->AmbientBackColor() : GetSysColor(COLOR_WINDOW)));
            return S_OK;
        case DISPID_AMBIENT_FORECOLOR:
            result = IntVariant(static_cast<LONG>(GetSysColor(COLOR_WINDOWTEXT)));
            return S_OK;
        case DISPID_AMBIENT_LOCALEID:
            result = IntVariant(static_cast<LONG>(GetUserDefaultLCID()));
            return S_OK;
        case DISPID_AMBIENT_APPEARANCE:
            result = IntVariant(0);
            return S_OK;
        default:
            return DISP_E_MEMBERNOTFOUND;
    }
}

// CActiveXEventSink ----------------------------------------------------------------------------

CActiveXEventSink::CActiveXEventSink(CActiveXUI& owner, REFIID events) : owner_(&owner), events_(events) {}

STDMETHODIMP CActiveXEventSink::QueryInterface(REFIID iid, void** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IDispatch && iid != events_)
        return E_NOINTERFACE;
    *out = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CActiveXEventSink::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&count_));
}

STDMETHODIMP_(ULONG) CActiveXEventSink::Release() {
    const LONG left = InterlockedDecrement(&count_);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

STDMETHODIMP CActiveXEventSink::Invoke(DISPID id,
                                       REFIID,
                                       LCID,
                                       WORD,
                                       DISPPARAMS* params,
                                       VARIANT* result,
                                       EXCEPINFO*,
                                       UINT*) {
    if (owner_)
        owner_->OnControlEvent(id, params, result);
    return S_OK;
}

// The host window --------------------------------------------------------------------------------

LRESULT CALLBACK ActiveXHostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* const owner = reinterpret_cast<CActiveXUI*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        case WM_NCCREATE:
            SetWindowLongPtrW(
                window, GWLP_USERDATA,
                reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
            break;
        case WM_PARENTNOTIFY: {
            const WORD event = LOWORD(wParam);
            if (owner && (event == WM_LBUTTONDOWN || event == WM_RBUTTONDOWN || event == WM_MBUTTONDOWN))
                owner->OnHostClicked();
            break;
        }
        case WM_SETFOCUS:
            if (owner)
                owner->FocusControlWindow();
            return 0;
        case WM_ERASEBKGND: {
            // Seen only where the control leaves part of its rectangle to the host.
            RECT client;
            GetClientRect(window, &client);
            const COLORREF color = owner ? owner->AmbientBackColor() : GetSysColor(COLOR_WINDOW);
            SetBkColor(reinterpret_cast<HDC>(wParam), color);
            ExtTextOutW(reinterpret_cast<HDC>(wParam), 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
            return 1;
        }
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateActiveXHostWindow(CActiveXUI& owner, HWND parent, const RECT& rect, bool visible) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass = {};
    if (!GetClassInfoW(instance, kHostWindowClass, &windowClass)) {
        windowClass.lpfnWndProc = ActiveXHostWindowProc;
        windowClass.hInstance = instance;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kHostWindowClass;
        RegisterClassW(&windowClass);
    }
    const DWORD style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | (visible ? WS_VISIBLE : 0);
    return CreateWindowExW(0, kHostWindowClass, L"", style, rect.left, rect.top, rect.right - rect.left,
                           rect.bottom - rect.top, parent, nullptr, instance, &owner);
}

void DestroyActiveXHostWindow(HWND window) {
    if (!window)
        return;
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
}

}  // namespace SkinKit
