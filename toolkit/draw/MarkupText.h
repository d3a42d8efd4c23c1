#pragma once

#include <windows.h>

#include <vector>

#include "toolkit/ground/UIString.h"

namespace SkinKit {

class IDrawResourcesUI;
struct TImageData;

// Lays out text with inline markup into lines of runs, then draws it. Layout comes first so that
// measuring and drawing always agree, and so that links know their rectangles before they are
// coloured for the hover.
//
// Rectangles and run positions are relative to the top-left corner of the layout box until
// Place() puts the layout into a rectangle of the device context.
class CMarkupText {
public:
    enum class Align { Bottom, Center, Top };

    struct TRun {
        enum class Kind { Text, Image, Space, Ellipsis } kind = Kind::Text;
        int line = 0;
        int x = 0;
        int width = 0;
        int height = 0;
        // Text runs: a range of the expanded text.
        int begin = 0;
        int length = 0;
        HFONT font = nullptr;
        DWORD color = 0;
        bool selected = false;
        int link = -1;
        Align align = Align::Bottom;
        TImageData* image = nullptr;
        RECT source = {0, 0, 0, 0};
    };

    struct TLine {
        int y = 0;
        int height = 0;
        int width = 0;
        int offsetX = 0;
    };

    struct TLink {
        CUIString text;
        RECT rect = {0, 0, 0, 0};
        bool shown = false;
    };

    CMarkupText(HDC dc, IDrawResourcesUI* manager, DWORD color, int fontIndex, UINT format);
    ~CMarkupText();
    CMarkupText(const CMarkupText&) = delete;
    CMarkupText& operator=(const CMarkupText&) = delete;

    // Breaks the text into lines no wider than width where the format asks for word breaks.
    void Layout(const wchar_t* text, int width);
    // Fits the layout into rect: drops lines below it, ends cut lines with "...", aligns the lines
    // and moves everything into the device context's coordinates.
    void Place(const RECT& rect);
    void Draw(const RECT& rect) const;

    // The size the whole layout needs, before Place().
    SIZE Extent() const;
    const std::vector<TLine>& Lines() const { return lines_; }
    const std::vector<TRun>& Runs() const { return runs_; }
    const std::vector<TLink>& Links() const { return links_; }
    const CUIString& Text() const { return text_; }

private:
    // Markup ---------------------------------------------------------------------------------
    void Parse();
    bool TryTag(const wchar_t*& p);
    void ApplyTag(wchar_t letter, const CUIString& args);
    void EndTag(wchar_t letter);
    void ApplyFontTag(const CUIString& args);
    void ApplyImageTag(const CUIString& args);
    void ApplyRaw(const wchar_t*& p);

    // Layout ---------------------------------------------------------------------------------
    void AddText(int begin, int length);
    void AddWrappedText(int begin, int length);
    void AddRun(TRun run);
    void AddTextRun(int begin, int length);
    void NewLine();
    void TrimTrailingSpaces();
    void FinishLine();
    bool LineHasContent() const;
    int Scaled(int length) const;
    HFONT RunFont() const;
    int MeasureText(HFONT font, const wchar_t* text, int length) const;
    int FitText(HFONT font, const wchar_t* text, int length, int maxWidth) const;
    const TEXTMETRICW& Metrics(HFONT font) const;
    int EmptyLineHeight() const;

    // Fitting --------------------------------------------------------------------------------
    void EndWithEllipsis(int line, int maxWidth);
    int LineRight(int line) const;

    HDC dc_;
    IDrawResourcesUI* manager_;
    UINT format_;
    bool wrap_;
    bool singleLine_;
    int width_ = 0;
    CUIString text_;
    // Each kind of change has its own stack, so an end tag undoes the latest change of its kind.
    std::vector<HFONT> fonts_;
    std::vector<DWORD> colors_;
    std::vector<Align> aligns_;
    std::vector<int> paragraphs_;
    int selectedDepth_ = 0;
    int currentLink_ = -1;
    std::vector<TRun> runs_;
    std::vector<TLine> lines_;
    std::vector<TLink> links_;
    int lineMinHeight_ = 0;
    int x_ = 0;
    mutable std::vector<std::pair<HFONT, TEXTMETRICW>> metrics_;
};

}  // namespace SkinKit
