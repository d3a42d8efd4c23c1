#include <wchar.h>

#include "toolkit/controls/AttributeValue.h"
#include "toolkit/controls/ControlUI.h"

namespace SkinKit {

namespace {

bool Is(const wchar_t* name, const wchar_t* expected) {
    return wcscmp(name, expected) == 0;
}

bool HasComma(const wchar_t* value) {
    return wcschr(value, L',') != nullptr;
}

}  // namespace

CUIString CControlUI::GetAttributeValue(const wchar_t*) {
    return CUIString();
}

CUIString CControlUI::GetAttributeListText() {
    return CUIString();
}

void CControlUI::ApplyAttribute(const wchar_t* name, const wchar_t* value) {
    if (!name)
        return;
    if (!value)
        value = L"";
    if (Is(name, L"pos")) {
        const CUIRect pos = ParseRectValue(value);
        SetFloatOffset(pos.left, pos.top);
        SetPresetWidth(pos.right - pos.left);
        SetPresetHeight(pos.bottom - pos.top);
    } else if (Is(name, L"padding")) {
        SetLayoutPadding(ParseRectValue(value));
    } else if (Is(name, L"bkcolor") || Is(name, L"bkcolor1")) {
        SetBackColor(ParseColorValue(value, true));
    } else if (Is(name, L"bkcolor2")) {
        SetBackColor2(ParseColorValue(value, true));
    } else if (Is(name, L"bkcolor3")) {
        SetBackColor3(ParseColorValue(value, true));
    } else if (Is(name, L"bordercolor")) {
        SetOutlineColor(ParseColorValue(value, false));
    } else if (Is(name, L"focusbordercolor")) {
        SetFocusOutlineColor(ParseColorValue(value, false));
    } else if (Is(name, L"colorhsl")) {
        SetHueShift(ParseBoolValue(value));
    } else if (Is(name, L"bordersize")) {
        if (HasComma(value)) {
            const CUIRect widths = ParseRectValue(value);
            SetOutlineWidths(widths.left, widths.top, widths.right, widths.bottom);
        } else {
            SetOutlineWidth(ParseIntValue(value));
        }
    } else if (Is(name, L"borderstyle")) {
        SetOutlineStyle(ParseIntValue(value));
    } else if (Is(name, L"borderround")) {
        const CUISize round = ParseSizeValue(value);
        SetCornerRound(round.cx, round.cy);
    } else if (Is(name, L"bkimage")) {
        SetBackImage(value);
    } else if (Is(name, L"width")) {
        SetPresetWidth(ParseIntValue(value));
    } else if (Is(name, L"height")) {
        SetPresetHeight(ParseIntValue(value));
    } else if (Is(name, L"minwidth")) {
        SetMinimumWidth(ParseIntValue(value));
    } else if (Is(name, L"minheight")) {
        SetMinimumHeight(ParseIntValue(value));
    } else if (Is(name, L"maxwidth")) {
        SetMaximumWidth(ParseIntValue(value));
    } else if (Is(name, L"maxheight")) {
        SetMaximumHeight(ParseIntValue(value));
    } else if (Is(name, L"name")) {
        SetControlName(value);
    } else if (Is(name, L"text")) {
        SetDisplayText(value);
    } else if (Is(name, L"tooltip")) {
        SetHintText(value);
    } else if (Is(name, L"userdata")) {
        SetUserString(value);
    } else if (Is(name, L"tag")) {
        SetTagValue(static_cast<UINT_PTR>(ParseIntValue(value)));
    } else if (Is(name, L"enabled")) {
        SetInteractive(ParseBoolValue(value));
    } else if (Is(name, L"mouse")) {
        SetAcceptsMouse(ParseBoolValue(value));
    } else if (Is(name, L"keyboard")) {
        SetAcceptsKeyboard(ParseBoolValue(value));
    } else if (Is(name, L"visible")) {
        SetShown(ParseBoolValue(value));
    } else if (Is(name, L"float")) {
        if (HasComma(value)) {
            const TFloatAnchors anchors = ParseFractionsValue(value);
            SetFloatAnchors(anchors.left, anchors.top, anchors.right, anchors.bottom);
            SetFloating(true);
        } else {
            SetFloating(ParseBoolValue(value));
        }
    } else if (Is(name, L"shortcut")) {
        SetAccessKey(value[0]);
    } else if (Is(name, L"menu")) {
        SetUsesContextMenu(ParseBoolValue(value));
    } else if (Is(name, L"virtualwnd")) {
        SetVirtualWindowName(value);
    } else {
        KeepExtraAttribute(name, value);
    }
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
        ApplyAttribute(name.Data(), value.Data());
        // Exactly one space separates two pairs; anything else ends the list.
        if (closing[1] != L' ' || closing[2] == L' ' || closing[2] == L'\0')
            return;
        position = closing + 2;
    }
}

}  // namespace SkinKit
