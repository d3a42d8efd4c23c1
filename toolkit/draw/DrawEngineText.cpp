#include "toolkit/draw/DrawEngine.h"
#include "toolkit/draw/DrawResources.h"
#include "toolkit/draw/GdiHandles.h"
#include "toolkit/draw/MarkupText.h"
#include "toolkit/ground/ArgbColor.h"

namespace SkinKit {

namespace {

// Language texts may name other language texts, and a text that names itself twice doubles at
// every step: expansion stops after this many replacements, or before the text would grow past
// kMaxExpandedLength characters.
constexpr int kMaxExpansions = 256;
constexpr long long kMaxExpandedLength = 32768;

// Formats that DrawText answers with one line placed by alignment alone: nothing to cut, expand
// or underline.
constexpr UINT kOneLineFormats =
    DT_SINGLELINE | DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM | DT_NOPREFIX | DT_NOCLIP;

bool IsOneLine(UINT format) {
    return (format & DT_SINGLELINE) && (format & ~kOneLineFormats) == 0;
}

// Places the line where DrawText places it; DrawText itself measures the font and the text again
// on every call, a third of a label's paint.
void DrawOneLine(HDC dc, const RECT& rect, const CUIString& text, UINT format, int lineHeight) {
    const int length = text.Length();
    int x = rect.left;
    if (format & (DT_CENTER | DT_RIGHT)) {
        SIZE size = {};
        GetTextExtentPoint32W(dc, text.Data(), length, &size);
        x = (format & DT_CENTER) ? (rect.left + rect.right - size.cx) / 2 : rect.right - size.cx;
    }
    int y = rect.top;
    if (format & DT_VCENTER)
        y = rect.top + (rect.bottom - rect.top) / 2 - lineHeight / 2;
    else if (format & DT_BOTTOM)
        y = rect.bottom - lineHeight;
    ExtTextOutW(dc, x, y, (format & DT_NOCLIP) ? 0 : ETO_CLIPPED, &rect, text.Data(), length, nullptr);
}

// The reference starting at position p, "%{digits}", or an empty string.
CUIString ReferenceAt(const CUIString& text, int p, int& number) {
    if (text.CharAt(p + 1) != L'{')
        return CUIString();
    int i = p + 2;
    number = 0;
    while (text.CharAt(i) >= L'0' && text.CharAt(i) <= L'9') {
        number = number * 10 + (text.CharAt(i) - L'0');
        ++i;
    }
    if (i == p + 2 || text.CharAt(i) != L'}')
        return CUIString();
    return text.SubString(p, i + 1 - p);
}

long long CountOccurrences(const CUIString& text, const CUIString& part) {
    long long count = 0;
    for (const wchar_t* found = wcsstr(text.Data(), part.Data()); found;
         found = wcsstr(found + part.Length(), part.Data()))
        ++count;
    return count;
}

}  // namespace

void CDrawEngine::ExpandLanguageRefs(CUIString& text, const IDrawResourcesUI& resources) {
    int expansions = 0;
    for (int p = text.FindChar(L'%'); p >= 0 && expansions < kMaxExpansions; p = text.FindChar(L'%', p + 1)) {
        int number = 0;
        const CUIString reference = ReferenceAt(text, p, number);
        if (reference.IsEmpty())
            continue;
        const wchar_t* language = resources.LanguageText(number);
        if (!language)
            continue;
        const CUIString replacement(language);
        const long long grown =
            CountOccurrences(text, reference) * (replacement.Length() - reference.Length());
        if (text.Length() + grown > kMaxExpandedLength)
            return;
        text.ReplaceAll(reference.Data(), replacement.Data());
        ++expansions;
    }
}

void CDrawEngine::DrawPlainText(HDC dc,
                                IDrawResourcesUI* manager,
                                RECT& rect,
                                const wchar_t* text,
                                DWORD color,
                                int fontIndex,
                                UINT format) {
    if (!text || !manager)
        return;
    CUIString expanded(text);
    ExpandLanguageRefs(expanded, *manager);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ToColorRef(color));
    const TFontData* const font = manager->GetFontData(fontIndex);
    const CSelectScope select(dc, font->font);
    if (font->measured && IsOneLine(format | DT_NOPREFIX)) {
        DrawOneLine(dc, rect, expanded, format | DT_NOPREFIX, font->metrics.tmHeight);
        return;
    }
    DrawTextW(dc, expanded.Data(), -1, &rect, format | DT_NOPREFIX);
}

void CDrawEngine::DrawMarkupText(HDC dc,
                                 IDrawResourcesUI* manager,
                                 RECT& rect,
                                 const wchar_t* text,
                                 DWORD color,
                                 RECT* linkRects,
                                 CUIString* linkTexts,
                                 int& linkCount,
                                 int fontIndex,
                                 UINT format) {
    const int capacity = linkCount;
    linkCount = 0;
    if (!text || !manager)
        return;
    CMarkupText layout(dc, manager, color, fontIndex, format);
    layout.Layout(text, rect.right - rect.left);
    if (format & DT_CALCRECT) {
        const SIZE extent = layout.Extent();
        rect.right = rect.left + extent.cx;
        rect.bottom = rect.top + extent.cy;
    } else {
        layout.Place(rect);
        layout.Draw(rect);
    }
    // Measuring places nothing, so it has no link rectangles to report.
    if (!linkRects || !linkTexts || (format & DT_CALCRECT))
        return;
    for (const CMarkupText::TLink& link : layout.Links()) {
        if (linkCount >= capacity)
            break;
        if (!link.shown)
            continue;
        linkRects[linkCount] = link.rect;
        linkTexts[linkCount] = link.text;
        ++linkCount;
    }
}

}  // namespace SkinKit
