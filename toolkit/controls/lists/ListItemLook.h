#pragma once

#include <windows.h>

#include "toolkit/draw/ImageDescriptor.h"
#include "toolkit/ground/UIGeometry.h"

namespace SkinKit {

class CControlUI;
class CWindowManagerUI;

// How every element of one list (or of one combo box's drop-down) is drawn, read from the
// owner's "item..." attributes so that all its rows look alike. Colours are 0xAARRGGBB; 0 means
// unset: text colours then fall back to the window's defaults and back colours draw nothing.
struct TListItemLook {
    int fontIndex = -1;
    DWORD textColor = 0;
    DWORD backColor = 0;
    DWORD hotBackColor = 0;
    // Unset, the window's selected colour marks the selection.
    DWORD selectedBackColor = 0;
    DWORD selectedTextColor = 0;
    DWORD disabledTextColor = 0;
    // The back colour of every second row (odd indexes).
    DWORD stripeColor = 0;
    // Lines under each row and at the right edge of each column.
    DWORD gridColor = 0;
    TImageDescriptor image;
    TImageDescriptor hotImage;
    TImageDescriptor selectedImage;
    UINT textStyle = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    CUIRect textPadding{4, 0, 4, 0};
    bool markup = false;
};

// What decides the look of one row when it is drawn.
struct TListItemState {
    int index = -1;
    bool hot = false;
    bool selected = false;
    bool enabled = true;
};

// The owner's ApplyAttribute hands every name here first; false when the name is not one of the
// item look's.
bool ApplyListItemLookAttribute(TListItemLook& look, const wchar_t* name, const wchar_t* value);

// The text colour of a row in the look: disabled, selected or plain, falling back to the
// window's defaults (manager may be null).
DWORD ListItemTextColor(CWindowManagerUI* manager, const TListItemLook& look, const TListItemState& state);
// The row's background in the look: the selected, hot or plain image and colour, the stripe on
// odd rows, clipped to the row's paint rectangle. Called from the row's own painting pass.
void PaintListItemBack(HDC dc, CControlUI& row, TListItemLook& look, const TListItemState& state);
// One cell's text, cell in client coordinates, inset by the look's text padding.
void PaintListItemText(HDC dc,
                       CWindowManagerUI* manager,
                       const TListItemLook& look,
                       const RECT& cell,
                       const wchar_t* text,
                       const TListItemState& state);
// The grid line under the row; column lines are drawn by the row that knows its columns.
void PaintListItemGridLine(HDC dc, const RECT& row, const TListItemLook& look);
void PaintListItemColumnLine(HDC dc, const RECT& row, int right, const TListItemLook& look);
// A whole one-text row: background, text over the row's rectangle and the grid line under it.
void PaintListItemRow(HDC dc,
                      CControlUI& row,
                      TListItemLook& look,
                      const TListItemState& state,
                      const wchar_t* text);

}  // namespace SkinKit
