#include "toolkit/controls/layout/ChildLayoutUI.h"

#include <wchar.h>

#include "toolkit/controls/base/AttributeTable.h"
#include "toolkit/ground/NameOrId.h"
#include "toolkit/skin/SkinBuilder.h"

namespace SkinKit {

CChildLayoutUI::CChildLayoutUI() = default;

CChildLayoutUI::~CChildLayoutUI() = default;

const wchar_t* CChildLayoutUI::GetControlClass() const {
    return L"ChildLayout";
}

void* CChildLayoutUI::GetInterfaceOf(const wchar_t* name) {
    if (name && wcscmp(name, L"ChildLayout") == 0)
        return this;
    return CContainerUI::GetInterfaceOf(name);
}

// Source -----------------------------------------------------------------------------------------

void CChildLayoutUI::SetPageSource(const wchar_t* source) {
    if (source_ == (source ? source : L""))
        return;
    source_ = source;
    if (initialized_)
        BuildPage();
}

void CChildLayoutUI::SetBuildContext(IDialogBuilderCallback* callback,
                                     const wchar_t* resourceType,
                                     std::shared_ptr<TSkinPageOrigin> origin) {
    callback_ = callback;
    origin_ = std::move(origin);
    // A type given by number is kept as the number; a named one is copied, since the builder's
    // caller owns the text.
    resourceTypeId_ = resourceType && IS_INTRESOURCE(resourceType) ? LOWORD(resourceType) : 0;
    resourceTypeName_ = resourceType && !IS_INTRESOURCE(resourceType) ? resourceType : L"";
}

const wchar_t* CChildLayoutUI::ResourceType() const {
    if (resourceTypeId_ != 0)
        return MAKEINTRESOURCEW(resourceTypeId_);
    return resourceTypeName_.IsEmpty() ? nullptr : resourceTypeName_.Data();
}

void CChildLayoutUI::OnInitialize() {
    initialized_ = true;
    if (builtSource_ != source_)
        BuildPage();
    CContainerUI::OnInitialize();
}

void CChildLayoutUI::BuildPage() {
    // Detached, the page is built when the layout is next initialised.
    if (!manager_)
        return;
    RemoveAllItems();
    builtSource_ = source_;
    if (source_.IsEmpty())
        return;
    CSkinBuilder builder;
    builder.SetPageOrigin(origin_);
    const wchar_t* const type = ResourceType();
    if (type)
        builder.Build(CNameOrId(static_cast<unsigned>(wcstol(source_.Data(), nullptr, 10))), type, callback_,
                      manager_, this);
    else
        builder.Build(CNameOrId(source_.Data()), nullptr, callback_, manager_, this);
    RequestRelayout();
}

// Attributes -------------------------------------------------------------------------------------

const TAttributeRule<CChildLayoutUI> kChildLayoutAttributes[] = {
    {L"source", [](CChildLayoutUI& control, const wchar_t* value) { control.SetPageSource(value); }},
};

void CChildLayoutUI::ApplyAttribute(const wchar_t* name, const wchar_t* value) {
    if (!ApplyAttributeRule(kChildLayoutAttributes, *this, name, value))
        CContainerUI::ApplyAttribute(name, value);
}

}  // namespace SkinKit
