#pragma once

#include <windows.h>

#include <exdisp.h>

#include "toolkit/controls/hosted/ActiveXUI.h"

namespace SkinKit {

// What "navigating" and "newwindow" carry, read with RequestOf, for the time of the
// notification. A listener sets cancel to stop the navigation; a new window starts cancelled and opens only
// when a listener clears cancel (the system then opens its own window) or hands over a browser
// of its own in newBrowser (with a reference for the caller). What the window's restricted mode
// refuses is cancelled before any listener hears of it.
struct TWebBrowserRequest {
    const wchar_t* url = nullptr;
    bool cancel = false;
    IDispatch* newBrowser = nullptr;
};

// The system web browser control hosted like any ActiveX control. Its events become the
// notifications "navigating" (a TWebBrowserRequest), "navigated" and "loaded" (the address, lParam
// 1 for the top-level document, 0 for a frame), "titlechanged" (the title) and "newwindow" (a
// TWebBrowserRequest). RequestOf and TextOf read them; both are valid only during the
// notification.
class CWebBrowserUI : public CActiveXUI {
public:
    CWebBrowserUI();
    ~CWebBrowserUI() override;

    // The request of a "navigating" or "newwindow" notification; null for any other.
    static TWebBrowserRequest* RequestOf(const TNotifyMsg& msg);
    // The address of "navigating", "navigated", "loaded" and "newwindow", the title of
    // "titlechanged"; null for any other notification.
    static const wchar_t* TextOf(const TNotifyMsg& msg);

    const wchar_t* GetControlClass() const override;
    void* GetInterfaceOf(const wchar_t* name) override;
    void ApplyAttribute(const wchar_t* name, const wchar_t* value) override;
    // As Internet Explorer's document does, the browser reads the address of its page as its
    // value, and announces a new one when a top-level navigation completes.
    void DescribeForAccessibility(TAccessibleInfo& info) override;

    // Navigation: false when there is no browser or it refused. -------------------------------
    bool Navigate(const wchar_t* url);
    bool GoBack();
    bool GoForward();
    bool Refresh();
    bool Stop();
    // Not AddRef'd: valid while the browser is there; null before it is created.
    IWebBrowser2* GetWebBrowser2() const { return browser_.Get(); }

    // The address navigated to as soon as the browser is created.
    const CUIString& GetStartUrl() const { return startUrl_; }
    void SetStartUrl(const wchar_t* url);

protected:
    void OnControlCreated() override;
    void OnControlReleasing() override;
    bool GetEventInterface(IID& iid) override;
    void OnControlEvent(DISPID id, DISPPARAMS* params, VARIANT* result) override;
    // The system's browser class, which the window's navigation rules keep in bounds.
    bool IsSafeWhenRestricted() const override;

private:
    // Each takes the event's arguments, which DISPPARAMS holds in reverse order.
    void OnBeforeNavigate(DISPPARAMS& params);
    void OnNewWindow(DISPPARAMS& params);
    void CancelOrStop(VARIANT_BOOL* cancel);
    void RaiseWithAddress(const wchar_t* type, DISPPARAMS& params);
    void RaiseWithRequest(const wchar_t* type, TWebBrowserRequest& request);
    void OnNavigateComplete(DISPPARAMS& params);
    bool IsTopLevel(IDispatch* frame) const;

    CComRef<IWebBrowser2> browser_;
    CUIString startUrl_;
};

}  // namespace SkinKit
