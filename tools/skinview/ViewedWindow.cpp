/*
 * Shows one skin in a frame window, with its findings, its scale and the outline of the control
 * being explored. HandleCreate builds the skin, gathers the findings and, when no root came out of
 * it, attaches an error page made from markup of its own. ProcessMessage sits in front of the
 * frame window: it offers keys to the host, follows the pointer while exploring, and adds the
 * outline after the normal painting. The host may be detached at any time with ForgetHost, so each
 * use of host_ checks for null.
 */
#include "ViewedWindow.h"

#include <windowsx.h>

#include <algorithm>

#include "Placeholders.h"
#include "toolkit/SkinKit.h"

using SkinKit::CControlUI;
using SkinKit::CUIString;
using SkinKit::TSkinError;

namespace {

constexpr int kOutlineWidth = 2;
constexpr COLORREF kOutlineColor = RGB(255, 0, 170);

// Gives lines such as "main.xml:12:5: warning: text", with line and column as the toolkit reports
// them.
std::wstring FindingLine(const TSkinError& error) {
    std::wstring line = error.file.Data();
    line += L":" + std::to_wstring(error.line) + L":" + std::to_wstring(error.column) + L": ";
    line += error.severity == TSkinError::Severity::Error ? L"error: " : L"warning: ";
    return line + error.text.Data();
}

// Findings quote file names and pieces of markup, which would break the error page's own
// attributes if put in raw. Working character by character keeps an ampersand it has just added
// from being escaped again: a<b becomes a&lt;b.
std::wstring EscapeMarkup(const std::wstring& text) {
    std::wstring escaped;
    for (const wchar_t c : text) {
        switch (c) {
            case L'&':
                escaped += L"&amp;";
                break;
            case L'<':
                escaped += L"&lt;";
                break;
            case L'>':
                escaped += L"&gt;";
                break;
            case L'"':
                escaped += L"&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// The page a broken skin shows: its findings, and how to get the window back.
std::wstring ErrorPageMarkup(const std::vector<std::wstring>& findings) {
    std::wstring page =
        L"<Window caption=\"0,0,0,48\">"
        L"<Font id=\"0\" name=\"Tahoma\" size=\"13\" default=\"true\"/>"
        L"<Font id=\"1\" name=\"Tahoma\" size=\"16\" bold=\"true\"/>"
        L"<VerticalLayout bkcolor=\"#FFFFF6F6\" bordercolor=\"#FFD04040\" bordersize=\"2\" "
        L"inset=\"16,12,16,12\""
        L" childpadding=\"6\" vscrollbar=\"true\">"
        L"<Label name=\"error_title\" text=\"This skin cannot be built\" height=\"28\" font=\"1\""
        L" textcolor=\"#FFB00020\"/>";
    for (const std::wstring& finding : findings) {
        page +=
            L"<Label name=\"error_line\" height=\"20\" endellipsis=\"true\" textcolor=\"#FF202020\" text=\"" +
            EscapeMarkup(finding) + L"\"/>";
    }
    page +=
        L"<Label text=\"Fix the file and save it: the window comes back by itself. Esc closes the viewer.\""
        L" height=\"24\" textcolor=\"#FF707070\"/>"
        L"</VerticalLayout></Window>";
    return page;
}

// Draws on the window's screen pixels over what the manager painted, released when it goes away.
class CWindowPaintDC {
public:
    explicit CWindowPaintDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~CWindowPaintDC() {
        if (dc_)
            ReleaseDC(window_, dc_);
    }
    // A copy would release the same device context twice.
    CWindowPaintDC(const CWindowPaintDC&) = delete;
    CWindowPaintDC& operator=(const CWindowPaintDC&) = delete;
    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

}  // namespace

CViewedWindow::CViewedWindow(IViewerHost& host, TViewedSkin skin) : host_(&host), skin_(std::move(skin)) {}

LRESULT CViewedWindow::HandleCreate(UINT, WPARAM, LPARAM, bool&) {
    // A skin opened from anywhere is data: it reads nothing outside itself and runs no code.
    manager_.RestrictedMode().Enable(!skin_.trusted);
    const LRESULT result = BuildFromSkin(skin_.windowFile.c_str());
    // Has to follow the build, whose log it reads, and come before both the title, which counts
    // the findings, and the error page, which lists them.
    CollectFindings();
    // A window built in spite of findings says how many there are; the explorer lists them.
    std::wstring title = skin_.title;
    if (!findings_.empty())
        title += L"  " + std::to_wstring(findings_.size()) + L" finding(s), F12 lists them";
    SetWindowTextW(hwnd_, title.c_str());
    if (!manager_.GetRoot())
        ShowErrorPage();
    return result;
}

void CViewedWindow::OnControlsReady() {
    if (!manager_.GetRoot())
        return;
    ApplyScale();
}

void CViewedWindow::AddPlaceholders() {
    AddPlaceholderRows(manager_.GetRoot(), this);
}

void CViewedWindow::ApplyScale() {
    if (skin_.scalePercent <= 0)
        return;
    // The scale is a percentage of 96 DPI: 150 gives 96 * 150 / 100 = 144. The initial size is
    // read after this call, so that it belongs to the new DPI.
    manager_.SetDpi(MulDiv(USER_DEFAULT_SCREEN_DPI, skin_.scalePercent, 100));
    const SkinKit::CUISize& size = manager_.GetInitialSize();
    if (size.cx > 0 && size.cy > 0)
        SetWindowPos(hwnd_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The system keeps a window within the screen's size; a skin at 200 % may be larger, and is to be
// seen (and photographed) whole.
void CViewedWindow::AllowSkinSize(MINMAXINFO* info) const {
    const SkinKit::CUISize& size = manager_.GetInitialSize();
    if (!info || !manager_.GetRoot())
        return;
    // The limit is raised and never lowered: a maximum of 1940 with a skin 2400 wide becomes 2400,
    // while a skin 800 wide leaves it at 1940.
    info->ptMaxTrackSize.x = std::max<LONG>(info->ptMaxTrackSize.x, size.cx);
    info->ptMaxTrackSize.y = std::max<LONG>(info->ptMaxTrackSize.y, size.cy);
}

// When there is no root, this leaves at least one finding, so the error page has something to say.
void CViewedWindow::CollectFindings() {
    for (const TSkinError& error : manager_.SkinErrors().Errors())
        findings_.push_back(FindingLine(error));
    if (!findings_.empty() || manager_.GetRoot())
        return;
    // Nothing in the log: the parser still says why the document would not load.
    SkinKit::CSkinMarkup document;
    // The document is parsed a second time just to learn the reason. If that succeeds, the markup
    // is well formed but produced no control. Both messages give 0:0 because no position is known
    // here.
    if (document.ParseSkinFile(skin_.windowFile.c_str())) {
        findings_.push_back(skin_.windowFile + L":0:0: error: the document makes no control");
        return;
    }
    std::wstring line = skin_.windowFile + L":0:0: error: " + document.ErrorText();
    std::wstring context = document.ErrorContext();
    // One finding a line: the context's own line breaks become spaces.
    for (wchar_t& c : context) {
        if (c == L'\r' || c == L'\n' || c == L'\t')
            c = L' ';
    }
    if (!context.empty())
        line += L" near \"" + context + L"\"";
    findings_.push_back(line);
}

void CViewedWindow::ShowErrorPage() {
    // The viewer reads this flag to skip origins, placeholders and control states, which make no
    // sense for a page that is not the skin's.
    showsErrors_ = true;
    SkinKit::CSkinBuilder builder;
    manager_.AttachRoot(builder.Build(ErrorPageMarkup(findings_).c_str(), nullptr, nullptr, &manager_));
}

// Answers for the lists that AddPlaceholders filled with this window as their callback; index is
// the row and subItem the column, both from 0.
CUIString CViewedWindow::GetCellText(CControlUI*, int index, int subItem) {
    return CUIString(PlaceholderCell(index, subItem).c_str());
}

void CViewedWindow::SetExploring(bool exploring) {
    exploring_ = exploring;
    if (!exploring)
        SetOutlined(nullptr);
}

void CViewedWindow::SetOutlined(CControlUI* control) {
    if (control == outlined_)
        return;
    // Called on both sides of the change: first to repaint the area of the old outline, then to
    // have the new one drawn. InvalidateOutline does nothing for null, so either control may be
    // missing.
    InvalidateOutline();
    outlined_ = control;
    InvalidateOutline();
}

void CViewedWindow::InvalidateOutline() const {
    if (!outlined_)
        return;
    RECT area = outlined_->GetItemRect();
    InflateRect(&area, kOutlineWidth, kOutlineWidth);
    // The area is repainted without erasing the background first, which avoids a flicker.
    InvalidateRect(hwnd_, &area, FALSE);
}

void CViewedWindow::PaintOutline() const {
    if (!outlined_)
        return;
    const CWindowPaintDC dc(hwnd_);
    const SkinKit::CBrushHandle brush(CreateSolidBrush(kOutlineColor));
    RECT edge = outlined_->GetItemRect();
    // FrameRect draws a border one unit wide, so the outline is built from nested frames going
    // inwards: 10,10,50,30 and then 11,11,49,29.
    for (int i = 0; i < kOutlineWidth; ++i) {
        FrameRect(dc.Get(), &edge, brush.Get());
        InflateRect(&edge, -1, -1);
    }
}

void CViewedWindow::TrackPointer(LPARAM lParam) {
    // These macros keep the sign; with the mouse captured, a pointer left of or above the window
    // has negative coordinates.
    const POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    CControlUI* const control = manager_.FindControlAt(point);
    // Mouse moves arrive in great number; the host hears of a move when it reaches another
    // control.
    if (control == pointed_)
        return;
    pointed_ = control;
    if (host_)
        host_->OnPointedControl(control);
}

LRESULT CViewedWindow::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The host comes before Escape and the frame window, so a key it answers never reaches the
    // skin.
    if (message == WM_KEYDOWN && host_ && host_->OnViewerKey(wParam))
        return 0;
    if (message == WM_KEYDOWN && wParam == VK_ESCAPE) {
        RequestClose();
        return 0;
    }
    if (message == WM_MOUSEMOVE && exploring_)
        TrackPointer(lParam);
    // Told before the frame window handles the message, so the host drops its pointer while this
    // object is still whole.
    if (message == WM_DESTROY && host_)
        host_->OnViewedWindowClosed();
    const LRESULT result = CFrameWindowUI::ProcessMessage(message, wParam, lParam);
    // The outline goes on after the frame window has painted, or the skin would cover it.
    if (message == WM_PAINT)
        PaintOutline();
    // The frame window fills in its limits first; AllowSkinSize then widens them where the skin
    // needs more.
    if (message == WM_GETMINMAXINFO)
        AllowSkinSize(reinterpret_cast<MINMAXINFO*>(lParam));
    return result;
}
