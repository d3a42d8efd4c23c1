#include "toolkit/draw/SystemLook.h"

#include <uxtheme.h>

#include <vssym32.h>

#include "toolkit/draw/GdiHandles.h"
#include "toolkit/ground/SystemLibrary.h"

namespace SkinKit {

namespace {

using OpenThemeDataFn = HTHEME(WINAPI*)(HWND, LPCWSTR);
using OpenThemeDataForDpiFn = HTHEME(WINAPI*)(HWND, LPCWSTR, UINT);
using GetThemePartSizeFn = HRESULT(WINAPI*)(HTHEME, HDC, int, int, const RECT*, THEMESIZE, SIZE*);
using CloseThemeDataFn = HRESULT(WINAPI*)(HTHEME);
using DrawThemeBackgroundFn = HRESULT(WINAPI*)(HTHEME, HDC, int, int, const RECT*, const RECT*);
using IsThemeActiveFn = BOOL(WINAPI*)();

struct TThemeApi {
    OpenThemeDataFn open = nullptr;
    // Windows 10 1703 and later: the theme's images for a window's own DPI.
    OpenThemeDataForDpiFn openForDpi = nullptr;
    GetThemePartSizeFn partSize = nullptr;
    CloseThemeDataFn close = nullptr;
    DrawThemeBackgroundFn draw = nullptr;
    IsThemeActiveFn active = nullptr;
};

const TThemeApi& ThemeApi() {
    static const TThemeApi api = [] {
        TThemeApi found;
        const HMODULE module = LoadSystemLibrary(L"uxtheme.dll");
        found.open = LookupFunction<OpenThemeDataFn>(module, "OpenThemeData");
        found.close = LookupFunction<CloseThemeDataFn>(module, "CloseThemeData");
        found.draw = LookupFunction<DrawThemeBackgroundFn>(module, "DrawThemeBackground");
        found.active = LookupFunction<IsThemeActiveFn>(module, "IsThemeActive");
        found.openForDpi = LookupFunction<OpenThemeDataForDpiFn>(module, "OpenThemeDataForDpi");
        found.partSize = LookupFunction<GetThemePartSizeFn>(module, "GetThemePartSize");
        if (!found.open || !found.close || !found.draw || !found.active || !found.partSize)
            found = TThemeApi();
        return found;
    }();
    return api;
}

// The theme data of one class for one draw, closed when it goes; empty while themes are off.
class CThemeData {
public:
    CThemeData(HWND window, const wchar_t* classList, int dpi) {
        const TThemeApi& api = ThemeApi();
        if (!api.open || !api.active())
            return;
        theme_ = api.openForDpi ? api.openForDpi(window, classList, static_cast<UINT>(dpi))
                                : api.open(window, classList);
    }
    ~CThemeData() {
        if (theme_)
            ThemeApi().close(theme_);
    }
    CThemeData(const CThemeData&) = delete;
    CThemeData& operator=(const CThemeData&) = delete;

    // False when there is no theme or it cannot draw the part: the caller draws the classic look.
    bool Draw(HDC dc, int part, int state, const RECT& rect) const {
        return theme_ && SUCCEEDED(ThemeApi().draw(theme_, dc, part, state, &rect, nullptr));
    }

    // The same for a part drawn at its own size: false too when the theme has no image that large,
    // since it would draw a smaller part than the scale asks for.
    bool DrawTrueSize(HDC dc, int part, int state, const RECT& rect) const {
        SIZE size = {0, 0};
        if (!theme_ || FAILED(ThemeApi().partSize(theme_, dc, part, state, nullptr, TS_TRUE, &size)))
            return false;
        if (size.cx < rect.right - rect.left - 1 || size.cy < rect.bottom - rect.top - 1)
            return false;
        return Draw(dc, part, state, rect);
    }

private:
    HTHEME theme_ = nullptr;
};

// The theme's states come in fours (normal, hot, pressed, disabled), one four per variant.
int ThemeState(const CSystemLook::TPartState& state, int variant) {
    const int base = variant * 4 + 1;
    if (state.disabled)
        return base + 3;
    if (state.pushed)
        return base + 2;
    return state.hot ? base + 1 : base;
}

// The classic marks are drawn with the system's colours at the size asked for: DrawFrameControl
// keeps them at their 96-DPI size on some systems.
COLORREF ClassicFace(const CSystemLook::TPartState& state) {
    return GetSysColor(state.disabled || state.pushed ? COLOR_BTNFACE : COLOR_WINDOW);
}

COLORREF ClassicInk(const CSystemLook::TPartState& state) {
    return GetSysColor(state.disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
}

// One glyph of Marlett, the font the system draws its marks and arrows with, filling rect.
void DrawMarlettGlyph(HDC dc, const RECT& rect, wchar_t glyph, COLORREF color) {
    const CFontHandle marlett(CreateFontW(-(rect.bottom - rect.top), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                          SYMBOL_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                          DEFAULT_QUALITY, DEFAULT_PITCH, L"Marlett"));
    const CSelectScope font(dc, marlett.Get());
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(dc, color);
    RECT target = rect;
    DrawTextW(dc, &glyph, 1, &target, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
}

void DrawClassicCheckBox(HDC dc, const RECT& box, const CSystemLook::TPartState& state) {
    RECT face = box;
    DrawEdge(dc, &face, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    const CBrushHandle faceBrush(CreateSolidBrush(ClassicFace(state)));
    FillRect(dc, &face, faceBrush.Get());
    // Marlett's "a" is the check mark.
    if (state.checked)
        DrawMarlettGlyph(dc, face, L'a', ClassicInk(state));
}

void DrawDisc(HDC dc, const RECT& bounds, COLORREF edge, COLORREF fill) {
    const CPenHandle pen(CreatePen(PS_SOLID, 1, edge));
    const CBrushHandle brush(CreateSolidBrush(fill));
    const CSelectScope selectedPen(dc, pen.Get());
    const CSelectScope selectedBrush(dc, brush.Get());
    Ellipse(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
}

void DrawClassicRadioButton(HDC dc, const RECT& box, const CSystemLook::TPartState& state) {
    DrawDisc(dc, box, GetSysColor(COLOR_3DSHADOW), ClassicFace(state));
    if (!state.checked)
        return;
    const int side = box.right - box.left;
    const int inset = side * 4 / 13;
    const RECT dot = {box.left + inset, box.top + inset, box.right - inset, box.bottom - inset};
    DrawDisc(dc, dot, ClassicInk(state), ClassicInk(state));
}

}  // namespace

int CSystemLook::MarkSize(int dpi) {
    return MulDiv(13, dpi > 0 ? dpi : 96, 96);
}

void CSystemLook::DrawMark(HDC dc,
                           HWND window,
                           int dpi,
                           const RECT& box,
                           Mark mark,
                           const TPartState& state) {
    const CThemeData theme(window, L"BUTTON", dpi);
    const bool check = mark == Mark::CheckBox;
    const int part = check ? BP_CHECKBOX : BP_RADIOBUTTON;
    if (theme.DrawTrueSize(dc, part, ThemeState(state, state.checked ? 1 : 0), box))
        return;
    if (check)
        DrawClassicCheckBox(dc, box, state);
    else
        DrawClassicRadioButton(dc, box, state);
}

void CSystemLook::DrawDropArrow(HDC dc, HWND window, int dpi, const RECT& button, const TPartState& state) {
    const CThemeData theme(window, L"COMBOBOX", dpi);
    if (theme.Draw(dc, CP_DROPDOWNBUTTONRIGHT, ThemeState(state, 0), button))
        return;
    // Marlett's "6" is the down arrow, drawn at half the button's height.
    const int height = button.bottom - button.top;
    const RECT glyph = {button.left, button.top + height / 4, button.right, button.bottom - height / 4};
    DrawMarlettGlyph(dc, glyph, L'6', GetSysColor(state.disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
}

void CSystemLook::DrawScrollTrack(HDC dc, HWND window, int dpi, const RECT& track, bool horizontal) {
    const CThemeData theme(window, L"SCROLLBAR", dpi);
    if (theme.Draw(dc, horizontal ? SBP_LOWERTRACKHORZ : SBP_LOWERTRACKVERT, SCRBS_NORMAL, track))
        return;
    FillRect(dc, &track, GetSysColorBrush(COLOR_SCROLLBAR));
}

void CSystemLook::DrawScrollThumb(HDC dc,
                                  HWND window,
                                  int dpi,
                                  const RECT& thumb,
                                  bool horizontal,
                                  const TPartState& state) {
    const CThemeData theme(window, L"SCROLLBAR", dpi);
    if (theme.Draw(dc, horizontal ? SBP_THUMBBTNHORZ : SBP_THUMBBTNVERT, ThemeState(state, 0), thumb))
        return;
    RECT classic = thumb;
    DrawFrameControl(dc, &classic, DFC_BUTTON, DFCS_BUTTONPUSH | (state.disabled ? DFCS_INACTIVE : 0u));
}

}  // namespace SkinKit
