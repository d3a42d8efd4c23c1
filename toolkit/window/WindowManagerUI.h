#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "toolkit/draw/DrawResources.h"
#include "toolkit/draw/FontData.h"
#include "toolkit/draw/GdiHandles.h"
#include "toolkit/draw/ImageData.h"
#include "toolkit/draw/ImageDescriptor.h"
#include "toolkit/draw/ImageSourceContext.h"
#include "toolkit/draw/ResourceTable.h"
#include "toolkit/draw/TextMeasureCache.h"
#include "toolkit/ground/DpiScale.h"
#include "toolkit/ground/UIGeometry.h"
#include "toolkit/ground/UIPtrArray.h"
#include "toolkit/ground/UIString.h"
#include "toolkit/ground/UIStringMap.h"
#include "toolkit/window/NotifyMsg.h"
#include "toolkit/window/OffscreenBuffer.h"
#include "toolkit/window/RestrictedModeUI.h"
#include "toolkit/window/SkinError.h"
#include "toolkit/window/UIEvent.h"
#include "toolkit/window/UIListeners.h"

namespace SkinKit {

class CControlUI;
class CSkinArchive;

// The per-window control host: binds to one native window, owns its control tree, turns window
// messages into control events and paints the tree. The module and skin location are
// process-wide and shared by every window manager.
class CAccessibleTreeUI;

class CWindowManagerUI : public IDrawResourcesUI {
public:
    CWindowManagerUI();
    // Deletes the root and with it the tree.
    ~CWindowManagerUI();
    CWindowManagerUI(const CWindowManagerUI&) = delete;
    CWindowManagerUI& operator=(const CWindowManagerUI&) = delete;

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
    HWND GetPaintWindow() const override { return hwnd_; }
    HDC GetPaintDC() const { return paintDC_; }
    // What the window's texts measured to, for the controls that measure them.
    CTextMeasureCache& TextMeasures() { return textMeasures_; }
    CControlUI* GetRoot() const { return root_; }
    const CUIString& GetName() const { return name_; }

    void AttachWindow(HWND window, const wchar_t* name = nullptr);
    // The manager owns root from now on; an earlier root is deleted with the next delivery of
    // queued notifications.
    bool AttachRoot(CControlUI* root);
    // Attaches a control that joins the tree later (a container's new child, a cover) and enters
    // the names of its subtree.
    void AdoptControl(CControlUI* control, CControlUI* parent);

    // The name map: a later entry under a name takes it over.
    CControlUI* FindControlByName(const wchar_t* name) const;
    // The front-most shown control whose rectangle holds point (client coordinates).
    CControlUI* FindControlAt(POINT point) const;
    // Called by a control whose name changes.
    void RenameControl(CControlUI* control, const wchar_t* oldName, const wchar_t* newName);
    // Called by a control that is being destroyed: every reference to it is dropped.
    void ForgetControl(CControlUI* control);

    // Listeners and filters; null entries are ignored.
    void AddNotifyListener(INotifyUI* listener);
    void RemoveNotifyListener(INotifyUI* listener);
    void AddPreFilter(IMessageFilterUI* filter);
    void RemovePreFilter(IMessageFilterUI* filter);
    void AddWindowFilter(IMessageFilterUI* filter);
    void RemoveWindowFilter(IMessageFilterUI* filter);
    void AddTranslator(ITranslateAccelerator* translator);
    void RemoveTranslator(ITranslateAccelerator* translator);
    // Controls that are sent the mouse leaving whenever the hovered control changes.
    void AddMouseLeaveListener(CControlUI* control);
    void RemoveMouseLeaveListener(CControlUI* control);
    // Controls whose PaintAfter runs once more after the tree was painted.
    void AddAfterPaintControl(CControlUI* control);
    void RemoveAfterPaintControl(CControlUI* control);
    // A native child window and the control that hosts it; messages of the child are reflected
    // to it and focus moving into it focuses the control.
    void RegisterChildWindow(HWND window, CControlUI* control);
    void UnregisterChildWindow(HWND window);
    void AddOptionToGroup(const wchar_t* groupName, CControlUI* option);
    void RemoveOptionFromGroup(const wchar_t* groupName, CControlUI* option);
    // Null when the group has no member.
    const CUIPtrArray* GetOptionGroup(const wchar_t* groupName) const;

    // Notifications ----------------------------------------------------------------------------
    // Synchronous notifications reach the sender's notify delegates and then every listener.
    // Queued ones are delivered in order with WM_APP + 1; a queued notification of the same
    // sender and type is updated instead of repeated unless allowRepeat is set.
    void RaiseNotification(CControlUI* control,
                           const wchar_t* type,
                           WPARAM wParam = 0,
                           LPARAM lParam = 0,
                           bool async = false,
                           bool allowRepeat = true);
    // The same, synchronous, with a pointer or structure for the listeners.
    void RaiseNotification(CControlUI* control,
                           const wchar_t* type,
                           const CNotifyPayload& payload,
                           WPARAM wParam = 0,
                           LPARAM lParam = 0);
    void RaiseNotificationRecord(TNotifyMsg& record, bool async = false, bool allowRepeat = true);
    // The control is deleted when the queued notifications are next delivered.
    void QueueForDeletion(CControlUI* control);
    void SetUsesVirtualWindows() { usesVirtualWindows_ = true; }

    // Timers -----------------------------------------------------------------------------------
    bool SetControlTimer(CControlUI* control, UINT id, UINT elapse);
    bool KillControlTimer(CControlUI* control, UINT id);
    void KillControlTimers(CControlUI* control);

    // Focus and mouse ----------------------------------------------------------------------------
    void SetFocusedControl(CControlUI* control, bool takeNativeFocus = true);
    CControlUI* GetFocusedControl() const { return focused_; }
    CControlUI* GetHoveredControl() const { return hovered_; }
    CControlUI* GetCaptureControl() const { return capture_; }
    // The next or previous tab stop; the window's first focus uses it too.
    void MoveFocus(bool forward);
    // The same for Tab and Shift+Tab: the control it reaches shows the focus mark.
    void MoveFocusByKeyboard(bool forward);
    // True while the focus is where the keyboard (Tab) moved it, so that controls show a mark.
    bool IsFocusFromKeyboard() const { return focusFromKeyboard_; }
    // Announces event (EVENT_OBJECT_...) for control to screen readers.
    void NotifyAccessibility(CControlUI* control, DWORD event);
    // Client coordinates; (-1, -1) before the mouse was seen.
    POINT GetMousePos() const { return mousePos_; }

    // Invalidation and layout ------------------------------------------------------------------
    // rect in client coordinates.
    void Invalidate(const RECT& rect);
    void InvalidateClient();
    // Lays the tree out again at the start of the next paint.
    void RequestLayoutUpdate();
    // A layout left to the next paint. Asked for while a paint lays the tree out, that next
    // paint follows the current one at once.
    void DeferLayout();
    bool IsPainting() const { return painting_; }
    // Without it the tree paints straight into the window.
    void SetOffscreenPainting(bool on);

    // Message loop and pre-translation -------------------------------------------------------
    // Runs until WM_QUIT; returns its wParam.
    static int RunMessageLoop();
    // Offers a queued message to the managers of its window; true when one consumed it.
    static bool TranslateThreadMessage(MSG* msg);
    bool TranslateByAccelerators(MSG* msg);
    bool PreTranslate(UINT message, WPARAM wParam, LPARAM lParam);

    // Window message handling and painting ---------------------------------------------------
    // The manager's share of the window procedure: true when it answered the message, with
    // result as the answer.
    bool HandleWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // Shared resources and window attributes -------------------------------------------------
    // Tables: a record added under a key already present replaces it for lookups; one that
    // describes the same font, image, list or text as the stored record keeps the stored one and
    // creates nothing. A replaced record stays alive while controls may still point at it: a
    // window's until the window's tables go, a shared one until every window manager that was
    // alive when it was replaced is gone. Window tables live with the manager, the shared tables
    // with the process.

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
    // A pop-up's manager draws with the resources of the window it belongs to: fonts, images and
    // default lists not in its own tables are looked up in parent's before the shared ones, and
    // the default colours are parent's. parent must outlive this manager.
    void SetResourceParent(const CWindowManagerUI* parent);
    bool IsUseShared() const { return useShared_; }

    // With shared set the process-wide colour changes too, and the window's colour follows it
    // when it still had the process-wide value.
    DWORD GetDisabledTextColor() const { return colors_.disabledText; }
    void SetDisabledTextColor(DWORD color, bool shared = false);
    DWORD GetDefaultTextColor() const { return colors_.defaultText; }
    void SetDefaultTextColor(DWORD color, bool shared = false);
    DWORD GetLinkColor() const override { return colors_.link; }
    void SetLinkColor(DWORD color, bool shared = false);
    DWORD GetLinkHoverColor() const override { return colors_.linkHover; }
    void SetLinkHoverColor(DWORD color, bool shared = false);
    DWORD GetSelectedColor() const override { return colors_.selected; }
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
    // The handle is at this window's scale: a shared (or parent's) font made at another scale is
    // drawn with a copy this window makes, once per scale.
    HFONT GetFont(int id) override;
    // Never null; the metrics are measured on first use.
    TFontData* GetFontData(int id) override;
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
                                bool recolourable = false) override;
    // The same, except that a name which failed once is not tried again for this window: for
    // callers that keep no record of their own, such as the images of text markup, which are
    // asked for at every layout.
    TImageData* FindOrLoadImageOnce(const wchar_t* name,
                                    const wchar_t* type = nullptr,
                                    DWORD mask = 0,
                                    bool recolourable = false) override;

    void AddDefaultAttributeList(const wchar_t* tag, const wchar_t* list, bool shared = false);
    // Null when neither the window nor the process has a list for tag.
    const wchar_t* GetDefaultAttributeList(const wchar_t* tag) const;

    // Scale ------------------------------------------------------------------------------------
    // Every length of a skin is in 96-DPI units and is scaled by the window's DPI where it is
    // applied: window attributes and fonts here, control attributes in
    // CControlUI::ApplySkinAttribute, image descriptors in CDrawEngine::DrawImageDescriptor.
    const CDpiScale& GetScale() const override { return scale_; }
    // Rescales the window attributes, the window's fonts and every control of the tree to dpi and
    // lays the tree out again. Called on attach with the window's DPI and for WM_DPICHANGED, and
    // by a test that sets up a scale. Ignored once the skin fixed its scale (scale="1").
    void SetDpi(int dpi);
    // Called by the image drawing with a skin image, the name it was loaded under and the part
    // and nine-grid insets a descriptor draws of it (1x pixels): image itself at 96 DPI, else its
    // look at the manager's scale, made once per scale and cached. That is the skin's name@2x or
    // name@1.5x variant closest at or above the scale, resampled only when its factor is not the
    // scale's, or else image resampled smoothly, each nine-grid part on its own.
    TImageData* GetScaledImage(const wchar_t* name,
                               TImageData* image,
                               const RECT& source,
                               const RECT& corner) override;

    // Skin errors --------------------------------------------------------------------------------
    // What went wrong with this window's skin: the builder's reasons for a failed build, names
    // that did not resolve, and what a restricted window refused, each with its place.
    CSkinErrorLog& SkinErrors() { return skinErrors_; }
    const CSkinErrorLog& SkinErrors() const { return skinErrors_; }
    // Switched on by an application before it builds a skin it does not trust.
    CRestrictedModeUI& RestrictedMode() { return restrictedMode_; }
    const CRestrictedModeUI& RestrictedMode() const { return restrictedMode_; }

    static void AddLanguageText(int id, const wchar_t* text);
    static const wchar_t* GetLanguageText(int id);
    const wchar_t* LanguageText(int id) const override { return GetLanguageText(id); }
    CPaintBudget& PaintBudget() override { return paintBudget_; }

    // The process-wide colour shift that recolourable images and hue-shifted colours follow: hue in
    // degrees (neutral 180), saturation and lightness in percent (neutral 100).
    static void SetHSL(short hue, short saturation, short lightness);
    static void GetHSL(short* hue, short* saturation, short* lightness);

protected:
    // Message handlers ---------------------------------------------------------------------------
    // HandleWindowMessage decodes each message and calls its handler with the message's own
    // types; points are in client coordinates unless named screenPoint. A handler that returns
    // bool says whether the message was answered. Protected so that a test, or a manager made for
    // one window, can call a handler without packing parameters.
    bool OnPaint();
    void OnSize(UINT type, SIZE size);
    void OnKillFocus(HWND newFocus);
    void OnClose();
    bool OnSetCursor(WPARAM cursorWindow, UINT hitTest, UINT mouseMessage);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    // Sends the message on to the native child it names, as the message plus 0x2000.
    bool OnReflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void OnContextMenu(WPARAM window, LPARAM screenPoint);
    void OnKeyDown(WORD key, UINT repeatCount, UINT flags);
    void OnChar(WORD character, UINT repeatCount, UINT flags);
    void OnKeyUp(WORD key, UINT repeatCount, UINT flags);
    void OnTimer(UINT_PTR id, LPARAM callback);
    void OnMouseMove(UINT keys, POINT point);
    void OnLButtonDown(UINT keys, POINT point);
    void OnLButtonUp(UINT keys, POINT point);
    void OnLButtonDblClk(UINT keys, POINT point);
    void OnRButtonDown(UINT keys, POINT point);
    void OnMouseWheel(UINT keys, short delta, POINT screenPoint);
    // True when a control was under the point.
    bool OnMouseHover(UINT keys, POINT point);
    void OnMouseLeave();
    // newCapture: the window that holds the mouse now, or null.
    void OnCaptureChanged(HWND newCapture);
    void OnPrintClient(HDC dc, UINT flags);
    // suggested: the window rectangle the system proposes for the new DPI, in screen coordinates.
    void OnDpiChanged(int dpi, const RECT* suggested);
    // objectId: OBJID_CLIENT asks for the accessible tree's root; other objects are the system's.
    bool OnGetObject(DWORD flags, LONG objectId, LRESULT& result);

private:
    // Control host state ---------------------------------------------------------------------
    // Keeps the thread's image context while the window lives.
    CImageSourceContext imageContext_;
    HWND hwnd_ = nullptr;
    HDC paintDC_ = nullptr;
    CControlUI* root_ = nullptr;

    struct TTimerRecord {
        CControlUI* control;
        UINT localId;
        HWND window;
        UINT nativeId;
        bool killed;
    };
    struct TChildWindow {
        HWND window;
        CControlUI* control;
    };

    static std::vector<CWindowManagerUI*>& BoundManagers();
    void RegisterNames(CControlUI* control);
    void ClearNames();
    void DeliverQueuedNotifications();
    void DeleteQueuedControls();
    void DeliverNotification(TNotifyMsg& record);
    void DestroyTooltip();
    CControlUI* FindShortcutControl(wchar_t key) const;
    CControlUI* FindRegisteredControl(POINT point) const;
    CControlUI* ChildWindowControl(HWND window) const;
    TUIEvent MakeEvent(int type, CControlUI* target, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void SendEvent(CControlUI* target, int type, WPARAM wParam = 0, LPARAM lParam = 0);

    bool OfferToMessageFilters(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool HandleLayeredFrame(UINT message, WPARAM wParam, LRESULT& result);
    // False when painting is to stop after the layout.
    bool LayoutForPaint(const CUIRect& area);
    // The client area a paint covers: all of it, or for a layered window what the screen shows.
    CUIRect PaintedClient() const;
    void PaintTree(HDC windowDC, const CUIRect& area, const CUIRect& client);
    // The tree into dc over area, within the paint budget; the first paint that runs out says so.
    void PaintRoot(HDC dc, const CUIRect& area);
    void FollowDeferredLayout();
    // Prints the visible native child windows that meet area into target at their places, bottom
    // first, so that a higher child covers a lower one as on the screen. With opaque, the printed
    // pixels of the layered buffer get full alpha: GDI leaves the alpha bytes it draws at 0.
    void PrintChildWindows(HDC target, const CUIRect& area, bool opaque);
    void ShowTooltip(CControlUI& control, POINT point);
    void TrackMouse();
    void KeepFilteredMousePos(UINT message, LPARAM lParam);
    void KeepScreenMousePos(POINT screenPoint);
    // Focuses the host window and keeps the point; the control pressed there, if any.
    CControlUI* PressedControl(POINT point);
    // False when the focus events destroyed the control.
    bool CaptureAndFocus(CControlUI* control);
    void DeliverMouseEvent(CControlUI* target, int type, UINT keys, POINT point);
    void DeliverKeyEvent(CControlUI* target, int type, WORD key, LPARAM keyData);
    void FocusHostWindow();

    CUIString name_;
    CControlUI* focused_ = nullptr;
    CControlUI* hovered_ = nullptr;
    CControlUI* capture_ = nullptr;
    CControlUI* keyDown_ = nullptr;
    CUIStringMap names_{83};
    std::vector<INotifyUI*> notifyListeners_;
    std::vector<IMessageFilterUI*> preFilters_;
    std::vector<IMessageFilterUI*> messageFilters_;
    std::vector<ITranslateAccelerator*> translators_;
    std::vector<TChildWindow> childWindows_;
    std::vector<CControlUI*> mouseLeaveListeners_;
    std::vector<CControlUI*> afterPaintControls_;
    CUIStringMap optionGroups_{83};
    std::vector<TTimerRecord> timers_;
    UINT timerCounter_ = 0x1000;
    std::vector<TNotifyMsg> queuedNotifications_;
    std::vector<CControlUI*> deletionQueue_;
    bool deliveryPosted_ = false;
    bool usesVirtualWindows_ = false;

    // Message handling and painting state ------------------------------------------------------
    POINT mousePos_ = {-1, -1};
    bool mouseTracking_ = false;
    bool mouseCaptured_ = false;
    HWND tooltip_ = nullptr;
    CControlUI* tooltipControl_ = nullptr;
    bool focusFromKeyboard_ = false;
    bool keyboardMovePending_ = false;
    // Made when a screen reader first asks for the window's client object.
    std::unique_ptr<CAccessibleTreeUI> accessible_;
    int tooltipWidth_ = -1;
    UINT hoverTime_ = 1000;
    bool relayoutNeeded_ = false;
    bool layoutDeferred_ = false;
    // Paints in a row that ended with a layout deferred; a bound, in case the deferred layouts
    // never settle.
    int deferredPaints_ = 0;
    bool firstLayoutPending_ = true;
    bool focusMovePending_ = false;
    bool offscreenPainting_ = true;
    bool painting_ = false;
    COffscreenBuffer offscreen_;
    CUIRect layeredInset_;
    CUIRect layeredDirty_;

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
    // Every live manager may point at the shared records of the moment; it holds those replaced
    // while it lives.
    static std::vector<const void*>& LiveManagers();
    void HoldSharedResources();
    void ReleaseSharedResources();
    void SetColor(DWORD TDefaultColors::*which, DWORD color, bool shared);
    void SetLayeredMode(bool on);
    void SetWindowOpacity(BYTE opacity);
    void KeepCustomAttribute(const wchar_t* name, const wchar_t* value);
    void InvalidateWholeWindow();
    static void MakeRecolourable(TImageData& image);
    TFontData* FindFontData(int id) const;
    TFontData* DefaultFontData() const;
    // The record GetFont and GetFontData give for id: FindFontData's, or its copy at this
    // window's scale when it was made at another.
    TFontData* FontAtOwnScale(int id);
    TFontData* AtOwnScale(const wchar_t* key, TFontData* found);
    void MeasureFont(TFontData& font) const;

    // Scale state --------------------------------------------------------------------------------
    // The window attributes that are lengths, as the skin gave them.
    struct TWindowLengths {
        CUISize size;
        CUIRect sizeBox;
        CUIRect caption;
        CUISize corner;
        CUISize minTrack;
        CUISize maxTrack;
    };
    void SetFixedScale(const wchar_t* value);
    void ApplyWindowLengths();
    void RescaleFonts(CFontTable& table);
    void RescaleTree();
    TImageData* MakeScaledImage(const wchar_t* name,
                                const TImageData& image,
                                const std::vector<int>& cutsAcross,
                                const std::vector<int>& cutsDown) const;

    CDpiScale scale_;
    bool scaleFixed_ = false;
    TWindowLengths skinLengths_;
    CImageTable scaledImages_;
    // Font handles replaced by a rescale, kept while the manager lives: a text layout may hold one
    // until the next paint, and a native field until it is given the new one.
    std::vector<std::unique_ptr<CFontHandle>> retiredFonts_;
    CTextMeasureCache textMeasures_;
    CSkinErrorLog skinErrors_;
    CPaintBudget paintBudget_;
    bool paintBudgetReported_ = false;
    CRestrictedModeUI restrictedMode_{skinErrors_};

    bool useShared_ = false;
    const CWindowManagerUI* resourceParent_ = nullptr;
    TDefaultColors colors_ = SharedColors();
    // Holds the window's own default font, once one is set, under one key.
    CFontTable defaultFont_;
    CFontTable fonts_;
    // Copies, at this window's scale, of shared or parent's fonts made at another: under the
    // font's number, or the default font's key.
    CFontTable fontsAtScale_;
    CImageTable images_;
    // Names FindOrLoadImageOnce could not load; the values are only markers.
    CUIStringMap failedImages_{83};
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
