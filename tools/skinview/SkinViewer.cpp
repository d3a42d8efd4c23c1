/*
 * Runs a viewing session from the parsed command line to the exit code. RunSkinView opens a
 * CSkinViewer, then either stays in the message loop or waits briefly, writes a picture and
 * returns. Open sets the skin location, creates the hidden session window and the folder watcher,
 * and builds the skin's window. File changes reach the hidden window as messages and lead through
 * a timer to Reload, which replaces the skin's window. The selected control, current_, is shared
 * by the pointer, the explorer and the copy key, and is cleared whenever its window goes.
 */
#include "SkinViewer.h"

#include "ControlStates.h"
#include "WindowShot.h"
#include "toolkit/SkinKit.h"

using SkinKit::CControlUI;

namespace {

constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 400;
// Changes come in bursts (an editor writes, renames and touches); the rebuild waits for quiet.
constexpr UINT kSettleMs = 200;
// Time for hot states to fade in before a picture is taken.
constexpr DWORD kShotSettleMs = 400;

std::wstring TitleOf(const CSkinSource& source) {
    return L"skinview: " + source.Folder() + source.Archive() + L" " + source.WindowFile() +
           L"  (F12: explorer)";
}

// Waits while still handling messages, since a plain Sleep would hold up the timers and painting
// that the picture depends on.
void PumpFor(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    MSG msg;
    // The unsigned difference stays right when the tick count wraps to 0: from 0xFFFFFFF0 to 0x10
    // is 32 ms.
    while (GetTickCount() - start < milliseconds) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!SkinKit::CWindowManagerUI::TranslateThreadMessage(&msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        Sleep(10);
    }
}

void PrintError(const std::wstring& text) {
    const std::wstring line = text + L"\n";
    // The first call measures and the second converts. The length is passed explicitly, so the
    // size counts no terminator and none is written to the error stream.
    const int size = WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), &utf8[0], size, nullptr,
                        nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), utf8.data(), static_cast<DWORD>(utf8.size()), &written,
              nullptr);
}

bool CopyToClipboard(HWND owner, const std::wstring& text) {
    if (!OpenClipboard(owner))
        return false;
    EmptyClipboard();
    // CF_UNICODETEXT must end in a null character, hence the one added to the size. The clipboard
    // also requires movable memory.
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    bool copied = false;
    if (memory) {
        memcpy(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        // The clipboard owns the memory once it took it.
        copied = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        if (!copied)
            GlobalFree(memory);
    }
    CloseClipboard();
    return copied;
}

}  // namespace

CSkinViewer::CSkinViewer(TViewerOptions options)
    : options_(std::move(options)), source_(options_.source, options_.window), explorer_(*this) {}

// The watcher goes first, because it was given hwnd_ to report to. ForgetHost must come before
// DestroyWindow: otherwise WM_DESTROY would call OnViewedWindowClosed on this half-destroyed
// viewer and post a quit message.
CSkinViewer::~CSkinViewer() {
    watcher_.reset();
    if (window_) {
        window_->ForgetHost();
        DestroyWindow(window_->GetNativeHandle());
    }
    if (hwnd_)
        DestroyWindow(hwnd_);
}

bool CSkinViewer::Open(std::wstring& error) {
    if (!source_.Exists()) {
        error = options_.source + L" does not exist";
        return false;
    }
    // The location has to be set before OpenWindow, whose build looks the document up there.
    source_.ApplyLocation();
    // A message-only window, never shown. It must exist before the watcher, which takes its
    // handle.
    CreateNativeWindow(HWND_MESSAGE, L"skinview", 0, 0, 0, 0, 0, 0);
    // A folder skin may keep its images in subfolders; an archive is one file, and a document named
    // alone shares its folder with whatever else lies there.
    watcher_ = std::make_unique<CDirectoryWatcher>(source_.Folder(), source_.IsFolder(), source_.Archive(),
                                                   hwnd_, kFilesChanged);
    OpenWindow(nullptr);
    return true;
}

void CSkinViewer::OpenWindow(const RECT* keep) {
    window_ = new CViewedWindow(
        *this, {source_.WindowFile(), options_.scalePercent, TitleOf(source_), options_.trusted});
    // The skin is built while this call runs, in HandleCreate, so ShowsErrors and Findings hold
    // their final values once it returns.
    const HWND hwnd = window_->CreateNativeWindow(nullptr, TitleOf(source_).c_str(), WS_POPUP, 0, 0, 0,
                                                  kDefaultWidth, kDefaultHeight);
    if (!hwnd) {
        window_ = nullptr;
        return;
    }
    if (!window_->ShowsErrors()) {
        // Match needs the tree as the builder left it, so the placeholder rows, which no element
        // made, come after it. The error page has no source document to match.
        origins_.Match(source_.WindowFile(), window_->Manager().GetRoot());
        window_->AddPlaceholders();
    }
    if (keep)
        SetWindowPos(hwnd, nullptr, keep->left, keep->top, keep->right - keep->left, keep->bottom - keep->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    else
        window_->CenterOnOwner();
    // A picture, or a window rebuilt under the author's editor, does not take the focus.
    window_->ShowNative(true, options_.shot.empty() && !keep);
    UpdateWindow(hwnd);
    ApplyStates();
    if (explorer_.IsOpen()) {
        explorer_.ShowTree(window_->Manager().GetRoot(), origins_, window_->Findings());
        window_->SetExploring(true);
    }
}

// Runs after every build, so that a reloaded window returns to the states asked for on the command
// line. A state that fails is noted and the remaining ones are still applied.
void CSkinViewer::ApplyStates() {
    stateProblems_.clear();
    if (window_->ShowsErrors())
        return;
    for (const auto& state : options_.states) {
        std::wstring problem;
        if (!ApplyControlState(window_->Manager(), state.first, state.second, problem))
            stateProblems_.push_back(problem);
        // Laid out before the next state: a page shown by one is where the next one's control is.
        UpdateWindow(window_->GetNativeHandle());
    }
}

void CSkinViewer::Reload() {
    // A Windows timer repeats until it is killed; without this the window would be rebuilt every
    // 200 ms.
    KillTimer(hwnd_, kSettleTimer);
    // Stands in when there is no window to measure, as after a rebuild that could not create one.
    RECT keep = {0, 0, kDefaultWidth, kDefaultHeight};
    if (window_) {
        GetWindowRect(window_->GetNativeHandle(), &keep);
        // Without this the destroyed window would report itself as closed by the user, and the
        // program would end in the middle of the reload.
        window_->ForgetHost();
        DestroyWindow(window_->GetNativeHandle());
        window_ = nullptr;
    }
    // It pointed into the tree of the window just destroyed.
    current_ = nullptr;
    OpenWindow(&keep);
    ++reloads_;
}

LRESULT CSkinViewer::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kFilesChanged) {
        // Setting a timer that is already running starts its wait again. Changes at 0, 100 and 250
        // ms therefore cause one reload, at about 450 ms.
        SetTimer(hwnd_, kSettleTimer, kSettleMs, nullptr);
        return 0;
    }
    if (message == WM_TIMER && wParam == kSettleTimer) {
        Reload();
        return 0;
    }
    return CallPreviousProc(message, wParam, lParam);
}

bool CSkinViewer::OnViewerKey(WPARAM key) {
    if (key == kExplorerKey) {
        ToggleExplorer();
        return true;
    }
    // The high bit of the key state means that Ctrl is held. With no control selected the key is
    // left to the skin's window.
    if (key == kCopyKey && (GetKeyState(VK_CONTROL) & 0x8000) && current_) {
        CopyPlace();
        return true;
    }
    return false;
}

// The explorer and the window's exploring mode are switched together: the window tracks the
// pointer while exploring, and leaving that mode also removes the outline.
void CSkinViewer::ToggleExplorer() {
    if (!window_)
        return;
    if (explorer_.IsOpen()) {
        explorer_.Hide();
        window_->SetExploring(false);
        return;
    }
    explorer_.Open(window_->GetNativeHandle());
    explorer_.ShowTree(window_->Manager().GetRoot(), origins_, window_->Findings());
    window_->SetExploring(true);
}

void CSkinViewer::CopyPlace() const {
    const std::wstring place = origins_.PlaceText(current_);
    // A control that no element made has no place; the clipboard then keeps what it had.
    if (!place.empty())
        CopyToClipboard(hwnd_, place);
}

// The viewed window calls this from its own mouse handling, so window_ is set here. Null means
// that the pointer is over no control, and clears the outline.
void CSkinViewer::OnPointedControl(CControlUI* control) {
    current_ = control;
    window_->SetOutlined(control);
    explorer_.ShowControl(control);
}

// The choice came from the explorer, so it is not sent back there. The skin's window may be gone
// by now, hence the check.
void CSkinViewer::OnExplorerSelected(CControlUI* control) {
    current_ = control;
    if (window_)
        window_->SetOutlined(control);
}

void CSkinViewer::OnExplorerClosed() {
    if (window_)
        window_->SetExploring(false);
}

// Comes from the window's WM_DESTROY. Clearing window_ keeps the destructor from destroying it a
// second time, and the quit message ends the message loop.
void CSkinViewer::OnViewedWindowClosed() {
    window_ = nullptr;
    current_ = nullptr;
    PostQuitMessage(0);
}

int RunSkinView(const std::vector<std::wstring>& arguments) {
    TViewerOptions options;
    std::wstring error;
    if (!ParseViewerArguments(arguments, options, error)) {
        PrintError(L"skinview: " + error + L"\n" + ViewerUsage());
        return 2;
    }
    CSkinViewer viewer(options);
    if (!viewer.Open(error)) {
        PrintError(L"skinview: " + error);
        return 2;
    }
    // States that could not be applied are reported but do not change the exit code.
    for (const std::wstring& problem : viewer.StateProblems())
        PrintError(L"skinview: --state: " + problem);
    if (options.shot.empty())
        return SkinKit::CWindowManagerUI::RunMessageLoop();
    if (!viewer.Window())
        return 1;
    for (const std::wstring& finding : viewer.Window()->Findings())
        PrintError(finding);
    PumpFor(kShotSettleMs);
    if (!WriteWindowShot(viewer.Window()->GetNativeHandle(), options.shot.c_str())) {
        PrintError(L"skinview: cannot write " + options.shot);
        return 1;
    }
    // A picture of the error page is still written, but the result is 1. Findings that did not
    // stop the build are printed above and leave it at 0.
    return viewer.Window()->ShowsErrors() ? 1 : 0;
}
