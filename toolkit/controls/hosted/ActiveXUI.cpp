#include "toolkit/controls/hosted/ActiveXUI.h"

#include <wchar.h>

#include "toolkit/controls/base/AttributeTable.h"
#include "toolkit/controls/base/AttributeValue.h"
#include "toolkit/controls/base/ControlTree.h"
#include "toolkit/controls/hosted/ActiveXSite.h"
#include "toolkit/ground/ArgbColor.h"
#include "toolkit/ground/SkinPath.h"
#include "toolkit/ground/SystemLibrary.h"
#include "toolkit/window/AccessibleUI.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

namespace {

using GetClassObjectFunction = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
using CanUnloadFunction = HRESULT(WINAPI*)();

// GetProcAddress gives every export the same type.
template <typename Function>
Function FindExport(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Controls are apartment-threaded windows: the thread must be in a single-threaded apartment of
// its own. A thread without COM may still report the process's implicit multithreaded one.
HRESULT CheckApartment() {
    APTTYPE type;
    APTTYPEQUALIFIER qualifier;
    if (FAILED(CoGetApartmentType(&type, &qualifier)))
        return CO_E_NOTINITIALIZED;
    if (type == APTTYPE_STA || type == APTTYPE_MAINSTA)
        return S_OK;
    return qualifier == APTTYPEQUALIFIER_IMPLICIT_MTA ? CO_E_NOTINITIALIZED : RPC_E_WRONG_THREAD;
}

HRESULT ParseClassId(const CUIString& text, CLSID& clsid) {
    if (text.IsEmpty())
        return REGDB_E_CLASSNOTREG;
    if (text.Data()[0] == L'{')
        return CLSIDFromString(text.Data(), &clsid);
    return CLSIDFromProgID(text.Data(), &clsid);
}

// The folder of the module set at start-up, or of the program when none was set.
CUIString ProgramFolder() {
    const CUIString folder = CWindowManagerUI::GetModuleFolder();
    if (!folder.IsEmpty())
        return folder;
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const CUIString file(path);
    const int slash = file.FindLastChar(L'\\');
    return slash < 0 ? CUIString() : file.LeftPart(slash + 1);
}

bool IsPlainFileName(const CUIString& name) {
    return !name.IsEmpty() && !wcspbrk(name.Data(), L"\\/:");
}

}  // namespace

CActiveXUI::CActiveXUI() = default;

CActiveXUI::~CActiveXUI() {
    ReleaseControl();
}

DISPPARAMS* CActiveXUI::EventParamsOf(const TNotifyMsg& msg) {
    return msg.type == L"activexevent" ? msg.payload.As<DISPPARAMS>() : nullptr;
}

// Identity and tree ----------------------------------------------------------------------------

const wchar_t* CActiveXUI::GetControlClass() const {
    return L"ActiveX";
}

void* CActiveXUI::GetInterfaceOf(const wchar_t* name) {
    if (name && wcscmp(name, L"ActiveX") == 0)
        return this;
    return CControlUI::GetInterfaceOf(name);
}

HWND CActiveXUI::GetHostedWindow() const {
    return hostWindow_;
}

void CActiveXUI::AttachToManager(CWindowManagerUI* manager, CControlUI* parent, bool initialize) {
    // The host window is a child of the old window: the control cannot move with it.
    if (manager != manager_)
        ReleaseControl();
    CControlUI::AttachToManager(manager, parent, initialize);
    const bool joined = manager && initialize && !live_;
    live_ = manager && (initialize || live_);
    if (joined && !delayCreate_ && !createTried_)
        CreateControl();
    else
        PlaceHostWindow();
}

void CActiveXUI::SetShown(bool shown) {
    CControlUI::SetShown(shown);
    CreateWhenShown();
    PlaceHostWindow();
}

void CActiveXUI::SetShownByParent(bool shown) {
    CControlUI::SetShownByParent(shown);
    CreateWhenShown();
    PlaceHostWindow();
}

// Geometry, events, attributes -------------------------------------------------------------------

void CActiveXUI::SetItemRect(const RECT& rect, bool invalidate) {
    CControlUI::SetItemRect(rect, invalidate);
    CreateWhenShown();
    PlaceHostWindow();
}

void CActiveXUI::MoveBy(int dx, int dy, bool invalidate) {
    CControlUI::MoveBy(dx, dy, invalidate);
    PlaceHostWindow();
}

void CActiveXUI::HandleEvent(TUIEvent& event) {
    if (event.type == UIEVT_SETFOCUS)
        FocusControlWindow();
    CControlUI::HandleEvent(event);
}

const TAttributeRule<CActiveXUI> kActiveXAttributes[] = {
    {L"clsid", [](CActiveXUI& control, const wchar_t* value) { control.SetClassId(value); }},
    {L"module", [](CActiveXUI& control, const wchar_t* value) { control.SetModuleName(value); }},
    {L"delaycreate",
     [](CActiveXUI& control, const wchar_t* value) { control.SetDelayCreate(ParseBoolValue(value)); }},
};

void CActiveXUI::ApplyAttribute(const wchar_t* name, const wchar_t* value) {
    if (!ApplyAttributeRule(kActiveXAttributes, *this, name, value))
        CControlUI::ApplyAttribute(name, value);
}

// Creation -------------------------------------------------------------------------------------

bool CActiveXUI::CreateControl() {
    if (object_)
        return true;
    createTried_ = true;
    if (!manager_ || !IsWindow(manager_->GetPaintWindow())) {
        createResult_ = E_UNEXPECTED;
        return false;
    }
    if (!IsAdmitted()) {
        createResult_ = E_ACCESSDENIED;
        return false;
    }
    createResult_ = CheckApartment();
    if (FAILED(createResult_))
        return false;
    createResult_ = CreateObject();
    if (SUCCEEDED(createResult_))
        createResult_ = Activate();
    if (FAILED(createResult_)) {
        const HRESULT failure = createResult_;
        ReleaseControl();
        createResult_ = failure;
        return false;
    }
    createResult_ = S_OK;
    ConnectEvents();
    manager_->AddTranslator(&acceleratorOffer_);
    manager_->AddWindowFilter(&destroyWatch_);
    OnControlCreated();
    return true;
}

// A restricted window makes only a control its class vouches for, and loads no module.
bool CActiveXUI::IsAdmitted() {
    if (moduleName_.IsEmpty() && IsSafeWhenRestricted())
        return true;
    const CUIString description = moduleName_.IsEmpty() ? classId_ : moduleName_ + L" " + classId_;
    return manager_->RestrictedMode().AdmitsHostedControl(description.Data());
}

HRESULT CActiveXUI::MakeClassFactory(REFCLSID clsid, CComRef<IClassFactory>& factory) {
    if (moduleName_.IsEmpty())
        return CoGetClassObject(clsid, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, factory.OutVoid());
    // Only a DLL beside the program: a skin must not load code from anywhere else.
    if (!IsPlainFileName(moduleName_))
        return HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);
    const CUIString path = ProgramFolder() + moduleName_.Data();
    if (IsNetworkOrDevicePath(path.Data()))
        return HRESULT_FROM_WIN32(ERROR_BAD_NETPATH);
    module_ = LoadLibraryAt(path.Data());
    if (!module_)
        return HRESULT_FROM_WIN32(GetLastError());
    const auto getClassObject = FindExport<GetClassObjectFunction>(module_, "DllGetClassObject");
    if (!getClassObject)
        return HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);
    return getClassObject(clsid, IID_IClassFactory, factory.OutVoid());
}

// A class factory may hand back an object without the interface it was asked for, so the object
// is made as a plain IUnknown and asked for IOleObject: one without it is refused like a class
// that is not there.
HRESULT CActiveXUI::CreateObject() {
    CLSID clsid;
    HRESULT result = ParseClassId(classId_, clsid);
    if (FAILED(result))
        return result;
    CComRef<IClassFactory> factory;
    result = MakeClassFactory(clsid, factory);
    if (FAILED(result))
        return result;
    if (!factory)
        return E_UNEXPECTED;
    CComRef<IUnknown> made;
    result = factory->CreateInstance(nullptr, IID_IUnknown, made.OutVoid());
    if (FAILED(result))
        return result;
    if (!made)
        return E_UNEXPECTED;
    return made.Query(IID_IOleObject, object_);
}

HRESULT CActiveXUI::InitializeObject() {
    // A control that cannot say its status is taken to want nothing special.
    DWORD status = 0;
    if (FAILED(object_->GetMiscStatus(DVASPECT_CONTENT, &status)))
        status = 0;
    const bool siteFirst = (status & OLEMISC_SETCLIENTSITEFIRST) != 0;
    HRESULT result = siteFirst ? object_->SetClientSite(site_.Get()) : S_OK;
    if (FAILED(result))
        return result;
    CComRef<IPersistStreamInit> persist;
    if (SUCCEEDED(object_.Query(IID_IPersistStreamInit, persist))) {
        result = persist->InitNew();
        if (FAILED(result))
            return result;
    }
    if (!siteFirst) {
        result = object_->SetClientSite(site_.Get());
        if (FAILED(result))
            return result;
    }
    // The names are for the control's own captions: many controls do not take them.
    result = object_->SetHostNames(L"SkinKit", nullptr);
    return result == E_NOTIMPL ? S_OK : result;
}

// The standard order of a container: the site first when the control asks for it, then a fresh
// state, then in-place activation in the host window.
HRESULT CActiveXUI::Activate() {
    // Without it the toolkit's own painting would cover the control's window until that repaints.
    const HWND paintWindow = manager_->GetPaintWindow();
    const LONG style = GetWindowLongW(paintWindow, GWL_STYLE);
    if (!(style & WS_CLIPCHILDREN))
        SetWindowLongW(paintWindow, GWL_STYLE, style | WS_CLIPCHILDREN);
    ComputeHostRect();
    hostWindow_ = CreateActiveXHostWindow(*this, paintWindow, hostRect_, false);
    if (!hostWindow_)
        return HRESULT_FROM_WIN32(GetLastError());
    site_ = CComRef<CActiveXSite>(new CActiveXSite(*this, hostWindow_));
    HRESULT result = InitializeObject();
    if (FAILED(result))
        return result;
    const RECT position = ControlRectInHost();
    result = object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_.Get(), 0, hostWindow_, &position);
    if (FAILED(result))
        return result;
    object_.Query(IID_IOleInPlaceObject, inPlaceObject_);
    if (inPlaceObject_ && FAILED(inPlaceObject_->GetWindow(&controlWindow_)))
        controlWindow_ = nullptr;
    manager_->RegisterChildWindow(hostWindow_, this);
    if (controlWindow_)
        manager_->RegisterChildWindow(controlWindow_, this);
    PlaceHostWindow();
    return S_OK;
}

void CActiveXUI::ConnectEvents() {
    IID events;
    if (!GetEventInterface(events))
        return;
    CComRef<IConnectionPointContainer> container;
    if (FAILED(object_.Query(IID_IConnectionPointContainer, container)))
        return;
    if (FAILED(container->FindConnectionPoint(events, eventPoint_.Out())) || !eventPoint_) {
        eventPoint_.Reset();
        return;
    }
    sink_ = CComRef<CActiveXEventSink>(new CActiveXEventSink(*this, events));
    if (FAILED(eventPoint_->Advise(sink_.Get(), &eventCookie_)))
        DisconnectEvents();
}

void CActiveXUI::DisconnectEvents() {
    if (eventPoint_ && eventCookie_)
        eventPoint_->Unadvise(eventCookie_);
    eventCookie_ = 0;
    eventPoint_.Reset();
    if (sink_)
        sink_->Detach();
    sink_.Reset();
}

// Release --------------------------------------------------------------------------------------

void CActiveXUI::ReleaseControl() {
    if (releasing_ || (!object_ && !hostWindow_ && !module_))
        return;
    releasing_ = true;
    if (object_)
        OnControlReleasing();
    DisconnectEvents();
    if (manager_) {
        manager_->RemoveTranslator(&acceleratorOffer_);
        manager_->RemoveWindowFilter(&destroyWatch_);
    }
    if (inPlaceObject_)
        inPlaceObject_->InPlaceDeactivate();
    inPlaceObject_.Reset();
    if (object_) {
        object_->Close(OLECLOSE_NOSAVE);
        object_->SetClientSite(nullptr);
    }
    object_.Reset();
    if (site_)
        site_->Detach();
    site_.Reset();
    DestroyActiveXHostWindow(hostWindow_);
    hostWindow_ = nullptr;
    controlWindow_ = nullptr;
    UnloadModule();
    createResult_ = S_FALSE;
    createTried_ = false;
    releasing_ = false;
}

// A module whose objects are still held somewhere stays loaded: unloading it would leave those
// references pointing at nothing.
void CActiveXUI::UnloadModule() {
    if (!module_)
        return;
    const auto canUnload = FindExport<CanUnloadFunction>(module_, "DllCanUnloadNow");
    if (!canUnload || canUnload() == S_OK)
        FreeLibrary(module_);
    module_ = nullptr;
}

HRESULT CActiveXUI::GetControl(REFIID iid, void** out) const {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (!object_)
        return E_NOINTERFACE;
    return object_->QueryInterface(iid, out);
}

// Placement and focus ----------------------------------------------------------------------------

void CActiveXUI::CreateWhenShown() {
    if (delayCreate_ && live_ && !createTried_ && !object_ && IsShown() && !itemRect_.IsEmpty())
        CreateControl();
}

bool CActiveXUI::ComputeHostRect() {
    CUIRect visible = itemRect_;
    const bool show = live_ && IsShown() && IsInWindowTree(*this) && ClipToAncestors(visible);
    hostRect_ = show ? visible : itemRect_;
    return show;
}

RECT CActiveXUI::ControlRectInHost() const {
    CUIRect rect = itemRect_;
    rect.Offset(-hostRect_.left, -hostRect_.top);
    return rect;
}

RECT CActiveXUI::HostClipRect() const {
    return RECT{0, 0, hostRect_.Width(), hostRect_.Height()};
}

// A control partly outside its ancestors (scrolled out of its container) keeps its full size in
// a host window that covers only the part inside: the host window clips it.
void CActiveXUI::PlaceHostWindow() {
    if (!hostWindow_)
        return;
    const bool show = ComputeHostRect();
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    SetWindowPos(hostWindow_, nullptr, hostRect_.left, hostRect_.top, hostRect_.Width(), hostRect_.Height(),
                 flags);
    if (!inPlaceObject_)
        return;
    const RECT position = ControlRectInHost();
    const RECT clip = HostClipRect();
    inPlaceObject_->SetObjectRects(&position, &clip);
}

void CActiveXUI::OnHostClicked() {
    FocusControlWindow();
    if (manager_)
        manager_->SetFocusedControl(this, false);
}

void CActiveXUI::OnControlFocus(bool gotFocus) {
    if (gotFocus && manager_)
        manager_->SetFocusedControl(this, false);
}

void CActiveXUI::FocusControlWindow() {
    if (!hostWindow_)
        return;
    const HWND focus = GetFocus();
    if (focus && IsChild(hostWindow_, focus))
        return;
    SetFocus(controlWindow_ ? controlWindow_ : hostWindow_);
}

COLORREF CActiveXUI::AmbientBackColor() const {
    if (!backColor_)
        return GetSysColor(COLOR_WINDOW);
    return ToColorRef(backColor_);
}

LRESULT CActiveXUI::CAcceleratorOffer::OfferAccelerator(MSG* msg) {
    IOleInPlaceActiveObject* const active = owner_.site_ ? owner_.site_->ActiveObject() : nullptr;
    if (!active || !owner_.hostWindow_ || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST)
        return 1;
    if (msg->hwnd != owner_.hostWindow_ && !IsChild(owner_.hostWindow_, msg->hwnd))
        return 1;
    return active->TranslateAccelerator(msg) == S_OK ? 0 : 1;
}

LRESULT CActiveXUI::CDestroyWatch::FilterMessage(UINT message, WPARAM, LPARAM, bool&) {
    if (message == WM_DESTROY)
        owner_.ReleaseControl();
    return 0;
}

// Extension points -------------------------------------------------------------------------------

void CActiveXUI::OnControlCreated() {}

void CActiveXUI::OnControlReleasing() {}

bool CActiveXUI::IsSafeWhenRestricted() const {
    return false;
}

bool CActiveXUI::GetEventInterface(IID& iid) {
    CComRef<IProvideClassInfo2> info;
    if (FAILED(object_.Query(IID_IProvideClassInfo2, info)))
        return false;
    return SUCCEEDED(info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &iid));
}

void CActiveXUI::OnControlEvent(DISPID id, DISPPARAMS* params, VARIANT*) {
    if (manager_)
        manager_->RaiseNotification(this, L"activexevent", CNotifyPayload(params), static_cast<WPARAM>(id));
}

// Settings ---------------------------------------------------------------------------------------

void CActiveXUI::SetClassId(const wchar_t* classId) {
    ReplaceSetting(classId_, classId);
}

void CActiveXUI::SetModuleName(const wchar_t* moduleName) {
    ReplaceSetting(moduleName_, moduleName);
}

// A control made under the old setting is made again under the new one.
void CActiveXUI::ReplaceSetting(CUIString& setting, const wchar_t* value) {
    if (setting == (value ? value : L""))
        return;
    setting = value;
    const bool wasThere = static_cast<bool>(object_);
    ReleaseControl();
    if (wasThere)
        CreateControl();
}

void CActiveXUI::SetDelayCreate(bool delay) {
    delayCreate_ = delay;
}

// Accessibility --------------------------------------------------------------------------------

void CActiveXUI::DescribeForAccessibility(TAccessibleInfo& info) {
    CControlUI::DescribeForAccessibility(info);
    info.exposed = true;
    info.role = ROLE_SYSTEM_CLIENT;
}

}  // namespace SkinKit
