/*
 * Lays out text with inline tags as lines of positioned runs, fits them into a rectangle and draws
 * them. Layout parses the text into runs that hold offsets into text_, Place cuts and aligns the
 * lines, and Draw uses the positions Place left, so they are called in that order with the same
 * rectangle for the last two. Fonts, colours, alignments and paragraph spacings are stacks whose
 * first entry is the base look. Layout clears only the lines, so another text needs a new object.
 */
#include "toolkit/draw/MarkupText.h"

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <memory>

#include "toolkit/draw/DrawEngine.h"
#include "toolkit/draw/DrawResources.h"
#include "toolkit/draw/FontData.h"
#include "toolkit/draw/GdiHandles.h"
#include "toolkit/draw/ImageDescriptor.h"
#include "toolkit/ground/ArgbColor.h"

namespace SkinKit {

namespace {

constexpr wchar_t kEllipsis[] = L"...";
constexpr int kEllipsisLength = 3;

bool IsOpen(wchar_t c) {
    return c == L'<' || c == L'{';
}

bool IsClose(wchar_t c) {
    return c == L'>' || c == L'}';
}

bool IsTagLetter(wchar_t c) {
    return c >= L'a' && c <= L'z';
}

// An empty word is not a number, and neither is one with a sign, so -3 counts as a word of a face
// name.
bool IsDigits(const CUIString& token) {
    if (token.IsEmpty())
        return false;
    for (int i = 0; i < token.Length(); ++i) {
        if (token.CharAt(i) < L'0' || token.CharAt(i) > L'9')
            return false;
    }
    return true;
}

// Reading stops at the first character that is not a hex digit, and a text without digits gives 0.
// Thus #FF0000 gives 0xFF0000.
DWORD ParseHexColor(const wchar_t* text) {
    while (*text == L' ')
        ++text;
    if (*text == L'#')
        ++text;
    return static_cast<DWORD>(wcstoul(text, nullptr, 16));
}

std::vector<CUIString> SplitWords(const CUIString& args) {
    std::vector<CUIString> words;
    const wchar_t* p = args.Data();
    while (*p) {
        while (*p == L' ')
            ++p;
        const wchar_t* start = p;
        while (*p && *p != L' ')
            ++p;
        if (p > start)
            words.emplace_back(start, static_cast<int>(p - start));
    }
    return words;
}

// Fonts that markup asks for and the window has not got: bold, italic and underlined variants and
// fonts named by face. They are made once per process and kept for its life, since a layout
// may be drawn again at any time; beyond kMaxFonts of them, a text that names yet another one
// is drawn in the font it had, so that texts cannot make the process's GDI objects grow.
class CMarkupFonts {
public:
    static HFONT Get(const LOGFONTW& wanted) {
        static CMarkupFonts fonts;
        return fonts.Find(wanted);
    }

private:
    struct TEntry {
        LOGFONTW logFont;
        CFontHandle font;
    };

    // Only these fields tell fonts apart. Requests that differ in another field, such as the
    // width, share the font made first; face names are compared with case.
    static bool Same(const LOGFONTW& a, const LOGFONTW& b) {
        return a.lfHeight == b.lfHeight && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
               a.lfUnderline == b.lfUnderline && a.lfCharSet == b.lfCharSet &&
               wcscmp(a.lfFaceName, b.lfFaceName) == 0;
    }

    HFONT Find(const LOGFONTW& wanted) {
        for (const auto& entry : entries_) {
            if (Same(entry->logFont, wanted))
                return entry->font.Get();
        }
        // The search comes before this limit, so a full table still serves the fonts it has and
        // refuses only new ones.
        if (entries_.size() >= kMaxFonts)
            return nullptr;
        auto entry = std::make_unique<TEntry>();
        entry->logFont = wanted;
        entry->font.Reset(CreateFontIndirectW(&wanted));
        const HFONT font = entry->font.Get();
        // The entry is stored even when the font could not be made, so the same request then finds
        // null at once instead of trying again.
        entries_.push_back(std::move(entry));
        return font;
    }

    static constexpr size_t kMaxFonts = 64;
    std::vector<std::unique_ptr<TEntry>> entries_;
};

// A false flag leaves that part of the base font as it is, so nested tags add up: italic inside
// bold gives bold italic. When no variant can be had the base comes back, so callers can push the
// result without a check.
HFONT VariantOf(HFONT base, bool bold, bool italic, bool underline) {
    LOGFONTW logFont = {};
    if (!base || !GetObjectW(base, sizeof(logFont), &logFont))
        return base;
    if (bold)
        logFont.lfWeight = FW_BOLD;
    if (italic)
        logFont.lfItalic = TRUE;
    if (underline)
        logFont.lfUnderline = TRUE;
    const HFONT variant = CMarkupFonts::Get(logFont);
    return variant ? variant : base;
}

}  // namespace

CMarkupText::CMarkupText(HDC dc, IDrawResourcesUI* manager, DWORD color, int fontIndex, UINT format)
    : dc_(dc),
      manager_(manager),
      format_(format),
      wrap_((format & DT_WORDBREAK) != 0 && (format & DT_SINGLELINE) == 0),
      singleLine_((format & DT_SINGLELINE) != 0) {
    // These base entries are never popped, which keeps back() valid on every stack. A paragraph
    // value of -1 means that no paragraph is open.
    fonts_.push_back(manager->GetFont(fontIndex));
    colors_.push_back(color);
    aligns_.push_back(Align::Bottom);
    paragraphs_.push_back(-1);
}

CMarkupText::~CMarkupText() = default;

// Markup ---------------------------------------------------------------------------------------

void CMarkupText::Layout(const wchar_t* text, int width) {
    // Language references are expanded before parsing because runs keep offsets into text_;
    // changing the text afterwards would make them point at other characters.
    text_ = text;
    CDrawEngine::ExpandLanguageRefs(text_, *manager_);
    width_ = width;
    lines_.assign(1, TLine());
    Parse();
    // No line break follows the last line, so its height and width are settled here.
    FinishLine();
}

void CMarkupText::Parse() {
    const wchar_t* const base = text_.Data();
    const wchar_t* p = base;
    while (*p) {
        if (IsOpen(*p) && TryTag(p))
            continue;
        // An opening bracket that TryTag refused becomes the first character of ordinary text.
        // Stepping over it also keeps the loop moving.
        const wchar_t* start = p++;
        while (*p && !IsOpen(*p) && *p != L'\n')
            ++p;
        AddText(static_cast<int>(start - base), static_cast<int>(p - start));
        // In single-line mode the break is dropped, and the text on both sides continues on the
        // one line.
        if (*p == L'\n') {
            if (!singleLine_)
                NewLine();
            ++p;
        }
    }
}

// A tag is `<` or `{`, one lower-case letter, then a space or the closing `>` or `}`; an end tag
// puts `/` before the letter. Anything else is ordinary text.
bool CMarkupText::TryTag(const wchar_t*& p) {
    // The tests run left to right and stop at the first mismatch, so the terminating zero ends
    // them before anything behind it is read.
    if (p[1] == L'/') {
        if (!IsTagLetter(p[2]) || !IsClose(p[3]))
            return false;
        EndTag(p[2]);
        p += 4;
        return true;
    }
    // The character behind the letter decides: <b> is a tag, while <bold> stays text because an o
    // follows.
    const wchar_t letter = p[1];
    if (!IsTagLetter(letter) || (p[2] != L' ' && !IsClose(p[2])))
        return false;
    const wchar_t* end = p + 2;
    // Either closing bracket ends the tag, whichever one opened it. Without one in the rest of the
    // text, nothing is consumed and the bracket is drawn.
    while (*end && !IsClose(*end))
        ++end;
    if (!*end)
        return false;
    const wchar_t* args = p + 2;
    while (args < end && *args == L' ')
        ++args;
    const CUIString arguments(args, static_cast<int>(end - args));
    // The position moves behind the tag before ApplyRaw runs, since raw text starts there and
    // ApplyRaw moves the position on past its end tag.
    p = end + 1;
    if (letter == L'r')
        ApplyRaw(p);
    else
        ApplyTag(letter, arguments);
    return true;
}

void CMarkupText::ApplyTag(wchar_t letter, const CUIString& args) {
    switch (letter) {
        case L'a':
            // Links do not nest. A second link tag takes over from the first, and one end tag then
            // leaves no link current.
            currentLink_ = static_cast<int>(links_.size());
            links_.push_back(TLink{args, RECT{0, 0, 0, 0}, false});
            break;
        case L'b':
            fonts_.push_back(VariantOf(fonts_.back(), true, false, false));
            break;
        case L'c':
            colors_.push_back(ParseHexColor(args.Data()));
            break;
        case L'f':
            ApplyFontTag(args);
            break;
        case L'i':
            // Without arguments this is the italic tag, which pushes a font. The image form pushes
            // nothing and so takes no end tag; one would pop a font that belongs to an outer tag.
            if (args.IsEmpty())
                fonts_.push_back(VariantOf(fonts_.back(), false, true, false));
            else
                ApplyImageTag(args);
            break;
        case L'n':
            if (!singleLine_)
                NewLine();
            break;
        case L'p':
            // A paragraph at the start of a line uses that line, so no blank line appears before
            // it.
            if (!singleLine_ && LineHasContent())
                NewLine();
            paragraphs_.push_back(Scaled(_wtoi(args.Data())));
            break;
        case L's':
            ++selectedDepth_;
            break;
        case L'u':
            fonts_.push_back(VariantOf(fonts_.back(), false, false, true));
            break;
        case L'v':
            aligns_.push_back(args == L"center" ? Align::Center
                              : args == L"top"  ? Align::Top
                                                : Align::Bottom);
            break;
        case L'x': {
            TRun space;
            space.kind = TRun::Kind::Space;
            space.width = Scaled(_wtoi(args.Data()));
            AddRun(space);
            break;
        }
        case L'y':
            // Holds for the current line only, since NewLine sets it back to 0.
            lineMinHeight_ = Scaled(_wtoi(args.Data()));
            break;
        // TryTag has already consumed the tag, so an unknown letter disappears from the drawn text
        // without any effect.
        default:
            break;
    }
}

void CMarkupText::EndTag(wchar_t letter) {
    switch (letter) {
        case L'a':
            currentLink_ = -1;
            break;
        case L'b':
        case L'f':
        case L'i':
        case L'u':
            // These four tags share one stack, so an end tag undoes the latest font whatever its
            // letter: after <b><i>, a </b> leaves bold. The size check keeps the base font when
            // there are more end tags than tags.
            if (fonts_.size() > 1)
                fonts_.pop_back();
            break;
        case L'c':
            if (colors_.size() > 1)
                colors_.pop_back();
            break;
        case L'p':
            if (paragraphs_.size() > 1)
                paragraphs_.pop_back();
            break;
        case L's':
            if (selectedDepth_ > 0)
                --selectedDepth_;
            break;
        case L'v':
            if (aligns_.size() > 1)
                aligns_.pop_back();
            break;
        default:
            break;
    }
}

// `<f 2>` picks the window's font 2; `<f Face Name 14 bold italic>` names a face, a size and
// style words.
void CMarkupText::ApplyFontTag(const CUIString& args) {
    const std::vector<CUIString> words = SplitWords(args);
    if (words.size() == 1 && IsDigits(words[0])) {
        fonts_.push_back(manager_->GetFont(_wtoi(words[0].Data())));
        return;
    }
    CUIString face;
    size_t i = 0;
    // The face is made of all words before the first number. For Face Name 14 bold, the face is
    // Face Name and the size 14; without a number every word joins the face and the size is 10.
    for (; i < words.size() && !IsDigits(words[i]); ++i) {
        if (!face.IsEmpty())
            face += L' ';
        face += words[i];
    }
    const int size = i < words.size() ? _wtoi(words[i].Data()) : 10;
    CUIString styles(args);
    styles.ToLower();

    LOGFONTW logFont = {};
    // Starting from the current font carries over the fields not set below, such as the character
    // set.
    GetObjectW(fonts_.back(), sizeof(logFont), &logFont);
    lstrcpynW(logFont.lfFaceName, face.Data(), LF_FACESIZE);
    // A negative height asks GDI for the height of the characters rather than of the cell with its
    // internal leading.
    logFont.lfHeight = -CappedFontPixels(Scaled(size));
    logFont.lfWidth = 0;
    logFont.lfWeight = styles.FindText(L"bold") >= 0 ? FW_BOLD : FW_NORMAL;
    logFont.lfUnderline = styles.FindText(L"underline") >= 0;
    logFont.lfItalic = styles.FindText(L"italic") >= 0;
    const HFONT named = CMarkupFonts::Get(logFont);
    // The current font is pushed again when no new one can be had, so the end tag still has its
    // own entry to pop.
    fonts_.push_back(named ? named : fonts_.back());
}

// `<i name frames index>`: one column of an image, drawn in the line like a character. The name
// may be a descriptor text with "file=" or "res=" keys, which may hold spaces in quotes.
void CMarkupText::ApplyImageTag(const CUIString& args) {
    CUIString name = args;
    CUIString rest;
    if (args.FindText(L"file=") >= 0 || args.FindText(L"res=") >= 0) {
        // A descriptor may contain spaces, so the name runs to the last quote and the numbers
        // follow it. A plain name ends at the first space instead.
        const int lastQuote = args.FindLastChar(L'\'');
        rest = lastQuote >= 0 ? args.SubString(lastQuote + 1) : CUIString();
        name = lastQuote >= 0 ? args.LeftPart(lastQuote + 1) : args;
    } else {
        const int space = args.FindChar(L' ');
        if (space >= 0) {
            rest = args.SubString(space + 1);
            name = args.LeftPart(space);
        }
    }
    const TParsedImageDescriptor parsed = ParseImageDescriptor(name.Data());
    TImageData* image = manager_->FindOrLoadImageOnce(
        parsed.name.Data(), parsed.hasType ? parsed.type.Data() : nullptr, parsed.mask);
    if (!image || image->width <= 0)
        return;

    const std::vector<CUIString> numbers = SplitWords(rest);
    const int frames = std::max(1, numbers.empty() ? 1 : _wtoi(numbers[0].Data()));
    int index = numbers.size() > 1 ? _wtoi(numbers[1].Data()) : 0;
    // An index outside the frames falls back to the first one. An image 90 pixels wide with 3
    // frames and index 1 gives the columns from 30 to 60.
    if (index < 0 || index >= frames)
        index = 0;
    const int frameWidth = image->width / frames;
    const CUIRect frame(index * frameWidth, 0, (index + 1) * frameWidth, image->height);

    // The frame is in 1x pixels; it takes its place at the window's scale, drawn one to one from
    // the image's look at that scale, or stretched when no look could be made.
    const CUIRect place = manager_->GetScale().Rect(frame);
    TImageData* const look = manager_->GetScaledImage(parsed.name.Data(), image, frame, CUIRect());
    TRun run;
    run.kind = TRun::Kind::Image;
    run.image = look;
    // The source must match the picture it is cut from: the original uses the 1x frame, a scaled
    // look uses the scaled one. At 150 percent the columns 30 to 60 lie at 45 to 90 in the look.
    run.source = look == image ? frame : place;
    run.width = place.Width();
    run.height = place.Height();
    // An image wider than the line stays on a line of its own, because an empty line is never
    // broken again for it.
    if (wrap_ && LineHasContent() && x_ + run.width > width_)
        NewLine();
    AddRun(run);
}

// Everything up to the end tag of raw text is drawn as written, tags included.
void CMarkupText::ApplyRaw(const wchar_t*& p) {
    const wchar_t* const base = text_.Data();
    const wchar_t* end = p;
    // Tags inside are not looked at, and only an end tag with the letter r stops the search.
    // Without one, the rest of the text is raw.
    while (*end && !(IsOpen(end[0]) && end[1] == L'/' && end[2] == L'r' && IsClose(end[3])))
        ++end;
    AddText(static_cast<int>(p - base), static_cast<int>(end - p));
    p = *end ? end + 4 : end;
}

// Layout ---------------------------------------------------------------------------------------

// Lengths in markup are 96-DPI units, like every length of a skin.
int CMarkupText::Scaled(int length) const {
    return manager_->GetScale().Length(length);
}

HFONT CMarkupText::RunFont() const {
    // Text in a link is underlined through a variant of the current font. Nothing is pushed for
    // it, so the end tag of a link leaves the font stack alone.
    return currentLink_ >= 0 ? VariantOf(fonts_.back(), false, false, true) : fonts_.back();
}

void CMarkupText::AddText(int begin, int length) {
    if (length <= 0)
        return;
    if (wrap_) {
        AddWrappedText(begin, length);
        return;
    }
    AddTextRun(begin, length);
}

// Words go on the line while they fit; a word wider than the whole line is cut between characters.
void CMarkupText::AddWrappedText(int begin, int length) {
    const wchar_t* text = text_.Data();
    const int end = begin + length;
    int i = begin;
    while (i < end) {
        if (!LineHasContent()) {
            // Spaces at the start of a line are dropped, so a line that was wrapped does not begin
            // with the gap between two words.
            while (i < end && text[i] == L' ')
                ++i;
            if (i == end)
                return;
        }
        int wordEnd = i;
        while (wordEnd < end && text[wordEnd] != L' ')
            ++wordEnd;
        int spacesEnd = wordEnd;
        while (spacesEnd < end && text[spacesEnd] == L' ')
            ++spacesEnd;

        const HFONT font = RunFont();
        const int wordWidth = MeasureText(font, text + i, wordEnd - i);
        // Only the word has to fit; the spaces behind it go along and may pass the edge.
        // FinishLine trims them if the line ends there.
        if (x_ + wordWidth <= width_) {
            AddTextRun(i, spacesEnd - i);
            i = spacesEnd;
            continue;
        }
        // The word is tried again on the new line. That line is empty, so the next pass either
        // places the word or cuts it, and the loop cannot repeat this step for the same word.
        if (LineHasContent()) {
            NewLine();
            continue;
        }
        // At least one character is taken even when none fits, otherwise a very narrow width would
        // never let the loop end.
        const int fit = std::max(1, FitText(font, text + i, wordEnd - i, width_));
        AddTextRun(i, fit);
        i += fit;
        if (i < end)
            NewLine();
    }
}

void CMarkupText::AddTextRun(int begin, int length) {
    TRun run;
    run.kind = TRun::Kind::Text;
    run.begin = begin;
    run.length = length;
    run.font = RunFont();
    run.width = MeasureText(run.font, text_.Data() + begin, length);
    run.height = Metrics(run.font).tmHeight;
    AddRun(run);
}

void CMarkupText::AddRun(TRun run) {
    run.line = static_cast<int>(lines_.size()) - 1;
    run.x = x_;
    // Inside a link the link colour wins over any colour tag.
    run.color = currentLink_ >= 0 && manager_ ? manager_->GetLinkColor() : colors_.back();
    run.selected = selectedDepth_ > 0;
    run.link = currentLink_;
    run.align = aligns_.back();
    if (run.kind == TRun::Kind::Text && run.font) {
        // Contiguous text of the same look is drawn in one call.
        TRun* last = runs_.empty() ? nullptr : &runs_.back();
        // Runs join only when their text is adjacent in text_, so a tag in between keeps them
        // apart. This turns the single words of AddWrappedText back into one run.
        if (last && last->kind == TRun::Kind::Text && last->line == run.line && last->font == run.font &&
            last->color == run.color && last->selected == run.selected && last->link == run.link &&
            last->align == run.align && last->begin + last->length == run.begin) {
            last->length += run.length;
            // The joined text is measured as a whole, since the widths of its pieces need not add
            // up to the width of one drawing call; x_ follows from the new width.
            last->width = MeasureText(last->font, text_.Data() + last->begin, last->length);
            x_ = last->x + last->width;
            return;
        }
    }
    x_ += run.width;
    runs_.push_back(run);
}

bool CMarkupText::LineHasContent() const {
    // Runs are stored in line order, so the last one tells whether the current line has any.
    return !runs_.empty() && runs_.back().line == static_cast<int>(lines_.size()) - 1;
}

void CMarkupText::TrimTrailingSpaces() {
    if (!LineHasContent() || runs_.back().kind != TRun::Kind::Text)
        return;
    TRun& last = runs_.back();
    const wchar_t* text = text_.Data();
    // One character always stays, so the run never becomes empty. Correcting x_ keeps the trimmed
    // spaces out of the line width, which centring and right alignment use.
    while (last.length > 1 && text[last.begin + last.length - 1] == L' ')
        --last.length;
    last.width = MeasureText(last.font, text + last.begin, last.length);
    x_ = last.x + last.width;
}

int CMarkupText::EmptyLineHeight() const {
    const TEXTMETRICW& metrics = Metrics(fonts_.back());
    const int paragraph = paragraphs_.back();
    // An open paragraph adds its value to the line: with a value of 4, a font height of 16 and no
    // external leading, the height is 20.
    if (paragraph >= 0)
        return paragraph + metrics.tmHeight + metrics.tmExternalLeading;
    return metrics.tmHeight;
}

void CMarkupText::FinishLine() {
    TLine& line = lines_.back();
    if (wrap_)
        TrimTrailingSpaces();
    const int index = static_cast<int>(lines_.size()) - 1;
    // A line without runs takes its height from the current font. Otherwise the tallest run
    // decides, raised to the paragraph height while a paragraph is open and to the minimum set for
    // the line.
    int height = LineHasContent() ? 0 : EmptyLineHeight();
    if (paragraphs_.back() >= 0)
        height = std::max(height, EmptyLineHeight());
    for (auto it = runs_.rbegin(); it != runs_.rend() && it->line == index; ++it)
        height = std::max(height, it->height);
    line.height = std::max(height, lineMinHeight_);
    line.width = x_;
}

void CMarkupText::NewLine() {
    // The finished height is needed first, because the next line starts where this one ends.
    FinishLine();
    TLine next;
    next.y = lines_.back().y + lines_.back().height;
    lines_.push_back(next);
    x_ = 0;
    lineMinHeight_ = 0;
}

int CMarkupText::MeasureText(HFONT font, const wchar_t* text, int length) const {
    if (length <= 0)
        return 0;
    const CSelectScope select(dc_, font);
    SIZE size = {0, 0};
    GetTextExtentPoint32W(dc_, text, length, &size);
    return size.cx;
}

int CMarkupText::FitText(HFONT font, const wchar_t* text, int length, int maxWidth) const {
    if (length <= 0 || maxWidth <= 0)
        return 0;
    const CSelectScope select(dc_, font);
    int fit = 0;
    SIZE size = {0, 0};
    GetTextExtentExPointW(dc_, text, length, maxWidth, &fit, nullptr, &size);
    return fit;
}

const TEXTMETRICW& CMarkupText::Metrics(HFONT font) const {
    // Each font is measured once per object. Copy what is needed from the returned reference
    // before asking for another font, since that may add an entry to metrics_.
    for (const auto& entry : metrics_) {
        if (entry.first == font)
            return entry.second;
    }
    TEXTMETRICW metrics = {};
    const CSelectScope select(dc_, font);
    GetTextMetricsW(dc_, &metrics);
    metrics_.emplace_back(font, metrics);
    return metrics_.back().second;
}

SIZE CMarkupText::Extent() const {
    SIZE size = {0, 0};
    for (const TLine& line : lines_) {
        size.cx = std::max<LONG>(size.cx, line.width);
        size.cy += line.height;
    }
    return size;
}

// Fitting --------------------------------------------------------------------------------------

int CMarkupText::LineRight(int line) const {
    int right = 0;
    for (const TRun& run : runs_) {
        if (run.line == line)
            right = std::max(right, run.x + run.width);
    }
    return right;
}

// Cuts the line so that "..." in the look of its last run fits behind it.
void CMarkupText::EndWithEllipsis(int line, int maxWidth) {
    // The base look serves a line that has no text runs; otherwise the last text run of the line
    // decides.
    HFONT font = fonts_.front();
    DWORD color = colors_.front();
    for (const TRun& run : runs_) {
        if (run.line == line && run.kind == TRun::Kind::Text) {
            font = run.font;
            color = run.color;
        }
    }
    const int ellipsisWidth = MeasureText(font, kEllipsis, kEllipsisLength);
    const int limit = std::max(0, maxWidth - ellipsisWidth);
    for (auto it = runs_.begin(); it != runs_.end();) {
        // Runs that end within the limit stay. With a width of 100 and dots 12 wide the limit is
        // 88, so text from 60 to 110 is cut to what fits in 28, while an image there is removed
        // whole.
        if (it->line != line || it->x + it->width <= limit) {
            ++it;
            continue;
        }
        if (it->kind == TRun::Kind::Text && it->x < limit) {
            it->length = FitText(it->font, text_.Data() + it->begin, it->length, limit - it->x);
            it->width = MeasureText(it->font, text_.Data() + it->begin, it->length);
        }
        if (it->kind != TRun::Kind::Text || it->length == 0 || it->x >= limit)
            it = runs_.erase(it);
        else
            ++it;
    }
    TRun ellipsis;
    ellipsis.kind = TRun::Kind::Ellipsis;
    ellipsis.line = line;
    // The dots follow what is left of the line, which may end short of the limit because text is
    // cut at whole characters.
    ellipsis.x = LineRight(line);
    ellipsis.width = ellipsisWidth;
    ellipsis.height = Metrics(font).tmHeight;
    ellipsis.font = font;
    ellipsis.color = color;
    // Inserting before the first run of a later line keeps the runs in line order.
    const auto after =
        std::find_if(runs_.begin(), runs_.end(), [line](const TRun& run) { return run.line > line; });
    runs_.insert(after, ellipsis);
    lines_[line].width = ellipsis.x + ellipsisWidth;
}

void CMarkupText::Place(const RECT& rect) {
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;

    // Lines below the rectangle go; the first line always stays.
    size_t shown = 1;
    // Line positions still count from 0 here. Three lines of 20 in a height of 50 keep two, as the
    // third would end at 60.
    while (shown < lines_.size() && lines_[shown].y + lines_[shown].height <= height)
        ++shown;
    const bool cutBelow = shown < lines_.size();
    lines_.resize(shown);
    // Draw looks up the line of each run by its index, so the runs of removed lines must go too.
    runs_.erase(std::remove_if(runs_.begin(), runs_.end(),
                               [shown](const TRun& run) { return run.line >= static_cast<int>(shown); }),
                runs_.end());
    for (size_t i = 0; i < shown; ++i) {
        const bool last = i + 1 == shown;
        // The last line left gets dots even when it fits, to show that lines below it were cut.
        // This precedes the alignment because it changes line widths.
        if (lines_[i].width > width || (last && cutBelow))
            EndWithEllipsis(static_cast<int>(i), width);
    }

    const int total = Extent().cy;
    const int top = rect.top + ((format_ & DT_VCENTER)  ? (height - total) / 2
                                : (format_ & DT_BOTTOM) ? height - total
                                                        : 0);
    for (TLine& line : lines_) {
        line.offsetX = (format_ & DT_CENTER)  ? (width - line.width) / 2
                       : (format_ & DT_RIGHT) ? width - line.width
                                              : 0;
        // The position becomes absolute by adding, so placing the same layout twice would shift it
        // twice. The horizontal offset stays relative to the left edge, which Draw adds.
        line.y += top;
    }

    for (TLink& link : links_)
        link.shown = false;
    for (const TRun& run : runs_) {
        if (run.link < 0 || run.kind == TRun::Kind::Ellipsis)
            continue;
        const TLine& line = lines_[run.line];
        const RECT box = {rect.left + line.offsetX + run.x, line.y,
                          rect.left + line.offsetX + run.x + run.width, line.y + line.height};
        TLink& link = links_[run.link];
        // A link that runs over several lines gets one rectangle around all its parts, so the
        // space between them counts as link too. A link whose runs were all cut stays hidden.
        if (link.shown)
            UnionRect(&link.rect, &link.rect, &box);
        else
            link.rect = box;
        link.shown = true;
    }
}

void CMarkupText::Draw(const RECT& rect) const {
    int hoverLink = -1;
    POINT cursor;
    // Without a window or a pointer position no link is drawn as hovered. The first link whose
    // rectangle holds the pointer wins.
    if (manager_->GetPaintWindow() && GetCursorPos(&cursor) &&
        ScreenToClient(manager_->GetPaintWindow(), &cursor)) {
        for (size_t i = 0; i < links_.size() && hoverLink < 0; ++i) {
            if (links_[i].shown && PtInRect(&links_[i].rect, cursor))
                hoverLink = static_cast<int>(i);
        }
    }

    const int oldMode = SetBkMode(dc_, TRANSPARENT);
    const COLORREF oldColor = GetTextColor(dc_);
    for (const TRun& run : runs_) {
        const TLine& line = lines_[run.line];
        const int x = rect.left + line.offsetX + run.x;
        const int y = line.y + (run.align == Align::Top      ? 0
                                : run.align == Align::Center ? (line.height - run.height) / 2
                                                             : line.height - run.height);
        if (run.kind == TRun::Kind::Image) {
            const RECT dest = {x, y, x + run.width, y + run.height};
            CDrawEngine::DrawImageGrid(dc_, run.image->bitmap, dest, rect, run.source, RECT{0, 0, 0, 0},
                                       run.image->hasAlpha, 255, false, false, false);
            continue;
        }
        if (run.kind == TRun::Kind::Space)
            continue;
        const wchar_t* text = run.kind == TRun::Kind::Ellipsis ? kEllipsis : text_.Data() + run.begin;
        const int length = run.kind == TRun::Kind::Ellipsis ? kEllipsisLength : run.length;
        // The hover colour is chosen while drawing and is not stored in the run, so the pointer
        // can move without a new layout.
        const DWORD color =
            run.link >= 0 && run.link == hoverLink ? manager_->GetLinkHoverColor() : run.color;
        const CSelectScope select(dc_, run.font);
        SetTextColor(dc_, ToColorRef(color));
        UINT options = ETO_CLIPPED;
        if (run.selected) {
            SetBkColor(dc_, ToColorRef(manager_->GetSelectedColor()));
            options |= ETO_OPAQUE;
        }
        const RECT cell = {x, line.y, x + run.width, line.y + line.height};
        RECT clip;
        IntersectRect(&clip, &cell, &rect);
        // GDI fills and clips to the same rectangle. A selected run uses its cell at full line
        // height, so runs of different heights form an even bar; other text is clipped only to the
        // whole area, so slanted glyphs may reach past their cell.
        ExtTextOutW(dc_, x, y, options, run.selected ? &clip : &rect, text, static_cast<UINT>(length),
                    nullptr);
    }
    SetTextColor(dc_, oldColor);
    SetBkMode(dc_, oldMode);
}

}  // namespace SkinKit
