/*
 * Drives a control tree inside a real popup window so that a test can inspect its pixels and
 * notifications. CTestWindow offers window messages to its manager first, and the input helpers
 * send a message synchronously, then pump what was posted meanwhile. Notifications gather in
 * notes_ until cleared, and PrintInto renders the tree into a CPixels canvas for exact colour
 * counts. A CFixedPanel can hold several controls under one root, while BandedBmp, ColorImage and
 * CSkinFolderScope supply images. Attach has to come before input or printing that is meant to
 * reach a control.
 */
#include "WidgetTestHost.h"

#include <stdio.h>

#include "toolkit/window/NotifyMsg.h"

using SkinKit::CControlUI;

namespace SkinKitTest {

// CPixels ----------------------------------------------------------------------------------------

// A GDI fill leaves the alpha bytes at 0; so does this one.
CPixels::CPixels(int width, int height, COLORREF fill)
    : canvas_(width, height, (GetRValue(fill) << 16) | (GetGValue(fill) << 8) | GetBValue(fill)) {}

int CPixels::Count(const RECT& rect, DWORD rgb) const {
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x)
            count += At(x, y) == rgb ? 1 : 0;
    }
    return count;
}

// Subtracts the matches from the area, so rect must not be inverted: 100 pixels with 90 matches
// give 10.
int CPixels::CountOther(const RECT& rect, DWORD rgb) const {
    return (rect.right - rect.left) * (rect.bottom - rect.top) - Count(rect, rgb);
}

// CFixedPanel ----------------------------------------------------------------------------------

CFixedPanel::~CFixedPanel() {
    for (CControlUI* child : children_)
        child->DeleteSelf();
}

// children_ and places_ run in parallel by index, so both must grow together. The child is neither
// attached nor laid out until the next AttachToManager and SetItemRect.
void CFixedPanel::Add(CControlUI* child, const RECT& place) {
    children_.push_back(child);
    places_.push_back(place);
}

void CFixedPanel::AttachToManager(SkinKit::CWindowManagerUI* manager, CControlUI* parent, bool initialize) {
    CControlUI::AttachToManager(manager, parent, initialize);
    for (CControlUI* child : children_)
        child->AttachToManager(manager, this, initialize);
}

void CFixedPanel::SetItemRect(const RECT& rect, bool invalidate) {
    CControlUI::SetItemRect(rect, invalidate);
    for (size_t i = 0; i < children_.size(); ++i) {
        RECT place = places_[i];
        // With the panel at (100, 50), a place of {10, 10, 30, 30} becomes {110, 60, 130, 80}.
        // Working on a copy keeps the stored place relative.
        OffsetRect(&place, itemRect_.left, itemRect_.top);
        children_[i]->SetItemRect(place, false);
    }
}

CControlUI* CFixedPanel::FindControlIn(SkinKit::FindPredicate predicate, void* data, UINT flags) {
    if ((flags & SkinKit::FINDF_SHOWN) && !IsShown())
        return nullptr;
    if ((flags & SkinKit::FINDF_AT_POINT) && !PtInRect(&itemRect_, *static_cast<const POINT*>(data)))
        return nullptr;
    // Later children are painted over earlier ones, so the search runs backwards and tries the
    // panel itself last.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        CControlUI* const found = (*it)->FindControlIn(predicate, data, flags);
        if (found)
            return found;
    }
    return CControlUI::FindControlIn(predicate, data, flags);
}

bool CFixedPanel::PaintInto(HDC dc, const RECT& dirty, CControlUI* stop) {
    if (!CControlUI::PaintInto(dc, dirty, stop))
        return false;
    for (CControlUI* child : children_) {
        // A false result ends the whole pass and travels up, so the remaining children stay
        // unpainted.
        if (child->IsShown() && !child->PaintInto(dc, dirty, stop))
            return false;
    }
    return true;
}

// CTestWindow ----------------------------------------------------------------------------------

CTestWindow::CTestWindow(int width, int height) {
    CreateNativeWindow(nullptr, L"widgets", WS_POPUP, 0, 0, 0, width, height);
    // Wine without a window manager takes about two seconds to destroy an active window, so the
    // test windows are shown without activating them.
    ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
    manager_.AttachWindow(hwnd_, L"widgets");
    manager_.AddNotifyListener(this);
    Pump();
}

CTestWindow::~CTestWindow() {
    // Listening stops first so that the window's destruction adds no notes. The window goes while
    // manager_ still exists to receive its last messages.
    manager_.RemoveNotifyListener(this);
    if (hwnd_)
        DestroyWindow(hwnd_);
    Pump();
}

void CTestWindow::Attach(CControlUI* root) {
    manager_.AttachRoot(root);
    UpdateWindow(hwnd_);
    Pump();
}

void CTestWindow::Pump() {
    PumpMessages();
}

LRESULT CTestWindow::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (manager_.HandleWindowMessage(message, wParam, lParam, result))
        return result;
    return CallPreviousProc(message, wParam, lParam);
}

void CTestWindow::SetCursorTo(int x, int y) {
    POINT point = {x, y};
    ClientToScreen(hwnd_, &point);
    SetCursorPos(point.x, point.y);
}

void CTestWindow::MouseMove(int x, int y) {
    SetCursorTo(x, y);
    SendMessageW(hwnd_, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    Pump();
}

void CTestWindow::LButtonDown(int x, int y) {
    SetCursorTo(x, y);
    SendMessageW(hwnd_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    Pump();
}

void CTestWindow::LButtonUp(int x, int y) {
    SetCursorTo(x, y);
    SendMessageW(hwnd_, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    Pump();
}

void CTestWindow::Click(int x, int y) {
    MouseMove(x, y);
    LButtonDown(x, y);
    LButtonUp(x, y);
}

void CTestWindow::KeyDown(WORD key) {
    SendMessageW(hwnd_, WM_KEYDOWN, key, 1);
    // The two top bits mark the key as previously down and now being released; the low 1 is the
    // repeat count.
    SendMessageW(hwnd_, WM_KEYUP, key, 0xC0000001);
    Pump();
}

void CTestWindow::PrintInto(CPixels& pixels) {
    // The first paint does the layout, so a pending one is flushed before the tree is printed.
    UpdateWindow(hwnd_);
    Pump();
    SendMessageW(hwnd_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(pixels.Dc()), PRF_CLIENT);
}

void CTestWindow::OnNotify(SkinKit::TNotifyMsg& msg) {
    // The type text is copied into the note, which can therefore outlive the message; sender
    // remains a plain, unowned pointer.
    notes_.push_back(TSeenNote{msg.type.Data(), msg.sender, msg.wParam});
}

int CTestWindow::CountNotes(const wchar_t* type, const CControlUI* sender) const {
    int count = 0;
    for (const TSeenNote& note : notes_) {
        if (note.type == type && (!sender || note.sender == sender))
            ++count;
    }
    return count;
}

// Images and skin folders ----------------------------------------------------------------------

namespace {

void PutLE(std::vector<unsigned char>& out, unsigned value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

}  // namespace

std::vector<unsigned char> BandedBmp(const std::vector<DWORD>& colors, int bandWidth, int height) {
    const int width = static_cast<int>(colors.size()) * bandWidth;
    // Bitmap rows are padded to a multiple of 4 bytes: 10 pixels take 30 bytes, so stride is 32
    // and two zero bytes follow.
    const int stride = (width * 3 + 3) & ~3;
    std::vector<unsigned char> out;
    out.push_back('B');
    out.push_back('M');
    PutLE(out, 54 + stride * height, 4);
    PutLE(out, 0, 4);
    PutLE(out, 54, 4);
    PutLE(out, 40, 4);
    PutLE(out, width, 4);
    PutLE(out, height, 4);
    PutLE(out, 1, 2);
    PutLE(out, 24, 2);
    PutLE(out, 0, 4);
    PutLE(out, stride * height, 4);
    PutLE(out, 2835, 4);
    PutLE(out, 2835, 4);
    PutLE(out, 0, 4);
    PutLE(out, 0, 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const DWORD rgb = colors[x / bandWidth];
            // Pixels are stored blue, green, red. Every row is identical, so the format's
            // bottom-up row order needs no handling.
            out.push_back(static_cast<unsigned char>(rgb));
            out.push_back(static_cast<unsigned char>(rgb >> 8));
            out.push_back(static_cast<unsigned char>(rgb >> 16));
        }
        for (int pad = width * 3; pad < stride; ++pad)
            out.push_back(0);
    }
    return out;
}

CSkinFolderScope::CSkinFolderScope() {
    wchar_t base[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, base);
    wchar_t name[64] = {};
    swprintf(name, 64, L"skinkit-widgets-%lu-%lu\\", GetCurrentProcessId(), GetTickCount());
    path_ = std::wstring(base) + name;
    CreateDirectoryW(path_.c_str(), nullptr);
    SkinKit::CWindowManagerUI::SetSkinFolder(path_.c_str());
    SkinKit::CWindowManagerUI::SetSkinArchive(L"", false);
}

CSkinFolderScope::~CSkinFolderScope() {
    SkinKit::CWindowManagerUI::SetSkinFolder(L"");
    // RemoveDirectoryW only removes an empty folder, so the files written through Write go first.
    for (const std::wstring& file : files_)
        DeleteFileW(file.c_str());
    RemoveDirectoryW(path_.c_str());
}

void CSkinFolderScope::Write(const std::wstring& name, const std::vector<unsigned char>& bytes) {
    const std::wstring file = path_ + name;
    FILE* out = _wfopen(file.c_str(), L"wb");
    // A failed assertion returns from this method only; the file is then not recorded and the
    // caller carries on.
    ASSERT_NE(out, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), out);
    fclose(out);
    files_.push_back(file);
}

std::wstring ColorImage(DWORD rgb) {
    wchar_t text[40] = {};
    // The mask keeps six digits: 0x0012AB gives color='#FF0012AB'.
    swprintf(text, 40, L"color='#FF%06lX'", static_cast<unsigned long>(rgb & 0xFFFFFF));
    return text;
}

}  // namespace SkinKitTest
