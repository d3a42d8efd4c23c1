#include <wchar.h>

#include <algorithm>

#include "toolkit/controls/base/AttributeTable.h"
#include "toolkit/controls/base/AttributeValue.h"
#include "toolkit/controls/base/ControlUI.h"
#include "toolkit/ground/SkinValueWatch.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

namespace {

bool HasComma(const wchar_t* value) {
    return wcschr(value, L',') != nullptr;
}

void ApplyPos(CControlUI& control, const wchar_t* value) {
    const CUIRect pos = ParseRectValue(value);
    control.SetFloatOffset(pos.left, pos.top);
    control.SetPresetWidth(pos.right - pos.left);
    control.SetPresetHeight(pos.bottom - pos.top);
}

void ApplyBackColor(CControlUI& control, const wchar_t* value) {
    control.SetBackColor(ParseColorValue(value, true));
}

// One width for every side, or four separated by commas.
void ApplyBorderSize(CControlUI& control, const wchar_t* value) {
    if (!HasComma(value)) {
        control.SetOutlineWidth(ParseIntValue(value));
        return;
    }
    const CUIRect widths = ParseRectValue(value);
    control.SetOutlineWidths(widths.left, widths.top, widths.right, widths.bottom);
}

// "true", or four anchor fractions separated by commas, which make the control float as well.
void ApplyFloat(CControlUI& control, const wchar_t* value) {
    if (!HasComma(value)) {
        control.SetFloating(ParseBoolValue(value));
        return;
    }
    const TFloatAnchors anchors = ParseFractionsValue(value);
    control.SetFloatAnchors(anchors.left, anchors.top, anchors.right, anchors.bottom);
    control.SetFloating(true);
}

const TAttributeRule<CControlUI> kControlAttributes[] = {
    {L"pos", ApplyPos},
    {L"padding",
     [](CControlUI& control, const wchar_t* value) { control.SetLayoutPadding(ParseRectValue(value)); }},
    {L"bkcolor", ApplyBackColor},
    {L"bkcolor1", ApplyBackColor},
    {L"bkcolor2",
     [](CControlUI& control, const wchar_t* value) { control.SetBackColor2(ParseColorValue(value, true)); }},
    {L"bkcolor3",
     [](CControlUI& control, const wchar_t* value) { control.SetBackColor3(ParseColorValue(value, true)); }},
    {L"bordercolor", [](CControlUI& control,
                        const wchar_t* value) { control.SetOutlineColor(ParseColorValue(value, false)); }},
    {L"focusbordercolor",
     [](CControlUI& control, const wchar_t* value) {
         control.SetFocusOutlineColor(ParseColorValue(value, false));
     }},
    {L"colorhsl",
     [](CControlUI& control, const wchar_t* value) { control.SetHueShift(ParseBoolValue(value)); }},
    {L"bordersize", ApplyBorderSize},
    {L"borderstyle",
     [](CControlUI& control, const wchar_t* value) { control.SetOutlineStyle(ParseIntValue(value)); }},
    {L"borderround",
     [](CControlUI& control, const wchar_t* value) {
         const CUISize round = ParseSizeValue(value);
         control.SetCornerRound(round.cx, round.cy);
     }},
    {L"bkimage", [](CControlUI& control, const wchar_t* value) { control.SetBackImage(value); }},
    {L"width",
     [](CControlUI& control, const wchar_t* value) { control.SetPresetWidth(ParseIntValue(value)); }},
    {L"height",
     [](CControlUI& control, const wchar_t* value) { control.SetPresetHeight(ParseIntValue(value)); }},
    {L"minwidth",
     [](CControlUI& control, const wchar_t* value) { control.SetMinimumWidth(ParseIntValue(value)); }},
    {L"minheight",
     [](CControlUI& control, const wchar_t* value) { control.SetMinimumHeight(ParseIntValue(value)); }},
    {L"maxwidth",
     [](CControlUI& control, const wchar_t* value) { control.SetMaximumWidth(ParseIntValue(value)); }},
    {L"maxheight",
     [](CControlUI& control, const wchar_t* value) { control.SetMaximumHeight(ParseIntValue(value)); }},
    {L"name", [](CControlUI& control, const wchar_t* value) { control.SetControlName(value); }},
    {L"text", [](CControlUI& control, const wchar_t* value) { control.SetDisplayText(value); }},
    {L"tooltip", [](CControlUI& control, const wchar_t* value) { control.SetHintText(value); }},
    {L"userdata", [](CControlUI& control, const wchar_t* value) { control.SetUserString(value); }},
    {L"tag", [](CControlUI& control,
                const wchar_t* value) { control.SetTagValue(static_cast<UINT_PTR>(ParseIntValue(value))); }},
    {L"enabled",
     [](CControlUI& control, const wchar_t* value) { control.SetInteractive(ParseBoolValue(value)); }},
    {L"mouse",
     [](CControlUI& control, const wchar_t* value) { control.SetAcceptsMouse(ParseBoolValue(value)); }},
    {L"keyboard",
     [](CControlUI& control, const wchar_t* value) { control.SetAcceptsKeyboard(ParseBoolValue(value)); }},
    {L"visible", [](CControlUI& control, const wchar_t* value) { control.SetShown(ParseBoolValue(value)); }},
    {L"float", ApplyFloat},
    {L"shortcut", [](CControlUI& control, const wchar_t* value) { control.SetAccessKey(value[0]); }},
    {L"menu",
     [](CControlUI& control, const wchar_t* value) { control.SetUsesContextMenu(ParseBoolValue(value)); }},
    {L"virtualwnd", [](CControlUI& control, const wchar_t* value) { control.SetVirtualWindowName(value); }},
    {L"accname", [](CControlUI& control, const wchar_t* value) { control.SetAccessibleName(value); }},
};

}  // namespace

CUIString CControlUI::GetAttributeValue(const wchar_t*) {
    return CUIString();
}

CUIString CControlUI::GetAttributeListText() {
    return CUIString();
}

// A name no class of the chain knows is kept, so that application code can read it back.
void CControlUI::ApplyAttribute(const wchar_t* name, const wchar_t* value) {
    if (ApplyAttributeRule(kControlAttributes, *this, name, value))
        return;
    if (ISkinValueWatchUI* const watch = CSkinValueWatchScope::Current())
        watch->OnUnknownAttribute(name);
    KeepExtraAttribute(name, value);
}

void CControlUI::ApplySkinAttribute(const wchar_t* name, const wchar_t* value) {
    if (!manager_ || !value || !IsLengthAttribute(name)) {
        ApplyAttribute(name, value);
        return;
    }
    const auto kept = std::find_if(skinLengths_.begin(), skinLengths_.end(),
                                   [name](const TSkinLength& length) { return length.name == name; });
    if (kept != skinLengths_.end())
        kept->value = value;
    else
        skinLengths_.push_back({name, value});
    ApplyAttribute(name, manager_->GetScale().LengthList(value).Data());
}

void CControlUI::ApplyScale() {
    // A control that has not joined the window has no scale to apply: a page whose document sets
    // the window's scale does so while controls of the tree are still joining it.
    if (!manager_)
        return;
    const CDpiScale& scale = manager_->GetScale();
    for (const TSkinLength& length : skinLengths_)
        ApplyAttribute(length.name.Data(), scale.LengthList(length.value.Data()).Data());
}

void CControlUI::ApplyDefaultLengths() {}

void CControlUI::ApplyDefaultLength(const wchar_t* name, const wchar_t* value) {
    const bool given = std::any_of(skinLengths_.begin(), skinLengths_.end(),
                                   [name](const TSkinLength& length) { return length.name == name; });
    if (!given)
        ApplySkinAttribute(name, value);
}

int CControlUI::ScaledLength(int length) const {
    return manager_ ? manager_->GetScale().Length(length) : length;
}

void CControlUI::ApplyAttributeList(const wchar_t* list) {
    if (!list)
        return;
    const wchar_t* position = list;
    while (*position) {
        const wchar_t* const equals = wcschr(position, L'=');
        if (!equals || equals[1] != L'"')
            return;
        const CUIString name(position, static_cast<int>(equals - position));
        const wchar_t* const valueStart = equals + 2;
        const wchar_t* const closing = wcschr(valueStart, L'"');
        if (!closing)
            return;
        const CUIString value(valueStart, static_cast<int>(closing - valueStart));
        ApplySkinAttribute(name.Data(), value.Data());
        // Exactly one space separates two pairs; anything else ends the list.
        if (closing[1] != L' ' || closing[2] == L' ' || closing[2] == L'\0')
            return;
        position = closing + 2;
    }
}

}  // namespace SkinKit
