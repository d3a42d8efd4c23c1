/*
 * Looks up and stores what the controls of a window draw with: fonts, images, default attribute
 * lists, language texts and colours, and applies the attributes a skin sets on the window itself.
 * A lookup tries the window's own table, then hands over to the resource parent if there is one,
 * and reads the process-wide tables at the end of that chain. An addition is first compared with
 * the stored entry, so registering the same thing again changes nothing. Fonts keep their size in
 * 96-DPI units beside a handle made for one scale, and a window on another scale gets a copy from
 * its own table. Shared additions are made with the list of live managers, which a manager joins
 * through HoldSharedResources and leaves through ReleaseSharedResources.
 */
#include <string.h>
#include <wctype.h>

#include <algorithm>
#include <memory>

#include "toolkit/controls/base/ControlUI.h"
#include "toolkit/draw/DrawEngine.h"
#include "toolkit/draw/FontData.h"
#include "toolkit/draw/GdiHandles.h"
#include "toolkit/draw/ValueText.h"
#include "toolkit/ground/SkinValueWatch.h"
#include "toolkit/window/SkinImageFiles.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

namespace {

// SetLayeredMode starts and kills its timer under this one id; with two different values the timer
// would keep running.
constexpr UINT_PTR kLayeredTimerId = 0x2000;
// Not a number, so it cannot collide with a key from DecimalKey, and FindFontId can tell it from a
// numbered font by its first character.
constexpr wchar_t kDefaultFontKey[] = L"default";
// With this type a name that starts with a digit stays text in AddImage instead of being turned
// into a resource number.
constexpr wchar_t kColorType[] = L"*COLOR*";

// The font and text tables are keyed by text, so number 12 is stored under "12". A negative number
// gives a key that starts with a minus sign, which FindFontId passes over.
CUIString DecimalKey(int id) {
    CUIString key;
    FormatText(key, L"%d", id);
    return key;
}

bool IsAsciiDigit(wchar_t ch) {
    return ch >= L'0' && ch <= L'9';
}

CUISize ReadSize(const wchar_t* value) {
    int values[2];
    ReadIntegerList(value, values, 2);
    return CUISize(values[0], values[1]);
}

CUIRect ReadRect(const wchar_t* value) {
    int values[4];
    ReadIntegerList(value, values, 4);
    return CUIRect(values[0], values[1], values[2], values[3]);
}

// Only the word true, in any letter case, switches something on; "1", "yes" and an empty value all
// read as false.
bool ReadBool(const wchar_t* value) {
    return CUIString(value).CompareIgnoreCase(L"true") == 0;
}

// The font a skin describes, starting from the stock GUI font.
HFONT CreateSkinFont(const wchar_t* faceName, int size, bool bold, bool underline, bool italic) {
    LOGFONTW font = {};
    // Fields not set below, such as the weight of a font that is not bold, keep the values of the
    // stock font.
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    // The face name array holds 31 characters and the terminator.
    lstrcpynW(font.lfFaceName, faceName ? faceName : L"", LF_FACESIZE);
    font.lfCharSet = DEFAULT_CHARSET;
    // A negative height asks GDI for the character height, without the internal leading that a
    // positive cell height would include.
    font.lfHeight = -CappedFontPixels(size);
    if (bold)
        font.lfWeight += FW_BOLD;
    font.lfUnderline = underline;
    font.lfItalic = italic;
    return CreateFontIndirectW(&font);
}

// Compares the description only, not the scale: a match may still hold a handle made for another
// DPI, which callers check apart. A null record matches nothing, and a null face name counts as an
// empty one.
bool DescribesFont(const TFontData* font,
                   const wchar_t* faceName,
                   int size,
                   bool bold,
                   bool underline,
                   bool italic) {
    return font && font->faceName == (faceName ? faceName : L"") && font->size == size &&
           font->bold == bold && font->underline == underline && font->italic == italic;
}

// The record takes over the handle, and FreeFont deletes both together. The size is the unscaled
// one from the skin while the handle was made at the scaled size, so dpi must name the scale used
// for the handle.
TFontData* NewFontData(HFONT handle,
                       const wchar_t* faceName,
                       int size,
                       bool bold,
                       bool underline,
                       bool italic,
                       int dpi) {
    auto* data = new TFontData;
    data->font = handle;
    data->dpi = dpi;
    data->faceName = faceName;
    data->size = size;
    data->bold = bold;
    data->underline = underline;
    data->italic = italic;
    return data;
}

// A font serves the scale it was made at; elsewhere a window draws with a copy at its own.
bool ServesDpi(const TFontData& font, int dpi) {
    return font.dpi == dpi;
}

using SetLayeredWindowAttributesFn = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

// Looks the function up at run time and gives null where the system does not have it, so a caller
// has to test the result. Fn must match the real signature, since the casts switch off type
// checking.
template <typename Fn>
Fn User32Function(const char* name) {
    return reinterpret_cast<Fn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

// The lookup runs on the first call only; later calls read the stored answer.
bool HasUpdateLayeredWindow() {
    static const bool present = User32Function<FARPROC>("UpdateLayeredWindow") != nullptr;
    return present;
}

// A window created at the skin's size keeps it without a resize, which under Wine costs a round
// of window messages and a trip to the display: most of a small skin's build.
bool HasWindowSize(HWND window, const SIZE& size) {
    // The outer rectangle is compared, frame included, because that is the size SetWindowPos
    // takes. If it cannot be read the answer is false and the caller resizes anyway.
    RECT rect;
    return GetWindowRect(window, &rect) && rect.right - rect.left == size.cx &&
           rect.bottom - rect.top == size.cy;
}

// Changes the one flag and keeps the other extended styles. The style is written only when it
// differs, which spares the window the style change messages.
void SetExStyleFlag(HWND window, DWORD flag, bool on) {
    const DWORD style = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
    const DWORD wanted = on ? (style | flag) : (style & ~flag);
    if (wanted != style)
        SetWindowLongW(window, GWL_EXSTYLE, static_cast<LONG>(wanted));
}

}  // namespace

// Process-wide tables. They live until the process ends, like the controls of every window that
// may still point into them.
struct CWindowManagerUI::TSharedResources {
    CFontTable fonts;
    CImageTable images;
    CTextTable defaultLists;
    CTextTable languageTexts;
    CFontTable defaultFont;
    // The stock GUI font stands in until a shared default font is set; it is never deleted. Its
    // size is kept in 96-DPI units like a skin font's, so a window on a monitor of another scale
    // draws with a copy at its own.
    TFontData stockFont;
    // These three values are applied to a recolourable image as it is loaded, and SetHSL replaces
    // them.
    short hue = 180;
    short saturation = 100;
    short lightness = 100;

    TSharedResources() {
        LOGFONTW font = {};
        stockFont.font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        GetObjectW(stockFont.font, sizeof(font), &font);
        stockFont.faceName = font.lfFaceName;
        // The stock handle is taken to be made for the system scale, so a window at that scale
        // uses it directly and others copy it.
        stockFont.dpi = CDpiScale::SystemDpi();
        // The height may be given as a negative character height or a positive cell height, so its
        // sign is dropped. At 144 DPI a height of -18 becomes 18 * 96 / 144 = 12.
        stockFont.size = MulDiv(font.lfHeight < 0 ? -font.lfHeight : font.lfHeight, 96, stockFont.dpi);
        stockFont.bold = font.lfWeight >= FW_BOLD;
        stockFont.underline = font.lfUnderline != 0;
        stockFont.italic = font.lfItalic != 0;
    }
};

// Built on the first call, so code that runs during static initialisation can use it too.
CWindowManagerUI::TSharedResources& CWindowManagerUI::Shared() {
    static TSharedResources shared;
    return shared;
}

// The entries serve as identities: they are compared by address and not dereferenced here, hence
// the untyped pointers.
std::vector<const void*>& CWindowManagerUI::LiveManagers() {
    static std::vector<const void*> managers;
    return managers;
}

void CWindowManagerUI::HoldSharedResources() {
    LiveManagers().push_back(this);
}

// The manager leaves the live list first, so that a shared addition made afterwards no longer
// passes it on, and then gives up its hold on each shared table. Erasing removes all entries with
// its address, even if it was entered twice.
void CWindowManagerUI::ReleaseSharedResources() {
    std::vector<const void*>& managers = LiveManagers();
    managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
    TSharedResources& shared = Shared();
    shared.fonts.Release(this);
    shared.defaultFont.Release(this);
    shared.images.Release(this);
    shared.defaultLists.Release(this);
    shared.languageTexts.Release(this);
}

// The values fill the fields in the order they are declared, so reordering TDefaultColors would
// move these colours to other uses.
CWindowManagerUI::TDefaultColors& CWindowManagerUI::SharedColors() {
    static TDefaultColors colors = {0xFFA7A6AA, 0xFF000000, 0xFF0000FF, 0xFFD3215F, 0xFFBAE4FF};
    return colors;
}

// The font must not be null, but its handle may be. The handle goes with the record, so nothing
// may still draw with it.
void CWindowManagerUI::FreeFont(TFontData* font) {
    if (font->font)
        DeleteObject(font->font);
    delete font;
}

void CWindowManagerUI::FreeImage(TImageData* image) {
    CDrawEngine::ReleaseSkinImage(image, true);
}

void CWindowManagerUI::FreeText(CUIString* text) {
    delete text;
}

// Window attributes ---------------------------------------------------------------------------

void CWindowManagerUI::SetWindowAttribute(const wchar_t* name, const wchar_t* value) {
    if (!name || !value)
        return;
    const CUIString key(name);
    auto is = [&key](const wchar_t* known) { return key.CompareIgnoreCase(known) == 0; };
    if (is(L"size")) {
        // The unscaled length is kept beside the scaled one, here and in the branches below, so
        // that the scaled one can be worked out again for another DPI. A size of 400 by 300
        // becomes 600 by 450 at 144 DPI.
        skinLengths_.size = ReadSize(value);
        initialSize_ = scale_.Size(skinLengths_.size);
        // The window is resized only while it has no control tree yet; later the attribute changes
        // just the stored sizes. Position, stacking order and activation stay as they are.
        if (!root_ && hwnd_ && !HasWindowSize(hwnd_, initialSize_))
            SetWindowPos(hwnd_, nullptr, 0, 0, initialSize_.cx, initialSize_.cy,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (is(L"sizebox")) {
        skinLengths_.sizeBox = ReadRect(value);
        sizeBox_ = scale_.Rect(skinLengths_.sizeBox);
    } else if (is(L"caption")) {
        skinLengths_.caption = ReadRect(value);
        captionBand_ = scale_.Rect(skinLengths_.caption);
    } else if (is(L"roundcorner")) {
        skinLengths_.corner = ReadSize(value);
        cornerSize_ = scale_.Size(skinLengths_.corner);
    } else if (is(L"mininfo")) {
        skinLengths_.minTrack = ReadSize(value);
        minTrackSize_ = scale_.Size(skinLengths_.minTrack);
    } else if (is(L"maxinfo")) {
        skinLengths_.maxTrack = ReadSize(value);
        maxTrackSize_ = scale_.Size(skinLengths_.maxTrack);
    } else if (key == L"scale") {
        SetFixedScale(value);
    } else if (is(L"showdirty")) {
        showDirty_ = ReadBool(value);
    } else if (key == L"noactivate") {
        noActivate_ = ReadBool(value);
    } else if (is(L"opacity")) {
        // Only the low byte of the number is kept, so 255 is opaque while 256 turns into 0. Text
        // that is not a number also gives 0.
        SetWindowOpacity(static_cast<BYTE>(_wtoi(value)));
    } else if (key == L"layeredopacity") {
        // Unlike opacity, this sets the value without leaving layered-image mode or touching the
        // window style.
        opacity_ = static_cast<BYTE>(_wtoi(value));
        InvalidateWholeWindow();
    } else if (key == L"layeredimage") {
        SetLayeredMode(true);
        ResetImageDescriptor(layeredImage_);
        layeredImage_.text = value;
        CDrawEngine::DrawImageDescriptor(nullptr, this, CUIRect(), CUIRect(), layeredImage_);
    } else if (is(L"disabledfontcolor")) {
        SetDisabledTextColor(ReadHexColor(value));
    } else if (is(L"defaultfontcolor")) {
        SetDefaultTextColor(ReadHexColor(value));
    } else if (is(L"linkfontcolor")) {
        SetLinkColor(ReadHexColor(value));
    } else if (is(L"linkhoverfontcolor")) {
        SetLinkHoverColor(ReadHexColor(value));
    } else if (is(L"selectedcolor")) {
        SetSelectedColor(ReadHexColor(value));
    } else {
        KeepCustomAttribute(name, value);
    }
}

// A skin's misspelling lands here as well as a program's own attribute, so a watching builder is told.
void CWindowManagerUI::KeepCustomAttribute(const wchar_t* name, const wchar_t* value) {
    // The watcher hears of each unknown name, including a repeated one or one with an empty value
    // that is not stored below.
    if (ISkinValueWatchUI* const watch = CSkinValueWatchScope::Current())
        watch->OnUnknownAttribute(name);
    // The first value given for an unknown name stays.
    if (*name && *value && !customAttributes_.Find(name))
        customAttributes_.Put(name, new CUIString(value));
}

// The text belongs to the table and must not be freed. A null or unknown name gives null.
const wchar_t* CWindowManagerUI::GetCustomAttribute(const wchar_t* name) const {
    const CUIString* value = name ? customAttributes_.Find(name) : nullptr;
    return value ? value->Data() : nullptr;
}

void CWindowManagerUI::SetWindowOpacity(BYTE opacity) {
    // Stored before the window is checked, so the value is kept even when there is no window to
    // apply it to.
    opacity_ = opacity;
    // Layered-image mode ends first, so that it does not take away the style set here.
    SetLayeredMode(false);
    if (!hwnd_)
        return;
    static const auto setAttributes =
        User32Function<SetLayeredWindowAttributesFn>("SetLayeredWindowAttributes");
    if (!setAttributes)
        return;
    // The style has to be on before the call below, which fails for a window that is not layered.
    // The colour key of 0 is ignored, as only LWA_ALPHA is passed.
    SetExStyleFlag(hwnd_, WS_EX_LAYERED, true);
    setAttributes(hwnd_, 0, opacity_, LWA_ALPHA);
    InvalidateWholeWindow();
}

void CWindowManagerUI::SetLayeredMode(bool on) {
    // Child windows never enter this mode. Asking for the current mode also returns here, so
    // switching off a mode that is not on leaves alone a layered style set by SetWindowOpacity.
    if (!hwnd_ || layered_ == on || (GetWindowLongW(hwnd_, GWL_STYLE) & WS_CHILD))
        return;
    if (!HasUpdateLayeredWindow())
        return;
    if (on) {
        SetExStyleFlag(hwnd_, WS_EX_LAYERED, true);
        SetTimer(hwnd_, kLayeredTimerId, 10, nullptr);
    } else {
        KillTimer(hwnd_, kLayeredTimerId);
        SetExStyleFlag(hwnd_, WS_EX_LAYERED, false);
    }
    // Set before the relayout and repaint are requested, so that both find the new mode.
    layered_ = on;
    if (root_)
        root_->RequestRelayout();
    InvalidateWholeWindow();
}

void CWindowManagerUI::InvalidateWholeWindow() {
    CUIRect client;
    if (hwnd_ && GetClientRect(hwnd_, &client))
        Invalidate(client);
}

void CWindowManagerUI::SetResourceParent(const CWindowManagerUI* parent) {
    // The parent is kept as a plain pointer and searched on later lookups, so it must outlive this
    // manager or be replaced first. Colours are copied once instead: a later change in the parent
    // does not arrive here, and passing null keeps the copied ones.
    resourceParent_ = parent;
    if (!parent)
        return;
    colors_ = parent->colors_;
    restrictedMode_.Follow(parent->restrictedMode_);
}

// Default colours -----------------------------------------------------------------------------

void CWindowManagerUI::SetColor(DWORD TDefaultColors::*which, DWORD color, bool shared) {
    // A shared change also reaches this manager if it still uses the process-wide value, but
    // leaves a colour of its own alone. With both links at 0xFF0000FF both change; with its own
    // link at 0xFFFF0000 only the process-wide one does. The comparison has to come before the old
    // value is overwritten.
    if (shared) {
        DWORD& process = SharedColors().*which;
        if (colors_.*which == process)
            colors_.*which = color;
        process = color;
        return;
    }
    colors_.*which = color;
}

void CWindowManagerUI::SetDisabledTextColor(DWORD color, bool shared) {
    SetColor(&TDefaultColors::disabledText, color, shared);
}

void CWindowManagerUI::SetDefaultTextColor(DWORD color, bool shared) {
    SetColor(&TDefaultColors::defaultText, color, shared);
}

void CWindowManagerUI::SetLinkColor(DWORD color, bool shared) {
    SetColor(&TDefaultColors::link, color, shared);
}

void CWindowManagerUI::SetLinkHoverColor(DWORD color, bool shared) {
    SetColor(&TDefaultColors::linkHover, color, shared);
}

void CWindowManagerUI::SetSelectedColor(DWORD color, bool shared) {
    SetColor(&TDefaultColors::selected, color, shared);
}

// Fonts ---------------------------------------------------------------------------------------

HFONT CWindowManagerUI::AddFont(int id,
                                const wchar_t* faceName,
                                int size,
                                bool bold,
                                bool underline,
                                bool italic,
                                bool shared) {
    const bool toShared = shared || useShared_;
    CFontTable& table = toShared ? Shared().fonts : fonts_;
    const CUIString key = DecimalKey(id);
    // The same description under the same number keeps the stored record, so handles already given
    // out stay valid. The handle returned is the one for this window's scale, which may belong to
    // a copy.
    if (TFontData* stored = table.Find(key.Data());
        DescribesFont(stored, faceName, size, bold, underline, italic))
        return AtOwnScale(key.Data(), stored)->font;
    // Created before the table is touched, so a failure leaves the earlier font under this number
    // in place.
    HFONT handle = CreateSkinFont(faceName, scale_.Length(size), bold, underline, italic);
    if (!handle)
        return nullptr;
    table.Put(key.Data(), NewFontData(handle, faceName, size, bold, underline, italic, scale_.Dpi()),
              toShared ? &LiveManagers() : nullptr);
    // Widths measured earlier may rest on the font this number stood for until now.
    CTextMeasureCache::ForgetAll();
    // The record owns the handle; the caller must not delete it.
    return handle;
}

void CWindowManagerUI::SetDefaultFont(const wchar_t* faceName,
                                      int size,
                                      bool bold,
                                      bool underline,
                                      bool italic,
                                      bool shared) {
    // Only the argument chooses the table here; useShared_ plays no part, unlike in AddFont.
    CFontTable& table = shared ? Shared().defaultFont : defaultFont_;
    if (DescribesFont(table.Find(kDefaultFontKey), faceName, size, bold, underline, italic))
        return;
    HFONT handle = CreateSkinFont(faceName, scale_.Length(size), bold, underline, italic);
    if (!handle)
        return;
    table.Put(kDefaultFontKey, NewFontData(handle, faceName, size, bold, underline, italic, scale_.Dpi()),
              shared ? &LiveManagers() : nullptr);
    CTextMeasureCache::ForgetAll();
}

TFontData* CWindowManagerUI::DefaultFontData() const {
    // An own default without a face name is passed over as if none were set. The search ends at
    // the stock font, so the result is never null.
    TFontData* own = defaultFont_.Find(kDefaultFontKey);
    if (own && !own->faceName.IsEmpty())
        return own;
    if (resourceParent_)
        return resourceParent_->DefaultFontData();
    TFontData* shared = Shared().defaultFont.Find(kDefaultFontKey);
    return shared ? shared : &Shared().stockFont;
}

// A negative number asks for the default font, and an unknown one falls back to it, so the result
// is never null. With a parent the rest of the search is the parent's, its default font included.
// The record may be made for another scale; FontAtOwnScale settles that.
TFontData* CWindowManagerUI::FindFontData(int id) const {
    if (id < 0)
        return DefaultFontData();
    const CUIString key = DecimalKey(id);
    if (TFontData* own = fonts_.Find(key.Data()))
        return own;
    if (resourceParent_)
        return resourceParent_->FindFontData(id);
    if (TFontData* shared = Shared().fonts.Find(key.Data()))
        return shared;
    return DefaultFontData();
}

HFONT CWindowManagerUI::GetFont(int id) {
    return FontAtOwnScale(id)->font;
}

// Use this rather than GetFont when the metrics are needed: they are read on the first request and
// then kept in the record.
TFontData* CWindowManagerUI::GetFontData(int id) {
    TFontData* data = FontAtOwnScale(id);
    MeasureFont(*data);
    return data;
}

TFontData* CWindowManagerUI::FontAtOwnScale(int id) {
    TFontData* const found = FindFontData(id);
    if (ServesDpi(*found, scale_.Dpi()))
        return found;
    // Numbers that fall back to the default font share one copy under its key. If 57 is not
    // registered, 57 and -1 both use "default" instead of making two equal fonts.
    const bool isDefault = id < 0 || found == DefaultFontData();
    const CUIString key = isDefault ? CUIString(kDefaultFontKey) : DecimalKey(id);
    return AtOwnScale(key.Data(), found);
}

// A record of the shared or the parent's tables serves this window as it is when it was made at
// this window's scale; otherwise the window draws with a copy of its own, made again when the
// record it copies describes another font. A replaced copy stays until the window's tables go,
// since a native field may still hold its handle.
TFontData* CWindowManagerUI::AtOwnScale(const wchar_t* key, TFontData* found) {
    if (ServesDpi(*found, scale_.Dpi()))
        return found;
    TFontData* const copy = fontsAtScale_.Find(key);
    // The scale is checked as well as the description, because a copy may date from before the
    // window's scale changed.
    if (copy && copy->dpi == scale_.Dpi() &&
        DescribesFont(copy, found->faceName.Data(), found->size, found->bold, found->underline,
                      found->italic))
        return copy;
    const HFONT handle = CreateSkinFont(found->faceName.Data(), scale_.Length(found->size), found->bold,
                                        found->underline, found->italic);
    // Text at the wrong size is better than none, so the original record serves when no copy can
    // be made.
    if (!handle)
        return found;
    TFontData* const made = NewFontData(handle, found->faceName.Data(), found->size, found->bold,
                                        found->underline, found->italic, scale_.Dpi());
    return fontsAtScale_.Put(key, made) ? made : found;
}

void CWindowManagerUI::MeasureFont(TFontData& font) const {
    // The flag is set only when the metrics were read, so a failed attempt is repeated on the next
    // request.
    if (font.measured)
        return;
    const CMeasureDC dc(paintDC_);
    if (!dc.Get())
        return;
    // Declared after dc and so destroyed before it, while the device context still exists.
    const CSelectScope selected(dc.Get(), font.font);
    font.measured = GetTextMetricsW(dc.Get(), &font.metrics) != FALSE;
}

// The records keep their 96-DPI size and get a new handle; the old one is retired, not deleted.
void CWindowManagerUI::RescaleFonts(CFontTable& table) {
    table.ForEach([this](const wchar_t*, TFontData* data) {
        // scale_ must already hold the new scale. The pixel height is worked out from the stored
        // 96-DPI size and not from the current height, so rounding does not add up over several
        // changes.
        HFONT handle = CreateSkinFont(data->faceName.Data(), scale_.Length(data->size), data->bold,
                                      data->underline, data->italic);
        // On failure the record keeps its old handle and old dpi, so AtOwnScale still sees the
        // mismatch and tries a copy.
        if (!handle)
            return;
        retiredFonts_.push_back(std::make_unique<CFontHandle>(data->font));
        data->font = handle;
        data->dpi = scale_.Dpi();
        // The stored metrics belong to the old handle; clearing the flag makes MeasureFont read
        // them again.
        data->measured = false;
    });
}

int CWindowManagerUI::FindFontId(HFONT font) const {
    // Stays -1 when no numbered font has this handle. Own fonts come first, then the copies, then
    // the shared ones.
    int found = -1;
    // The copies at this window's scale include the default font's, which has no number.
    auto visit = [font, &found](const wchar_t* key, const TFontData* data) {
        // ForEach visits the whole table, so the test on found keeps the first match. The digit
        // test skips the default font, whose key _wtoi would turn into 0, a possible font number.
        if (found < 0 && data->font == font && iswdigit(key[0]))
            found = _wtoi(key);
    };
    fonts_.ForEach(visit);
    if (found < 0)
        fontsAtScale_.ForEach(visit);
    if (found < 0)
        Shared().fonts.ForEach(visit);
    return found;
}

// Images --------------------------------------------------------------------------------------

TImageData* CWindowManagerUI::AddImage(const wchar_t* name,
                                       const wchar_t* type,
                                       DWORD mask,
                                       bool recolourable,
                                       bool shared) {
    if (!name || !*name)
        return nullptr;
    const bool toShared = shared || useShared_;
    CImageTable& table = toShared ? Shared().images : images_;
    // The same image again, as every opening of a window registers it: nothing is decoded.
    if (TImageData* stored = table.Find(name); stored && stored->resourceType == (type ? type : L"") &&
                                               stored->mask == mask && stored->recolourable == recolourable)
        return stored;
    // Resources and colours are the program's own; only a file name can reach out.
    if (!type && !restrictedMode_.AdmitsSkinName(name, L"image"))
        return nullptr;
    // Type "PNG" with name "101" means resource 101, while "logo" stays a resource name. Without a
    // type "101.png" is a file name, digits or not.
    const bool isResourceId = type && wcscmp(type, kColorType) != 0 && IsAsciiDigit(name[0]);
    const CNameOrId source = isResourceId ? CNameOrId(static_cast<unsigned>(_wtoi(name))) : CNameOrId(name);
    TImageData* image = CSkinImageFiles::Load(source, type, mask, restrictedMode_.Reach());
    if (!image)
        return nullptr;
    // Kept so that the comparison at the top can recognise the same registration next time.
    image->resourceType = type ? type : L"";
    image->mask = mask;
    if (recolourable)
        MakeRecolourable(*image);
    // Markup measures the images it names.
    CTextMeasureCache::ForgetAll();
    return table.Put(name, image, toShared ? &LiveManagers() : nullptr) ? image : nullptr;
}

void CWindowManagerUI::MakeRecolourable(TImageData& image) {
    // Four bytes a pixel: 100 by 50 needs 20000 bytes. The cast comes first so that the product is
    // worked out in size_t and not in int.
    const size_t bytes = static_cast<size_t>(image.width) * image.height * 4;
    image.recolourable = true;
    image.loadedPixels = new BYTE[bytes];
    // Copied before the first shift, so that the colours as loaded remain available and a later
    // shift need not build on an earlier one.
    memcpy(image.loadedPixels, image.bits, bytes);
    const TSharedResources& shared = Shared();
    CDrawEngine::ShiftPixels(&image, shared.hue, shared.saturation, shared.lightness);
}

TImageData* CWindowManagerUI::FindImage(const wchar_t* name) const {
    if (!name || !*name)
        return nullptr;
    if (TImageData* own = images_.Find(name))
        return own;
    if (resourceParent_)
        return resourceParent_->FindImage(name);
    return Shared().images.Find(name);
}

TImageData* CWindowManagerUI::FindOrLoadImage(const wchar_t* name,
                                              const wchar_t* type,
                                              DWORD mask,
                                              bool recolourable) {
    // An image already known under this name is returned as it is, even if its type, mask or
    // recolouring differ from those asked for.
    if (TImageData* found = FindImage(name))
        return found;
    AddImage(name, type, mask, recolourable, false);
    // Searched again because AddImage may have put the image in the shared table, when useShared_
    // is set.
    return FindImage(name);
}

TImageData* CWindowManagerUI::FindOrLoadImageOnce(const wchar_t* name,
                                                  const wchar_t* type,
                                                  DWORD mask,
                                                  bool recolourable) {
    // A name that failed once is turned away before any search, whatever type or mask comes with
    // it, so a missing file is not tried on every call.
    if (!name || !*name || failedImages_.Lookup(name, false))
        return nullptr;
    if (TImageData* found = FindOrLoadImage(name, type, mask, recolourable))
        return found;
    // The manager's address only marks the name as failed; the check above tests for an entry and
    // does not use the pointer.
    failedImages_.Put(name, this);
    return nullptr;
}

// Default attribute lists and language texts --------------------------------------------------

void CWindowManagerUI::AddDefaultAttributeList(const wchar_t* tag, const wchar_t* list, bool shared) {
    // A null list is ignored, but an empty one is stored and then hides the lists further up the
    // chain.
    if (!tag || !*tag || !list)
        return;
    const bool toShared = shared || useShared_;
    CTextTable& table = toShared ? Shared().defaultLists : defaultLists_;
    if (const CUIString* stored = table.Find(tag); stored && *stored == list)
        return;
    table.Put(tag, new CUIString(list), toShared ? &LiveManagers() : nullptr);
}

const wchar_t* CWindowManagerUI::GetDefaultAttributeList(const wchar_t* tag) const {
    if (!tag || !*tag)
        return nullptr;
    // The first list found is used whole; lists of the parent or the process are not merged into
    // it. The text belongs to the table and lasts only until that entry is replaced or released.
    const CUIString* list = defaultLists_.Find(tag);
    if (!list && resourceParent_)
        return resourceParent_->GetDefaultAttributeList(tag);
    if (!list)
        list = Shared().defaultLists.Find(tag);
    return list ? list->Data() : nullptr;
}

// Language texts have no per-window table. A null text is stored as an empty one, so
// GetLanguageText can tell a known but empty entry from an unknown number, which gives null.
void CWindowManagerUI::AddLanguageText(int id, const wchar_t* text) {
    const CUIString key = DecimalKey(id);
    CTextTable& table = Shared().languageTexts;
    if (const CUIString* stored = table.Find(key.Data()); stored && *stored == (text ? text : L""))
        return;
    table.Put(key.Data(), new CUIString(text ? text : L""), &LiveManagers());
    // Text measured with the earlier wording would have the wrong size.
    CTextMeasureCache::ForgetAll();
}

const wchar_t* CWindowManagerUI::GetLanguageText(int id) {
    const CUIString* text = Shared().languageTexts.Find(DecimalKey(id).Data());
    return text ? text->Data() : nullptr;
}

// Colour shift --------------------------------------------------------------------------------

void CWindowManagerUI::SetHSL(short hue, short saturation, short lightness) {
    // The values are stored for images loaded later, while those already in the tables are shifted
    // below.
    TSharedResources& shared = Shared();
    shared.hue = hue;
    shared.saturation = saturation;
    shared.lightness = lightness;
    const auto shift = [hue, saturation, lightness](const wchar_t*, TImageData* image) {
        CDrawEngine::ShiftPixels(image, hue, saturation, lightness);
    };
    shared.images.ForEach(shift);
    // Private images and their scaled copies sit in each manager's own tables, which the walk over
    // the shared table does not reach.
    for (const CWindowManagerUI* manager : BoundManagers()) {
        manager->images_.ForEach(shift);
        manager->scaledImages_.ForEach(shift);
    }
}

// A caller may pass null for a value it does not need.
void CWindowManagerUI::GetHSL(short* hue, short* saturation, short* lightness) {
    const TSharedResources& shared = Shared();
    if (hue)
        *hue = shared.hue;
    if (saturation)
        *saturation = shared.saturation;
    if (lightness)
        *lightness = shared.lightness;
}

}  // namespace SkinKit
