#include "toolkit/controls/hosted/WebBrowserUI.h"

#include <exdispid.h>
#include <wchar.h>

#include "toolkit/controls/base/AttributeTable.h"
#include "toolkit/window/AccessibleUI.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

namespace {

constexpr wchar_t kWebBrowserClassId[] = L"{8856F961-340A-11D0-A96B-00C04FD705A2}";

// An event argument, looked through a VT_BYREF | VT_VARIANT wrapper where there is one.
VARIANT* Argument(DISPPARAMS& params, UINT fromLast) {
    if (fromLast >= params.cArgs)
        return nullptr;
    VARIANT* argument = &params.rgvarg[params.cArgs - 1 - fromLast];
    if (argument->vt == (VT_BYREF | VT_VARIANT) && argument->pvarVal)
        argument = argument->pvarVal;
    return argument;
}

const wchar_t* TextArgument(DISPPARAMS& params, UINT fromLast) {
    VARIANT* const argument = Argument(params, fromLast);
    if (!argument)
        return L"";
    if (argument->vt == VT_BSTR)
        return argument->bstrVal ? argument->bstrVal : L"";
    if (argument->vt == (VT_BYREF | VT_BSTR) && argument->pbstrVal && *argument->pbstrVal)
        return *argument->pbstrVal;
    return L"";
}

IDispatch* DispatchArgument(DISPPARAMS& params, UINT fromLast) {
    VARIANT* const argument = Argument(params, fromLast);
    if (!argument)
        return nullptr;
    if (argument->vt == VT_DISPATCH)
        return argument->pdispVal;
    if (argument->vt == (VT_BYREF | VT_DISPATCH) && argument->ppdispVal)
        return *argument->ppdispVal;
    return nullptr;
}

VARIANT_BOOL* CancelArgument(DISPPARAMS& params, UINT fromLast) {
    VARIANT* const argument = Argument(params, fromLast);
    return argument && argument->vt == (VT_BYREF | VT_BOOL) ? argument->pboolVal : nullptr;
}

class CBstr {
public:
    explicit CBstr(const wchar_t* text) : text_(SysAllocString(text)) {}
    ~CBstr() { SysFreeString(text_); }
    CBstr(const CBstr&) = delete;
    CBstr& operator=(const CBstr&) = delete;
    BSTR Get() const { return text_; }

private:
    BSTR text_;
};

}  // namespace

TWebBrowserRequest* CWebBrowserUI::RequestOf(const TNotifyMsg& msg) {
    if (msg.type != L"navigating" && msg.type != L"newwindow")
        return nullptr;
    return msg.payload.As<TWebBrowserRequest>();
}

const wchar_t* CWebBrowserUI::TextOf(const TNotifyMsg& msg) {
    if (const TWebBrowserRequest* const request = RequestOf(msg))
        return request->url;
    if (msg.type != L"navigated" && msg.type != L"loaded" && msg.type != L"titlechanged")
        return nullptr;
    return msg.payload.As<const wchar_t>();
}

CWebBrowserUI::CWebBrowserUI() {
    SetClassId(kWebBrowserClassId);
}

CWebBrowserUI::~CWebBrowserUI() {
    // The browser must go while this class's overrides can still answer its last events.
    ReleaseControl();
}

const wchar_t* CWebBrowserUI::GetControlClass() const {
    return L"WebBrowser";
}

void* CWebBrowserUI::GetInterfaceOf(const wchar_t* name) {
    if (name && wcscmp(name, L"WebBrowser") == 0)
        return this;
    return CActiveXUI::GetInterfaceOf(name);
}

const TAttributeRule<CWebBrowserUI> kWebBrowserAttributes[] = {
    {L"url", [](CWebBrowserUI& control, const wchar_t* value) { control.SetStartUrl(value); }},
};

void CWebBrowserUI::ApplyAttribute(const wchar_t* name, const wchar_t* value) {
    if (!ApplyAttributeRule(kWebBrowserAttributes, *this, name, value))
        CActiveXUI::ApplyAttribute(name, value);
}

void CWebBrowserUI::DescribeForAccessibility(TAccessibleInfo& info) {
    CActiveXUI::DescribeForAccessibility(info);
    info.hasValue = true;
    BSTR location = nullptr;
    if (browser_ && SUCCEEDED(browser_->get_LocationURL(&location)) && location)
        info.value = location;
    SysFreeString(location);
}

// Navigation -------------------------------------------------------------------------------------

bool CWebBrowserUI::Navigate(const wchar_t* url) {
    if (!browser_ || !url || !*url || !manager_ || !manager_->RestrictedMode().AdmitsNavigation(url))
        return false;
    const CBstr address(url);
    VARIANT empty;
    VariantInit(&empty);
    return SUCCEEDED(browser_->Navigate(address.Get(), &empty, &empty, &empty, &empty));
}

bool CWebBrowserUI::GoBack() {
    return browser_ && SUCCEEDED(browser_->GoBack());
}

bool CWebBrowserUI::GoForward() {
    return browser_ && SUCCEEDED(browser_->GoForward());
}

bool CWebBrowserUI::Refresh() {
    return browser_ && SUCCEEDED(browser_->Refresh());
}

bool CWebBrowserUI::Stop() {
    return browser_ && SUCCEEDED(browser_->Stop());
}

void CWebBrowserUI::SetStartUrl(const wchar_t* url) {
    startUrl_ = url;
}

// The hosted browser -----------------------------------------------------------------------------

void CWebBrowserUI::OnControlCreated() {
    if (FAILED(object_.Query(IID_IWebBrowser2, browser_)))
        return;
    // Script errors and other prompts of the browser would be message boxes of this program.
    browser_->put_Silent(VARIANT_TRUE);
    if (!startUrl_.IsEmpty())
        Navigate(startUrl_.Data());
}

void CWebBrowserUI::OnControlReleasing() {
    if (!browser_)
        return;
    browser_->Stop();
    browser_.Reset();
}

bool CWebBrowserUI::IsSafeWhenRestricted() const {
    return GetClassId().CompareIgnoreCase(kWebBrowserClassId) == 0;
}

bool CWebBrowserUI::GetEventInterface(IID& iid) {
    iid = DIID_DWebBrowserEvents2;
    return true;
}

void CWebBrowserUI::OnControlEvent(DISPID id, DISPPARAMS* params, VARIANT*) {
    if (!params || !manager_)
        return;
    switch (id) {
        case DISPID_BEFORENAVIGATE2:
            OnBeforeNavigate(*params);
            return;
        case DISPID_NAVIGATECOMPLETE2:
            OnNavigateComplete(*params);
            return;
        case DISPID_DOCUMENTCOMPLETE:
            RaiseWithAddress(L"loaded", *params);
            return;
        case DISPID_TITLECHANGE:
            manager_->RaiseNotification(this, L"titlechanged", CNotifyPayload(TextArgument(*params, 0)));
            return;
        // NewWindow2 comes first and carries no address; NewWindow3, which every browser control
        // since Windows XP SP2 fires after it, decides.
        case DISPID_NEWWINDOW3:
            OnNewWindow(*params);
            return;
        default:
            return;
    }
}

bool CWebBrowserUI::IsTopLevel(IDispatch* frame) const {
    if (!frame || !browser_)
        return false;
    CComRef<IUnknown> frameIdentity;
    CComRef<IUnknown> browserIdentity;
    CComRef<IDispatch>(frame).Query(IID_IUnknown, frameIdentity);
    browser_.Query(IID_IUnknown, browserIdentity);
    return frameIdentity && frameIdentity.Get() == browserIdentity.Get();
}

// BeforeNavigate2(pDisp, URL, Flags, TargetFrameName, PostData, Headers, Cancel)
void CWebBrowserUI::OnBeforeNavigate(DISPPARAMS& params) {
    TWebBrowserRequest request;
    request.url = TextArgument(params, 1);
    VARIANT_BOOL* const cancel = CancelArgument(params, 6);
    request.cancel = cancel && *cancel != VARIANT_FALSE;
    // A page's link or script is held to the same rules as the skin's address.
    if (!manager_->RestrictedMode().AdmitsNavigation(request.url)) {
        CancelOrStop(cancel);
        return;
    }
    RaiseWithRequest(L"navigating", request);
    if (cancel)
        *cancel = request.cancel ? VARIANT_TRUE : VARIANT_FALSE;
}

// Events whose cancel flag is missing are stopped instead: a refusal must hold.
void CWebBrowserUI::CancelOrStop(VARIANT_BOOL* cancel) {
    if (cancel)
        *cancel = VARIANT_TRUE;
    else if (browser_)
        browser_->Stop();
}

// NavigateComplete2(pDisp, URL) and DocumentComplete(pDisp, URL)
void CWebBrowserUI::RaiseWithAddress(const wchar_t* type, DISPPARAMS& params) {
    manager_->RaiseNotification(this, type, CNotifyPayload(TextArgument(params, 1)), 0,
                                IsTopLevel(DispatchArgument(params, 0)) ? 1 : 0);
}

void CWebBrowserUI::RaiseWithRequest(const wchar_t* type, TWebBrowserRequest& request) {
    manager_->RaiseNotification(this, type, CNotifyPayload(&request));
}

// NavigateComplete2(pDisp, URL): only the top-level document changes the browser's address.
void CWebBrowserUI::OnNavigateComplete(DISPPARAMS& params) {
    if (IsTopLevel(DispatchArgument(params, 0)))
        NotifyAccessibility(EVENT_OBJECT_VALUECHANGE);
    RaiseWithAddress(L"navigated", params);
}

// NewWindow3(ppDisp, Cancel, dwFlags, bstrUrlContext, bstrUrl)
void CWebBrowserUI::OnNewWindow(DISPPARAMS& params) {
    TWebBrowserRequest request;
    request.url = TextArgument(params, 4);
    request.cancel = true;
    CRestrictedModeUI& rules = manager_->RestrictedMode();
    if (!rules.AdmitsNewWindow(request.url) || !rules.AdmitsNavigation(request.url)) {
        CancelOrStop(CancelArgument(params, 1));
        return;
    }
    RaiseWithRequest(L"newwindow", request);
    // The listener's reference is ours now: handed on to the caller, or given back.
    CComRef<IDispatch> newBrowser = CComRef<IDispatch>::Adopt(request.newBrowser);
    VARIANT* const target = Argument(params, 0);
    if (newBrowser && target && target->vt == (VT_BYREF | VT_DISPATCH) && target->ppdispVal) {
        *target->ppdispVal = newBrowser.Detach();
        request.cancel = false;
    }
    if (VARIANT_BOOL* const cancel = CancelArgument(params, 1))
        *cancel = request.cancel ? VARIANT_TRUE : VARIANT_FALSE;
}

}  // namespace SkinKit
