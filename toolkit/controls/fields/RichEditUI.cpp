#include "toolkit/controls/fields/RichEditUI.h"

#include <imm.h>
#include <richedit.h>
#include <textserv.h>
#include <wchar.h>

#include <algorithm>
#include <string>
#include <utility>

#include "toolkit/controls/base/AttributeTable.h"
#include "toolkit/controls/base/AttributeValue.h"
#include "toolkit/controls/base/ScrollBarUI.h"
#include "toolkit/ground/ArgbColor.h"
#include "toolkit/ground/ComRef.h"
#include "toolkit/ground/DpiScale.h"
#include "toolkit/ground/MessageParam.h"
#include "toolkit/ground/SystemLibrary.h"
#include "toolkit/window/AccessibleUI.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

namespace {

using CreateTextServicesProc = HRESULT(WINAPI*)(IUnknown* outer, ITextHost* host, IUnknown** services);

// The windowless rich edit of the system: msftedit's where there is one, else riched20's. The
// module stays loaded for the life of the process.
struct TTextServicesModule {
    CreateTextServicesProc create = nullptr;
    const IID* servicesIid = nullptr;
    const IID* hostIid = nullptr;
};

TTextServicesModule LoadTextServicesModule() {
    for (const wchar_t* name : {L"msftedit.dll", L"riched20.dll"}) {
        const HMODULE module = LoadSystemLibrary(name);
        if (!module)
            continue;
        TTextServicesModule found;
        found.create = reinterpret_cast<CreateTextServicesProc>(
            reinterpret_cast<void*>(GetProcAddress(module, "CreateTextServices")));
        found.servicesIid = reinterpret_cast<const IID*>(GetProcAddress(module, "IID_ITextServices"));
        found.hostIid = reinterpret_cast<const IID*>(GetProcAddress(module, "IID_ITextHost"));
        if (found.create && found.servicesIid && found.hostIid)
            return found;
        FreeLibrary(module);
    }
    return {};
}

const TTextServicesModule& TextServicesModule() {
    static const TTextServicesModule module = LoadTextServicesModule();
    return module;
}

constexpr wchar_t kPasswordChar = 0x25CF;

}  // namespace

// The host side of one text services object: it answers for the control through the control's
// owner interface. Text services call it on the user-interface thread, also from inside
// TxSendMessage; what would re-enter them (notifications, scroll bar updates) is only recorded
// here and done by the control once the call has returned.
class CRichEditHost : public ITextHost {
public:
    explicit CRichEditHost(IRichTextOwnerUI& owner) : owner_(owner) {}
    ~CRichEditHost();
    CRichEditHost(const CRichEditHost&) = delete;
    CRichEditHost& operator=(const CRichEditHost&) = delete;

    bool Create();
    ITextServices* Services() const { return services_.Get(); }
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam);
    // Activates the text services in the owner's layout rectangle and hands them the text and
    // the settings that waited for it.
    void ActivateInPlace();
    bool IsActive() const { return active_; }
    // Until the text services are active, settings and text wait here: each change of either
    // lays the whole text out again, and before the first layout there is no width to lay it
    // out in but none at all, a line a character.
    void ChangeProperty(DWORD bit, bool on);
    void SetText(const std::wstring& text);
    // The text that waits, if one does.
    const std::wstring* PendingText() const { return textPending_ ? &pendingText_ : nullptr; }
    void HandOverPending();
    // Hands the text services the owner's layout rectangle when it is not the one they have.
    void PlaceClient();
    SIZE LeastLayout() const;
    bool IsLayoutSize(const CUIRect& rect) const;
    // The rectangle the text services lay the text out in.
    const CUIRect& Client() const { return client_; }
    // The owner moved: the text services learn it before their next message. A layout costs
    // them a pass over the whole text, and painting takes the rectangle from the owner anyway.
    void MarkMoved() { moved_ = true; }
    void SetSilent(bool silent) { silent_ = silent; }
    // The control's font and colour as the format of the whole text and of new text; nothing
    // when they did not change, so that formats a program gave parts of the text stay.
    void ApplyCharFormat();
    void DropCaret();

    // IUnknown: the control owns the host, so the count only keeps COM's rules.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override { return --references_; }

    // ITextHost.
    HDC TxGetDC() override;
    INT TxReleaseDC(HDC dc) override;
    WINBOOL TxShowScrollBar(INT, WINBOOL) override { return BarsChanged(); }
    WINBOOL TxEnableScrollBar(INT, INT) override { return BarsChanged(); }
    WINBOOL TxSetScrollRange(INT, LONG, INT, WINBOOL) override { return BarsChanged(); }
    WINBOOL TxSetScrollPos(INT, INT, WINBOOL) override { return BarsChanged(); }
    void TxInvalidateRect(LPCRECT rect, WINBOOL) override;
    void TxViewChange(WINBOOL) override {}
    WINBOOL TxCreateCaret(HBITMAP bitmap, INT width, INT height) override;
    WINBOOL TxShowCaret(WINBOOL show) override;
    WINBOOL TxSetCaretPos(INT x, INT y) override;
    WINBOOL TxSetTimer(UINT id, UINT timeout) override;
    void TxKillTimer(UINT id) override;
    void TxScrollWindowEx(INT, INT, LPCRECT, LPCRECT, HRGN, LPRECT, UINT) override;
    // The manager captures the mouse for the control from the press to the release already.
    void TxSetCapture(WINBOOL) override {}
    void TxSetFocus() override;
    void TxSetCursor(HCURSOR cursor, WINBOOL) override { SetCursor(cursor); }
    WINBOOL TxScreenToClient(LPPOINT point) override;
    WINBOOL TxClientToScreen(LPPOINT point) override;
    HRESULT TxActivate(LONG* oldState) override;
    HRESULT TxDeactivate(LONG) override { return S_OK; }
    HRESULT TxGetClientRect(LPRECT rect) override;
    HRESULT TxGetViewInset(LPRECT rect) override;
    HRESULT TxGetCharFormat(const CHARFORMATW** format) override;
    HRESULT TxGetParaFormat(const PARAFORMAT** format) override;
    COLORREF TxGetSysColor(int index) override { return GetSysColor(index); }
    HRESULT TxGetBackStyle(TXTBACKSTYLE* style) override;
    HRESULT TxGetMaxLength(DWORD* length) override;
    HRESULT TxGetScrollBars(DWORD* bars) override;
    HRESULT TxGetPasswordChar(TCHAR* passwordChar) override;
    HRESULT TxGetAcceleratorPos(LONG* position) override;
    HRESULT TxGetExtent(LPSIZEL) override { return E_NOTIMPL; }
    HRESULT OnTxCharFormatChange(const CHARFORMATW*) override { return S_OK; }
    HRESULT OnTxParaFormatChange(const PARAFORMAT*) override { return S_OK; }
    HRESULT TxGetPropertyBits(DWORD mask, DWORD* bits) override;
    HRESULT TxNotify(DWORD code, void*) override;
    HIMC TxImmGetContext() override;
    void TxImmReleaseContext(HIMC context) override;
    HRESULT TxGetSelectionBarWidth(LONG* width) override;

private:
    HWND Window() const;
    WINBOOL BarsChanged();
    void FillCharFormat();
    // What happened inside the last call into the text services.
    void DeliverPending();

    IRichTextOwnerUI& owner_;
    CComRef<IUnknown> unknown_;
    CComRef<ITextServices> services_;
    ULONG references_ = 1;
    // The client rectangle the text services were last told.
    CUIRect client_;
    bool active_ = false;
    bool moved_ = false;
    DWORD pendingMask_ = 0;
    DWORD pendingBits_ = 0;
    std::wstring pendingText_;
    bool textPending_ = false;
    bool silent_ = false;
    bool textChanged_ = false;
    bool barsChanged_ = false;
    bool caretCreated_ = false;
    int sending_ = 0;
    CHARFORMAT2W charFormat_ = {};
    CHARFORMAT2W appliedFormat_ = {};
    PARAFORMAT2 paraFormat_ = {};
};

CRichEditHost::~CRichEditHost() {
    if (services_ && active_)
        services_->OnTxInPlaceDeactivate();
}

bool CRichEditHost::Create() {
    const TTextServicesModule& module = TextServicesModule();
    if (!module.create)
        return false;
    FillCharFormat();
    paraFormat_.cbSize = sizeof(paraFormat_);
    paraFormat_.dwMask = PFM_ALL;
    paraFormat_.wAlignment = PFA_LEFT;
    paraFormat_.cTabCount = 1;
    paraFormat_.rgxTabs[0] = lDefaultTab;
    if (FAILED(module.create(nullptr, this, unknown_.Out())) || !unknown_)
        return false;
    return SUCCEEDED(unknown_.Query(*module.servicesIid, services_));
}

// A message the text services fail (out of memory, a state they refuse) answers 0, as an
// unhandled message of a rich edit window does.
LRESULT CRichEditHost::Send(UINT message, WPARAM wParam, LPARAM lParam) {
    if (moved_ && sending_ == 0)
        PlaceClient();
    LRESULT result = 0;
    ++sending_;
    if (FAILED(services_->TxSendMessage(message, wParam, lParam, &result)))
        result = 0;
    --sending_;
    if (sending_ == 0)
        DeliverPending();
    return result;
}

void CRichEditHost::DeliverPending() {
    const bool barsChanged = std::exchange(barsChanged_, false);
    const bool textChanged = std::exchange(textChanged_, false);
    if (barsChanged || textChanged)
        owner_.OnTextServicesReturned(textChanged, barsChanged);
}

void CRichEditHost::ChangeProperty(DWORD bit, bool on) {
    if (active_) {
        services_->OnTxPropertyBitsChange(bit, on ? bit : 0);
        return;
    }
    pendingMask_ |= bit;
    pendingBits_ = (pendingBits_ & ~bit) | (on ? bit : 0);
}

void CRichEditHost::SetText(const std::wstring& text) {
    if (!active_) {
        pendingText_ = text;
        textPending_ = true;
        return;
    }
    const bool wasSilent = std::exchange(silent_, true);
    // Wine's TxSetText leaves the new text unwrapped, and so undrawn, until the next edit.
    Send(WM_SETTEXT, 0, PointerLParam(text.c_str()));
    Send(EM_SETSEL, 0, 0);
    silent_ = wasSilent;
}

void CRichEditHost::HandOverPending() {
    if (pendingMask_) {
        services_->OnTxPropertyBitsChange(pendingMask_, pendingBits_);
        pendingMask_ = pendingBits_ = 0;
    }
    if (!textPending_)
        return;
    textPending_ = false;
    const bool wasActive = std::exchange(active_, true);
    SetText(pendingText_);
    active_ = wasActive;
    pendingText_.clear();
}

// The least layout: a few characters of the font wide, so that a huge font does not make a line
// of every character.
SIZE CRichEditHost::LeastLayout() const {
    LOGFONTW logFont = {};
    GetObjectW(owner_.TextFont(), sizeof(logFont), &logFont);
    const LONG em = logFont.lfHeight < 0 ? -logFont.lfHeight : logFont.lfHeight;
    return {std::max<LONG>(CRichEditUI::kMinLayoutWidth, CRichEditUI::kMinLayoutEms * em),
            CRichEditUI::kMinLayoutHeight};
}

bool CRichEditHost::IsLayoutSize(const CUIRect& rect) const {
    const SIZE least = LeastLayout();
    return rect.Width() >= least.cx && rect.Height() >= least.cy;
}

// A control too small to show a line keeps the layout it had, or gets the least one: text
// services cannot take a client without height, and in Wine a layout costs them time that grows
// with the square of the lines it makes.
void CRichEditHost::PlaceClient() {
    moved_ = false;
    CUIRect rect = owner_.TextLayoutRect();
    if (!IsLayoutSize(rect)) {
        if (IsLayoutSize(client_))
            return;
        const SIZE least = LeastLayout();
        rect.right = rect.left + std::max<LONG>(rect.Width(), least.cx);
        rect.bottom = rect.top + std::max<LONG>(rect.Height(), least.cy);
    }
    if (rect == client_)
        return;
    client_ = rect;
    ChangeProperty(TXTBIT_CLIENTRECTCHANGE, true);
}

void CRichEditHost::ActivateInPlace() {
    if (active_ || !Window())
        return;
    PlaceClient();
    pendingMask_ &= ~TXTBIT_CLIENTRECTCHANGE;
    active_ = SUCCEEDED(services_->OnTxInPlaceActivate(&client_));
    if (active_)
        HandOverPending();
}

HRESULT CRichEditHost::QueryInterface(REFIID iid, void** object) {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, *TextServicesModule().hostIid)) {
        *object = static_cast<ITextHost*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HWND CRichEditHost::Window() const {
    return owner_.TextWindow();
}

WINBOOL CRichEditHost::BarsChanged() {
    barsChanged_ = true;
    return TRUE;
}

HDC CRichEditHost::TxGetDC() {
    return GetDC(Window());
}

INT CRichEditHost::TxReleaseDC(HDC dc) {
    return ReleaseDC(Window(), dc);
}

void CRichEditHost::TxInvalidateRect(LPCRECT rect, WINBOOL) {
    CUIRect dirty = client_;
    if (rect && !IntersectRect(&dirty, &dirty, rect))
        return;
    owner_.InvalidateText(dirty);
}

WINBOOL CRichEditHost::TxCreateCaret(HBITMAP bitmap, INT width, INT height) {
    caretCreated_ = Window() && CreateCaret(Window(), bitmap, width, height);
    return caretCreated_;
}

// The caret is the thread's. The text services lose the focus before whatever gains it makes a
// caret of its own, so the one there is still theirs.
void CRichEditHost::DropCaret() {
    if (!caretCreated_)
        return;
    caretCreated_ = false;
    DestroyCaret();
}

WINBOOL CRichEditHost::TxShowCaret(WINBOOL show) {
    return show ? ShowCaret(Window()) : HideCaret(Window());
}

WINBOOL CRichEditHost::TxSetCaretPos(INT x, INT y) {
    return SetCaretPos(x, y);
}

WINBOOL CRichEditHost::TxSetTimer(UINT id, UINT timeout) {
    return owner_.SetTextTimer(id, timeout);
}

void CRichEditHost::TxKillTimer(UINT id) {
    owner_.KillTextTimer(id);
}

// The control paints the text itself, so a scroll is a repaint of the text rectangle.
void CRichEditHost::TxScrollWindowEx(INT, INT, LPCRECT, LPCRECT, HRGN, LPRECT, UINT) {
    TxInvalidateRect(nullptr, FALSE);
    barsChanged_ = true;
}

void CRichEditHost::TxSetFocus() {
    owner_.FocusText();
}

WINBOOL CRichEditHost::TxScreenToClient(LPPOINT point) {
    return Window() && ScreenToClient(Window(), point);
}

WINBOOL CRichEditHost::TxClientToScreen(LPPOINT point) {
    return Window() && ClientToScreen(Window(), point);
}

HRESULT CRichEditHost::TxActivate(LONG* oldState) {
    if (oldState)
        *oldState = 0;
    return S_OK;
}

HRESULT CRichEditHost::TxGetClientRect(LPRECT rect) {
    *rect = client_;
    return S_OK;
}

// The text padding is part of the client rectangle already.
HRESULT CRichEditHost::TxGetViewInset(LPRECT rect) {
    *rect = RECT{0, 0, 0, 0};
    return S_OK;
}

void CRichEditHost::FillCharFormat() {
    LOGFONTW logFont = {};
    GetObjectW(owner_.TextFont(), sizeof(logFont), &logFont);
    const int dpi = CDpiScale::SystemDpi();
    charFormat_ = {};
    charFormat_.cbSize = sizeof(charFormat_);
    charFormat_.dwMask =
        CFM_SIZE | CFM_OFFSET | CFM_FACE | CFM_CHARSET | CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE;
    // Twips: a point is 20 of them, and lfHeight is in pixels.
    charFormat_.yHeight = MulDiv(logFont.lfHeight < 0 ? -logFont.lfHeight : logFont.lfHeight, 1440, dpi);
    charFormat_.crTextColor = ToColorRef(owner_.CurrentTextColor());
    charFormat_.bCharSet = logFont.lfCharSet;
    charFormat_.bPitchAndFamily = logFont.lfPitchAndFamily;
    wcsncpy(charFormat_.szFaceName, logFont.lfFaceName, LF_FACESIZE - 1);
    if (logFont.lfWeight >= FW_BOLD)
        charFormat_.dwEffects |= CFE_BOLD;
    if (logFont.lfItalic)
        charFormat_.dwEffects |= CFE_ITALIC;
    if (logFont.lfUnderline)
        charFormat_.dwEffects |= CFE_UNDERLINE;
}

// Wine's text services do not read the format again for TXTBIT_CHARFORMATCHANGE, so the format
// is also set as a rich edit window's owner sets it.
void CRichEditHost::ApplyCharFormat() {
    FillCharFormat();
    if (memcmp(&charFormat_, &appliedFormat_, sizeof(charFormat_)) == 0)
        return;
    appliedFormat_ = charFormat_;
    services_->OnTxPropertyBitsChange(TXTBIT_CHARFORMATCHANGE, TXTBIT_CHARFORMATCHANGE);
    const bool wasSilent = silent_;
    silent_ = true;
    Send(EM_SETCHARFORMAT, SCF_DEFAULT, PointerLParam(&charFormat_));
    Send(EM_SETCHARFORMAT, SCF_ALL, PointerLParam(&charFormat_));
    silent_ = wasSilent;
}

HRESULT CRichEditHost::TxGetCharFormat(const CHARFORMATW** format) {
    FillCharFormat();
    *format = reinterpret_cast<const CHARFORMATW*>(&charFormat_);
    return S_OK;
}

HRESULT CRichEditHost::TxGetParaFormat(const PARAFORMAT** format) {
    *format = &paraFormat_;
    return S_OK;
}

// The control draws its own background below the text.
HRESULT CRichEditHost::TxGetBackStyle(TXTBACKSTYLE* style) {
    *style = TXTBACK_TRANSPARENT;
    return S_OK;
}

HRESULT CRichEditHost::TxGetMaxLength(DWORD* length) {
    *length = owner_.TextMaxLength();
    return S_OK;
}

HRESULT CRichEditHost::TxGetScrollBars(DWORD* bars) {
    *bars = owner_.TextScrollBars();
    return S_OK;
}

HRESULT CRichEditHost::TxGetPasswordChar(TCHAR* passwordChar) {
    *passwordChar = kPasswordChar;
    return S_OK;
}

HRESULT CRichEditHost::TxGetAcceleratorPos(LONG* position) {
    *position = -1;
    return S_OK;
}

HRESULT CRichEditHost::TxGetPropertyBits(DWORD mask, DWORD* bits) {
    *bits = owner_.TextPropertyBits() & mask;
    return S_OK;
}

HRESULT CRichEditHost::TxNotify(DWORD code, void*) {
    if (code == EN_CHANGE && !silent_)
        textChanged_ = true;
    return S_OK;
}

HIMC CRichEditHost::TxImmGetContext() {
    return ImmGetContext(Window());
}

void CRichEditHost::TxImmReleaseContext(HIMC context) {
    ImmReleaseContext(Window(), context);
}

HRESULT CRichEditHost::TxGetSelectionBarWidth(LONG* width) {
    *width = 0;
    return S_OK;
}

// CRichEditUI ------------------------------------------------------------------------------------

CRichEditUI::CRichEditUI() : host_(std::make_unique<CRichEditHost>(static_cast<IRichTextOwnerUI&>(*this))) {
    if (!host_->Create()) {
        host_.reset();
        return;
    }
    host_->Send(EM_SETEVENTMASK, 0, ENM_CHANGE);
    host_->Send(EM_EXLIMITTEXT, 0, maxLength_);
}

// The text services go first: they may still call their host while they shut down.
CRichEditUI::~CRichEditUI() {
    if (filtering_ && manager_)
        manager_->RemoveWindowFilter(this);
    host_.reset();
}

// Identity and state ---------------------------------------------------------------------------

const wchar_t* CRichEditUI::GetControlClass() const {
    return L"RichEdit";
}

void* CRichEditUI::GetInterfaceOf(const wchar_t* name) {
    if (name && wcscmp(name, L"RichEdit") == 0)
        return this;
    return CContainerUI::GetInterfaceOf(name);
}

UINT CRichEditUI::GetBehaviourFlags() const {
    UINT flags = UIFLAG_SETCURSOR;
    if (AcceptsKeyboard())
        flags |= UIFLAG_TABSTOP;
    if (acceptTab_)
        flags |= UIFLAG_WANTTAB;
    return flags;
}

bool CRichEditUI::HasTextServices() const {
    return host_ != nullptr;
}

LRESULT CRichEditUI::SendEditMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!host_)
        return 0;
    // The program's message is answered for the text it set.
    host_->HandOverPending();
    const LRESULT result = host_->Send(message, wParam, lParam);
    RequestRepaint();
    return result;
}

void CRichEditUI::AttachToManager(CWindowManagerUI* manager, CControlUI* parent, bool initialize) {
    if (filtering_ && manager_ && manager != manager_) {
        manager_->RemoveWindowFilter(this);
        filtering_ = false;
    }
    CContainerUI::AttachToManager(manager, parent, initialize);
    ApplyCharFormat();
}

void CRichEditUI::ApplyScale() {
    CContainerUI::ApplyScale();
    ApplyCharFormat();
}

void CRichEditUI::SetInteractive(bool interactive) {
    CContainerUI::SetInteractive(interactive);
    ApplyCharFormat();
    if (!IsInteractive() && manager_ && manager_->GetFocusedControl() == this)
        manager_->SetFocusedControl(nullptr, false);
}

// For the host of the text services -------------------------------------------------------------

HWND CRichEditUI::TextWindow() const {
    return manager_ ? manager_->GetPaintWindow() : nullptr;
}

CUIRect CRichEditUI::TextLayoutRect() const {
    return GetTextRect();
}

// The text services may lay out in more room than the control has: only the control's own part
// is repainted.
void CRichEditUI::InvalidateText(const RECT& rect) {
    CUIRect dirty = GetTextRect();
    if (manager_ && IntersectRect(&dirty, &dirty, &rect))
        manager_->Invalidate(dirty);
}

bool CRichEditUI::SetTextTimer(UINT id, UINT timeout) {
    return manager_ && manager_->SetControlTimer(this, id, timeout);
}

void CRichEditUI::KillTextTimer(UINT id) {
    if (manager_)
        manager_->KillControlTimer(this, id);
}

void CRichEditUI::FocusText() {
    if (manager_)
        manager_->SetFocusedControl(this);
}

HFONT CRichEditUI::TextFont() const {
    const HFONT font = manager_ ? manager_->GetFont(fontIndex_) : nullptr;
    return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

DWORD CRichEditUI::CurrentTextColor() const {
    if (!manager_)
        return textColor_;
    if (!IsInteractive())
        return manager_->GetDisabledTextColor();
    return textColor_ ? textColor_ : manager_->GetDefaultTextColor();
}

DWORD CRichEditUI::TextPropertyBits() const {
    DWORD bits = 0;
    if (!plainText_)
        bits |= TXTBIT_RICHTEXT;
    if (multiLine_)
        bits |= TXTBIT_MULTILINE;
    if (readOnly_)
        bits |= TXTBIT_READONLY;
    if (password_)
        bits |= TXTBIT_USEPASSWORD;
    if (multiLine_ && !autoHScroll_)
        bits |= TXTBIT_WORDWRAP;
    return bits;
}

DWORD CRichEditUI::TextScrollBars() const {
    DWORD style = 0;
    if (GetVerticalBar())
        style |= WS_VSCROLL;
    if (GetHorizontalBar())
        style |= WS_HSCROLL;
    if (autoVScroll_)
        style |= ES_AUTOVSCROLL;
    if (autoHScroll_)
        style |= ES_AUTOHSCROLL;
    return style;
}

DWORD CRichEditUI::TextMaxLength() const {
    return static_cast<DWORD>(maxLength_);
}

void CRichEditUI::OnTextServicesReturned(bool textChanged, bool barsChanged) {
    if (barsChanged)
        PlaceTextAndBars();
    if (textChanged)
        OnTextChanged();
}

// Detached, the control has no fonts to format with; it is formatted when it is attached.
void CRichEditUI::ApplyCharFormat() {
    if (host_ && manager_)
        host_->ApplyCharFormat();
    RequestRepaint();
}

void CRichEditUI::ChangeProperty(DWORD bit, bool on) {
    if (host_)
        host_->ChangeProperty(bit, on);
}

// Text and geometry ----------------------------------------------------------------------------

// Paragraphs end in a bare \r, as they were set: WM_GETTEXT widens each to \r\n.
CUIString CRichEditUI::GetDisplayText() const {
    if (!host_)
        return CUIString();
    if (const std::wstring* const pending = host_->PendingText())
        return CUIString(pending->c_str());
    const int length = static_cast<int>(host_->Send(WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    host_->Send(WM_GETTEXT, text.size(), PointerLParam(&text[0]));
    text.resize(wcslen(text.c_str()));
    size_t kept = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\n' && i > 0 && text[i - 1] == L'\r')
            continue;
        text[kept++] = text[i];
    }
    text.resize(kept);
    return CUIString(text.c_str());
}

void CRichEditUI::SetDisplayText(const wchar_t* text) {
    if (!host_)
        return;
    std::wstring value = text ? text : L"";
    if (static_cast<int>(value.size()) > maxLength_)
        value.resize(static_cast<size_t>(maxLength_));
    host_->SetText(value);
    PlaceTextAndBars();
    RequestRepaint();
}

CUIRect CRichEditUI::GetTextRect() const {
    return GetContentRect();
}

void CRichEditUI::SetItemRect(const RECT& rect, bool invalidate) {
    CControlUI::SetItemRect(rect, invalidate);
    if (!host_)
        return;
    host_->ActivateInPlace();
    PlaceTextAndBars();
}

void CRichEditUI::MoveBy(int dx, int dy, bool invalidate) {
    CContainerUI::MoveBy(dx, dy, invalidate);
    if (host_)
        host_->MarkMoved();
}

void CRichEditUI::SetTextPadding(const RECT& padding) {
    SetContentInset(padding.left, padding.top, padding.right, padding.bottom);
}

// Scrolling ------------------------------------------------------------------------------------

void CRichEditUI::PlaceTextAndBars() {
    if (!host_ || syncingBars_)
        return;
    syncingBars_ = true;
    // A bar that appears or goes changes the room for the text, and with it the scroll state;
    // two rounds settle it.
    for (int round = 0; round < 2; ++round) {
        host_->PlaceClient();
        if (!SyncScrollBars())
            break;
    }
    const CUIRect content = GetContentRect();
    if (IsBarShown(verticalBar_))
        PlaceBar(verticalBar_, content);
    if (IsBarShown(horizontalBar_))
        PlaceBar(horizontalBar_, content);
    syncingBars_ = false;
}

bool CRichEditUI::SyncScrollBars() {
    bool toggled = false;
    SyncBar(verticalBar_, true, toggled);
    SyncBar(horizontalBar_, false, toggled);
    return toggled;
}

void CRichEditUI::SyncBar(CScrollBarUI* bar, bool vertical, bool& toggled) {
    if (!bar)
        return;
    LONG minimum = 0, maximum = 0, position = 0, page = 0;
    BOOL enabled = FALSE;
    ITextServices* const services = host_->Services();
    if (vertical)
        services->TxGetVScroll(&minimum, &maximum, &position, &page, &enabled);
    else
        services->TxGetHScroll(&minimum, &maximum, &position, &page, &enabled);
    // As with SCROLLINFO, the last position shows the last page.
    const int range = std::max<LONG>(0, maximum - minimum - std::max<LONG>(page - 1, 0));
    const bool shown = enabled && range > 0;
    if (bar->IsShown() != shown) {
        bar->SetShown(shown);
        toggled = true;
    }
    bar->SetScrollRange(range);
    bar->SetScrollPos(position - minimum, false);
}

void CRichEditUI::SetScrollOffset(int cx, int cy) {
    if (!host_)
        return;
    POINT position = {cx, cy};
    host_->Send(EM_SETSCROLLPOS, 0, PointerLParam(&position));
    SyncScrollBars();
    RequestRepaint();
}

void CRichEditUI::SetScrollBarsEnabled(bool vertical, bool horizontal) {
    CContainerUI::SetScrollBarsEnabled(vertical, horizontal);
    ChangeProperty(TXTBIT_SCROLLBARCHANGE, true);
}

// Events ---------------------------------------------------------------------------------------

void CRichEditUI::OnTextChanged() {
    NotifyAccessibility(EVENT_OBJECT_VALUECHANGE);
    if (manager_)
        manager_->RaiseNotification(this, L"textchanged", 0, 0, false, true);
}

bool CRichEditUI::HandleReturn(const TUIEvent& event) {
    const bool returnKey = (event.type == UIEVT_KEYDOWN && event.keyCode == VK_RETURN) ||
                           (event.type == UIEVT_CHAR && event.keyCode == L'\r');
    if (!returnKey || (multiLine_ && acceptReturn_))
        return false;
    if (event.type == UIEVT_KEYDOWN && manager_)
        manager_->RaiseNotification(this, L"enter", 0, 0, false, true);
    return true;
}

// Text services that are not in place active have no client to take input for.
bool CRichEditUI::ForwardInput(const TUIEvent& event) {
    if (!host_->IsActive())
        return false;
    const LPARAM point = MAKELPARAM(event.cursor.x, event.cursor.y);
    if (event.type == UIEVT_MOUSEMOVE || event.type == UIEVT_LBUTTONDOWN || event.type == UIEVT_LBUTTONDBLCLK)
        lastPointer_ = point;
    switch (event.type) {
        case UIEVT_KEYDOWN:
            host_->Send(WM_KEYDOWN, event.wParam, event.lParam);
            return true;
        case UIEVT_KEYUP:
            host_->Send(WM_KEYUP, event.wParam, event.lParam);
            return true;
        case UIEVT_CHAR:
            host_->Send(WM_CHAR, event.wParam, event.lParam);
            return true;
        case UIEVT_MOUSEMOVE:
            host_->Send(WM_MOUSEMOVE, event.wParam, point);
            return true;
        case UIEVT_LBUTTONDOWN:
            host_->Send(WM_LBUTTONDOWN, event.wParam, point);
            return true;
        case UIEVT_LBUTTONUP:
            host_->Send(WM_LBUTTONUP, event.wParam, point);
            return true;
        case UIEVT_LBUTTONDBLCLK:
            host_->Send(WM_LBUTTONDBLCLK, event.wParam, point);
            return true;
        case UIEVT_CAPTURELOST:
            // Text services know no other end of a selection drag than a release; given where
            // the last move was, the selection stays as the drag left it.
            host_->Send(WM_LBUTTONUP, 0, lastPointer_);
            return true;
        case UIEVT_RBUTTONDOWN:
            host_->Send(WM_RBUTTONDOWN, event.wParam, point);
            return true;
        case UIEVT_MOUSEWHEEL:
            // The text services keep what a precision wheel's small steps leave over themselves.
            host_->Send(WM_MOUSEWHEEL, MAKEWPARAM(event.keyState, event.wheelDelta), event.lParam);
            return true;
        case UIEVT_TIMER:
            host_->Send(WM_TIMER, event.wParam, 0);
            return true;
        default:
            return false;
    }
}

void CRichEditUI::HandleEvent(TUIEvent& event) {
    if (!host_ || !IsInteractive()) {
        CControlUI::HandleEvent(event);
        return;
    }
    switch (event.type) {
        case UIEVT_SETFOCUS:
            focused_ = true;
            host_->Services()->OnTxUIActivate();
            GiveFocus(true);
            if (manager_ && !filtering_) {
                manager_->AddWindowFilter(this);
                filtering_ = true;
            }
            return;
        case UIEVT_KILLFOCUS:
            focused_ = false;
            GiveFocus(false);
            host_->Services()->OnTxUIDeactivate();
            if (manager_ && filtering_) {
                manager_->RemoveWindowFilter(this);
                filtering_ = false;
            }
            return;
        case UIEVT_SETCURSOR:
            SetCursor(LoadCursorW(nullptr, IDC_IBEAM));
            return;
        default:
            break;
    }
    if (HandleReturn(event))
        return;
    if (!ForwardInput(event))
        CControlUI::HandleEvent(event);
}

void CRichEditUI::GiveFocus(bool focus) {
    host_->Send(focus ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0);
    if (!focus)
        host_->DropCaret();
}

LRESULT CRichEditUI::FilterMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    switch (message) {
        // The host window itself gains or loses the keyboard focus (another program, a native
        // child) while the control keeps the toolkit's focus.
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            if (host_ && HasFocus())
                GiveFocus(message == WM_SETFOCUS);
            return 0;
        case WM_IME_STARTCOMPOSITION:
        case WM_IME_ENDCOMPOSITION:
        case WM_IME_COMPOSITION:
        case WM_IME_CHAR:
        case WM_IME_REQUEST:
            if (!host_ || !HasFocus())
                return 0;
            handled = true;
            return host_->Send(message, wParam, lParam);
        default:
            return 0;
    }
}

// Attributes -----------------------------------------------------------------------------------

const TAttributeRule<CRichEditUI> kRichEditAttributes[] = {
    {L"multiline",
     [](CRichEditUI& control, const wchar_t* value) { control.SetMultiLine(ParseBoolValue(value)); }},
    {L"readonly",
     [](CRichEditUI& control, const wchar_t* value) { control.SetReadOnly(ParseBoolValue(value)); }},
    {L"password",
     [](CRichEditUI& control, const wchar_t* value) { control.SetPassword(ParseBoolValue(value)); }},
    {L"acceptreturn",
     [](CRichEditUI& control, const wchar_t* value) { control.SetAcceptReturn(ParseBoolValue(value)); }},
    {L"accepttab",
     [](CRichEditUI& control, const wchar_t* value) { control.SetAcceptTab(ParseBoolValue(value)); }},
    {L"plaintext",
     [](CRichEditUI& control, const wchar_t* value) { control.SetPlainText(ParseBoolValue(value)); }},
    {L"autovscroll",
     [](CRichEditUI& control, const wchar_t* value) { control.SetAutoVScroll(ParseBoolValue(value)); }},
    {L"autohscroll",
     [](CRichEditUI& control, const wchar_t* value) { control.SetAutoHScroll(ParseBoolValue(value)); }},
    {L"font",
     [](CRichEditUI& control, const wchar_t* value) { control.SetFontIndex(ParseFontValue(value)); }},
    {L"textcolor",
     [](CRichEditUI& control, const wchar_t* value) { control.SetTextColor(ParseColorValue(value, false)); }},
    {L"maxlength",
     [](CRichEditUI& control, const wchar_t* value) { control.SetMaxLength(ParseIntValue(value)); }},
    {L"textpadding",
     [](CRichEditUI& control, const wchar_t* value) { control.SetTextPadding(ParseRectValue(value)); }},
};

void CRichEditUI::ApplyAttribute(const wchar_t* name, const wchar_t* value) {
    if (!ApplyAttributeRule(kRichEditAttributes, *this, name, value))
        CContainerUI::ApplyAttribute(name, value);
}

// Painting -------------------------------------------------------------------------------------

void CRichEditUI::PaintTextLayer(HDC dc) {
    if (!host_ || !host_->IsActive())
        return;
    const CUIRect text = GetTextRect();
    RECT update;
    if (!IntersectRect(&update, &text, &paintRect_))
        return;
    const CUIRect& client = host_->Client();
    const RECTL bounds = {client.left, client.top, client.right, client.bottom};
    host_->Services()->TxDraw(DVASPECT_CONTENT, 0, nullptr, nullptr, dc, nullptr, &bounds, nullptr, &update,
                              nullptr, 0, TXTVIEW_ACTIVE);
}

// Editor settings ------------------------------------------------------------------------------

void CRichEditUI::SetMultiLine(bool multiLine) {
    multiLine_ = multiLine;
    ChangeProperty(TXTBIT_MULTILINE, multiLine);
    ChangeProperty(TXTBIT_WORDWRAP, multiLine_ && !autoHScroll_);
}

void CRichEditUI::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    ChangeProperty(TXTBIT_READONLY, readOnly);
}

void CRichEditUI::SetPassword(bool password) {
    password_ = password;
    ChangeProperty(TXTBIT_USEPASSWORD, password);
    RequestRepaint();
}

void CRichEditUI::SetPlainText(bool plainText) {
    plainText_ = plainText;
    ChangeProperty(TXTBIT_RICHTEXT, !plainText);
    if (!host_)
        return;
    // The text mode can change only while there is no text.
    const std::wstring text = GetDisplayText().Data();
    host_->SetSilent(true);
    host_->Send(WM_SETTEXT, 0, PointerLParam(L""));
    host_->Send(EM_SETTEXTMODE, plainText ? TM_PLAINTEXT : TM_RICHTEXT, 0);
    host_->SetSilent(false);
    host_->SetText(text);
}

void CRichEditUI::SetAutoVScroll(bool autoScroll) {
    autoVScroll_ = autoScroll;
    ChangeProperty(TXTBIT_SCROLLBARCHANGE, true);
}

void CRichEditUI::SetAutoHScroll(bool autoScroll) {
    autoHScroll_ = autoScroll;
    ChangeProperty(TXTBIT_SCROLLBARCHANGE, true);
    ChangeProperty(TXTBIT_WORDWRAP, multiLine_ && !autoHScroll_);
}

void CRichEditUI::SetFontIndex(int index) {
    fontIndex_ = index;
    ApplyCharFormat();
}

void CRichEditUI::SetTextColor(DWORD color) {
    textColor_ = color;
    ApplyCharFormat();
}

void CRichEditUI::SetMaxLength(int length) {
    maxLength_ = length > 0 ? length : kDefaultMaxLength;
    if (host_) {
        host_->Send(EM_EXLIMITTEXT, 0, maxLength_);
        ChangeProperty(TXTBIT_MAXLENGTHCHANGE, true);
    }
}

// Accessibility --------------------------------------------------------------------------------

// Read as an editable text whose value is its text, unless it is a password.
void CRichEditUI::DescribeForAccessibility(TAccessibleInfo& info) {
    CContainerUI::DescribeForAccessibility(info);
    info.exposed = true;
    info.role = ROLE_SYSTEM_TEXT;
    info.name = !GetAccessibleName().IsEmpty() ? GetAccessibleName() : GetHintText();
    info.hasValue = true;
    if (readOnly_)
        info.state |= STATE_SYSTEM_READONLY;
    if (password_)
        info.state |= STATE_SYSTEM_PROTECTED;
    else
        info.value = GetDisplayText();
}

// What it holds is its own text, not controls to read.
void CRichEditUI::ListAccessibleChildren(std::vector<CControlUI*>&) {}

}  // namespace SkinKit
