#pragma once

#include <windows.h>

#include "toolkit/core/UIGeometry.h"
#include "toolkit/core/UIString.h"
#include "toolkit/draw/FontData.h"
#include "toolkit/draw/ImageData.h"
#include "toolkit/draw/ImageDescriptor.h"
#include "toolkit/draw/ResourceTable.h"

namespace SkinKit {

class CControlUI;
class CSkinArchive;

// The per-window control host: binds to one native window, owns its control tree, turns window
// messages into control events and paints the tree. The module and skin location are
// process-wide and shared by every window manager.
class CWindowManagerUI {
public:
    // Module and skin location ---------------------------------------------------------------
    static void SetModuleInstance(HINSTANCE instance);
    static HINSTANCE GetResourceInstance();
    static CUIString GetModuleFolder();
    static void SetSkinFolder(const wchar_t* path);
    static CUIString GetSkinFolder();
    static void SetSkinArchive(const wchar_t* name, bool keepOpen);
    static CUIString GetSkinArchive();
    static bool IsSkinArchiveKept();
    static CSkinArchive* GetKeptSkinArchive();

    // Control host core ----------------------------------------------------------------------
    HWND GetPaintWindow() const { return hwnd_; }
    HDC GetPaintDC() const { return paintDC_; }
    CControlUI* GetRoot() const { return root_; }

    // Message loop and pre-translation -------------------------------------------------------

    // Window message handling and painting ---------------------------------------------------

    // Shared resources and window attributes -------------------------------------------------
    // Tables: a record added under a key already present replaces it for lookups, and the record
    // it replaces stays alive until the table goes away, since controls may still point at it.
    // Window tables live with the manager, the shared tables with the process.

    // One attribute of the skin's root element; unknown names are kept as custom attributes.
    void SetWindowAttribute(const wchar_t* name, const wchar_t* value);
    // Null when the attribute was never given.
    const wchar_t* GetCustomAttribute(const wchar_t* name) const;
    const CUISize& GetInitialSize() const { return initialSize_; }
    const CUIRect& GetSizeBox() const { return sizeBox_; }
    // Insets from the client edges; bottom is the band's lower edge measured from the top.
    const CUIRect& GetCaptionBand() const { return captionBand_; }
    const CUISize& GetCornerSize() const { return cornerSize_; }
    // 0 means no limit.
    const CUISize& GetMinTrackSize() const { return minTrackSize_; }
    const CUISize& GetMaxTrackSize() const { return maxTrackSize_; }
    bool IsShowDirty() const { return showDirty_; }
    bool IsNoActivate() const { return noActivate_; }
    BYTE GetOpacity() const { return opacity_; }
    bool IsLayered() const { return layered_; }
    TImageDescriptor& GetLayeredImage() { return layeredImage_; }
    // When set, fonts, images and default lists go to the shared tables even when not asked to.
    void SetUseShared(bool useShared) { useShared_ = useShared; }
    bool IsUseShared() const { return useShared_; }

    // With shared set the process-wide colour changes too, and the window's colour follows it
    // when it still had the process-wide value.
    DWORD GetDisabledTextColor() const { return colors_.disabledText; }
    void SetDisabledTextColor(DWORD color, bool shared = false);
    DWORD GetDefaultTextColor() const { return colors_.defaultText; }
    void SetDefaultTextColor(DWORD color, bool shared = false);
    DWORD GetLinkColor() const { return colors_.link; }
    void SetLinkColor(DWORD color, bool shared = false);
    DWORD GetLinkHoverColor() const { return colors_.linkHover; }
    void SetLinkHoverColor(DWORD color, bool shared = false);
    DWORD GetSelectedColor() const { return colors_.selected; }
    void SetSelectedColor(DWORD color, bool shared = false);

    // Fonts are numbered; a negative or unknown number gives the default font.
    HFONT AddFont(int id,
                  const wchar_t* faceName,
                  int size,
                  bool bold,
                  bool underline,
                  bool italic,
                  bool shared = false);
    void SetDefaultFont(const wchar_t* faceName,
                        int size,
                        bool bold,
                        bool underline,
                        bool italic,
                        bool shared = false);
    HFONT GetFont(int id);
    // Never null; the metrics are measured on first use.
    TFontData* GetFontData(int id);
    // The number of a font of the window or shared tables, -1 when it has none.
    int FindFontId(HFONT font) const;

    // type is a resource type, "*COLOR*" or null for a skin file.
    TImageData* AddImage(const wchar_t* name,
                         const wchar_t* type = nullptr,
                         DWORD mask = 0,
                         bool recolourable = false,
                         bool shared = false);
    TImageData* FindImage(const wchar_t* name) const;
    TImageData* FindOrLoadImage(const wchar_t* name,
                                const wchar_t* type = nullptr,
                                DWORD mask = 0,
                                bool recolourable = false);

    void AddDefaultAttributeList(const wchar_t* tag, const wchar_t* list, bool shared = false);
    // Null when neither the window nor the process has a list for tag.
    const wchar_t* GetDefaultAttributeList(const wchar_t* tag) const;

    static void AddLanguageText(int id, const wchar_t* text);
    static const wchar_t* GetLanguageText(int id);

    // The process-wide colour shift that recolourable images and hue-shifted colours follow: hue in
    // degrees (neutral 180), saturation and lightness in percent (neutral 100).
    static void SetHSL(short hue, short saturation, short lightness);
    static void GetHSL(short* hue, short* saturation, short* lightness);

private:
    // Control host state ---------------------------------------------------------------------
    HWND hwnd_ = nullptr;
    HDC paintDC_ = nullptr;
    CControlUI* root_ = nullptr;

    // Shared resources state -----------------------------------------------------------------
    struct TDefaultColors {
        DWORD disabledText;
        DWORD defaultText;
        DWORD link;
        DWORD linkHover;
        DWORD selected;
    };
    static TDefaultColors& SharedColors();
    static void FreeFont(TFontData* font);
    static void FreeImage(TImageData* image);
    static void FreeText(CUIString* text);
    using CFontTable = CResourceTable<TFontData, &CWindowManagerUI::FreeFont>;
    using CImageTable = CResourceTable<TImageData, &CWindowManagerUI::FreeImage>;
    using CTextTable = CResourceTable<CUIString, &CWindowManagerUI::FreeText>;
    struct TSharedResources;
    static TSharedResources& Shared();
    void SetColor(DWORD TDefaultColors::*which, DWORD color, bool shared);
    void SetLayeredMode(bool on);
    void SetWindowOpacity(BYTE opacity);
    static void MakeRecolourable(TImageData& image);
    TFontData* FindFontData(int id) const;
    TFontData* DefaultFontData() const;
    void MeasureFont(TFontData& font) const;

    bool useShared_ = false;
    TDefaultColors colors_ = SharedColors();
    // Holds the window's own default font, once one is set, under one key.
    CFontTable defaultFont_;
    CFontTable fonts_;
    CImageTable images_;
    CTextTable defaultLists_;
    CTextTable customAttributes_;
    CUISize initialSize_;
    CUIRect sizeBox_;
    CUIRect captionBand_;
    CUISize cornerSize_;
    CUISize minTrackSize_;
    CUISize maxTrackSize_;
    bool showDirty_ = false;
    bool noActivate_ = false;
    BYTE opacity_ = 255;
    bool layered_ = false;
    TImageDescriptor layeredImage_;
};

}  // namespace SkinKit
