#include "toolkit/controls/lists/ListItemLook.h"

#include <wchar.h>

#include "toolkit/controls/base/AttributeTable.h"
#include "toolkit/controls/base/AttributeValue.h"
#include "toolkit/controls/base/ControlUI.h"
#include "toolkit/draw/DrawEngine.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

namespace {

void SetImage(TImageDescriptor& record, const wchar_t* descriptor) {
    AssignImageDescriptor(record, descriptor);
}

DWORD Color(const wchar_t* value) {
    return ParseColorValue(value, false);
}

UINT AlignedStyle(UINT style, const wchar_t* value) {
    ExpectWordsValue(value, {L"left", L"center", L"right"}, L"left, center or right");
    style &= ~(DT_CENTER | DT_RIGHT);
    if (wcscmp(value, L"center") == 0)
        return style | DT_CENTER;
    if (wcscmp(value, L"right") == 0)
        return style | DT_RIGHT;
    return style;
}

const TAttributeRule<TListItemLook> kItemLookAttributes[] = {
    {L"itemfont", [](TListItemLook& look, const wchar_t* value) { look.fontIndex = ParseFontValue(value); }},
    {L"itemtextcolor", [](TListItemLook& look, const wchar_t* value) { look.textColor = Color(value); }},
    {L"itemcolor", [](TListItemLook& look, const wchar_t* value) { look.backColor = Color(value); }},
    {L"itemhotcolor", [](TListItemLook& look, const wchar_t* value) { look.hotBackColor = Color(value); }},
    {L"itemselectedcolor",
     [](TListItemLook& look, const wchar_t* value) { look.selectedBackColor = Color(value); }},
    {L"itemselectedtextcolor",
     [](TListItemLook& look, const wchar_t* value) { look.selectedTextColor = Color(value); }},
    {L"itemdisabledtextcolor",
     [](TListItemLook& look, const wchar_t* value) { look.disabledTextColor = Color(value); }},
    {L"itemimage", [](TListItemLook& look, const wchar_t* value) { SetImage(look.image, value); }},
    {L"itemhotimage", [](TListItemLook& look, const wchar_t* value) { SetImage(look.hotImage, value); }},
    {L"itemselectedimage",
     [](TListItemLook& look, const wchar_t* value) { SetImage(look.selectedImage, value); }},
    {L"stripecolor", [](TListItemLook& look, const wchar_t* value) { look.stripeColor = Color(value); }},
    {L"gridcolor", [](TListItemLook& look, const wchar_t* value) { look.gridColor = Color(value); }},
    {L"itemalign",
     [](TListItemLook& look, const wchar_t* value) { look.textStyle = AlignedStyle(look.textStyle, value); }},
    {L"itemtextpadding",
     [](TListItemLook& look, const wchar_t* value) { look.textPadding = ParseRectValue(value); }},
    {L"itemmarkup", [](TListItemLook& look, const wchar_t* value) { look.markup = ParseBoolValue(value); }},
};

DWORD BackColorOf(const CControlUI& row, const TListItemLook& look, const TListItemState& state) {
    if (state.selected) {
        if (look.selectedBackColor)
            return look.selectedBackColor;
        CWindowManagerUI* const manager = row.GetWindowManager();
        return manager ? manager->GetSelectedColor() : 0;
    }
    if (state.hot && look.hotBackColor)
        return look.hotBackColor;
    if ((state.index & 1) && look.stripeColor)
        return look.stripeColor;
    return look.backColor;
}

TImageDescriptor& ImageOf(TListItemLook& look, const TListItemState& state) {
    if (state.selected && !look.selectedImage.text.IsEmpty())
        return look.selectedImage;
    if (state.hot && !look.hotImage.text.IsEmpty())
        return look.hotImage;
    return look.image;
}

}  // namespace

bool ApplyListItemLookAttribute(TListItemLook& look, const wchar_t* name, const wchar_t* value) {
    return ApplyAttributeRule(kItemLookAttributes, look, name, value);
}

DWORD ListItemTextColor(CWindowManagerUI* manager, const TListItemLook& look, const TListItemState& state) {
    if (!state.enabled) {
        if (look.disabledTextColor)
            return look.disabledTextColor;
        return manager ? manager->GetDisabledTextColor() : 0xFF808080;
    }
    if (state.selected && look.selectedTextColor)
        return look.selectedTextColor;
    if (look.textColor)
        return look.textColor;
    return manager ? manager->GetDefaultTextColor() : 0xFF000000;
}

void PaintListItemBack(HDC dc, CControlUI& row, TListItemLook& look, const TListItemState& state) {
    const DWORD color = BackColorOf(row, look, state);
    if (color)
        CDrawEngine::DrawColor(dc, row.GetPaintRect(), row.AdjustedColor(color));
    TImageDescriptor& image = ImageOf(look, state);
    if (!row.DrawImageDescriptor(dc, image) && &image != &look.image)
        row.DrawImageDescriptor(dc, look.image);
}

void PaintListItemText(HDC dc,
                       CWindowManagerUI* manager,
                       const TListItemLook& look,
                       const RECT& cell,
                       const wchar_t* text,
                       const TListItemState& state) {
    if (!text || !*text)
        return;
    RECT box = {cell.left + look.textPadding.left, cell.top + look.textPadding.top,
                cell.right - look.textPadding.right, cell.bottom - look.textPadding.bottom};
    const DWORD color = ListItemTextColor(manager, look, state);
    if (look.markup) {
        int noLinks = 0;
        CDrawEngine::DrawMarkupText(dc, manager, box, text, color, nullptr, nullptr, noLinks, look.fontIndex,
                                    look.textStyle);
        return;
    }
    CDrawEngine::DrawPlainText(dc, manager, box, text, color, look.fontIndex, look.textStyle);
}

void PaintListItemGridLine(HDC dc, const RECT& row, const TListItemLook& look) {
    if (!look.gridColor)
        return;
    CDrawEngine::DrawColor(dc, RECT{row.left, row.bottom - 1, row.right, row.bottom}, look.gridColor);
}

void PaintListItemColumnLine(HDC dc, const RECT& row, int right, const TListItemLook& look) {
    if (!look.gridColor)
        return;
    CDrawEngine::DrawColor(dc, RECT{right - 1, row.top, right, row.bottom}, look.gridColor);
}

void PaintListItemRow(HDC dc,
                      CControlUI& row,
                      TListItemLook& look,
                      const TListItemState& state,
                      const wchar_t* text) {
    PaintListItemBack(dc, row, look, state);
    PaintListItemText(dc, row.GetWindowManager(), look, row.GetItemRect(), text, state);
    PaintListItemGridLine(dc, row.GetItemRect(), look);
}

}  // namespace SkinKit
