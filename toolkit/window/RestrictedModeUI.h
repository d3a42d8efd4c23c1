#pragma once

#include <set>
#include <string>

#include "toolkit/window/SkinError.h"
#include "toolkit/window/SkinImageFiles.h"

namespace SkinKit {

// An application object that decides where a restricted window's web browser may go.
class INavigationFilterUI {
public:
    // Called on the window's thread with the address as the page or the skin gave it.
    virtual bool AllowsNavigation(const wchar_t* url) = 0;

protected:
    ~INavigationFilterUI() = default;
};

// What a window does with a skin it does not trust. An application switches it on before it
// builds the skin; from then on the skin is data: images, documents and pages come only from
// the skin's archive, folder or resources, no ActiveX control is made and no module loaded, and
// the web browser goes only where the navigation filter allows (without one, https: and
// about:blank) and opens no window. In every mode, nothing is read from a network or device
// path. Every refusal is reported to the window's skin error log.
class CRestrictedModeUI {
public:
    explicit CRestrictedModeUI(CSkinErrorLog& errors) : errors_(&errors) {}
    CRestrictedModeUI(const CRestrictedModeUI&) = delete;
    CRestrictedModeUI& operator=(const CRestrictedModeUI&) = delete;

    void Enable(bool on = true) { on_ = on; }
    bool IsOn() const { return on_; }
    ImageReach Reach() const { return on_ ? ImageReach::SkinOnly : ImageReach::SkinOrPath; }
    // Null goes back to https: and about:blank. The filter must outlive the window manager.
    void SetNavigationFilter(INavigationFilterUI* filter) { filter_ = filter; }
    // A pop-up window of a restricted one is restricted alike and reports to the same log.
    void Follow(const CRestrictedModeUI& owner);

    // Each says whether the skin may have what it asks for, and reports it when not; the same
    // refusal is reported once. what names the kind of file for the report ("image",
    // "document"); place, where the skin asked for it, when known (else the name itself).
    bool AdmitsSkinName(const wchar_t* name, const wchar_t* what, const TSkinError& place = TSkinError());
    bool AdmitsNavigation(const wchar_t* url);
    // An ActiveX control that the window would make; description names it for the report.
    bool AdmitsHostedControl(const wchar_t* description);
    bool AdmitsNewWindow(const wchar_t* url);

    void Refuse(const TSkinError& place, const CUIString& text);

private:
    bool IsAllowedAddress(const wchar_t* url) const;

    CSkinErrorLog* errors_;
    bool on_ = false;
    INavigationFilterUI* filter_ = nullptr;
    std::set<std::wstring> reported_;
};

}  // namespace SkinKit
