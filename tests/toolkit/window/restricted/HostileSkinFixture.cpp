/*
 * Gives each test two folders with freshly written files, a static skin location pointing at the
 * first, and one host window. Build swaps in a new manager and paints; PixelAt then shows what was
 * drawn, and WasRefused searches the error log of that same manager.
 */
#include "HostileSkinFixture.h"

#include <string.h>

#include <vector>

#include "WidgetTestHost.h"
#include "toolkit/window/WindowManagerUI.h"

using SkinKit::CWindowManagerUI;

namespace SkinKitTest {

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 60;

Bytes Solid(DWORD rgb) {
    return EncodePng(8, 8, std::vector<DWORD>(64, 0xFF000000 | rgb));
}

Bytes Text(const char* text) {
    return Bytes(text, text + strlen(text));
}

}  // namespace

void HostileSkin::SetUp() {
    CoInitialize(nullptr);
    skin_.Write(L"ok.png", Solid(kGreen));
    skin_.Write(L"inside.xml", Text("<Window><Button name=\"insider\" text=\"in\" /></Window>"));
    outside_.Write(L"outside.png", Solid(kRed));
    outside_.Write(L"outside.xml", Text("<Window><Button name=\"intruder\" text=\"out\" /></Window>"));
    CWindowManagerUI::SetSkinFolder(skin_.Path().c_str());
    CWindowManagerUI::SetSkinArchive(L"", false);
    window_ = std::make_unique<CSkinHostWindow>(kWidth, kHeight);
}

void HostileSkin::TearDown() {
    // The window goes while COM is still initialised. The skin location is static, so it is reset
    // here to keep it out of the next test.
    window_.reset();
    CWindowManagerUI::SetSkinArchive(L"", false);
    CWindowManagerUI::SetSkinFolder(L"");
    CoUninitialize();
}

std::wstring HostileSkin::OutsideStep(const wchar_t* file) const {
    const std::wstring folder = outside_.Path().substr(0, outside_.Path().size() - 1);
    return L"..\\" + folder.substr(folder.rfind(L'\\') + 1) + L"\\" + file;
}

SkinKit::CControlUI* HostileSkin::Build(const std::wstring& skin, bool restricted) {
    window_->RenewManager();
    // Set before the build, so that names met while parsing fall under the mode as well as those
    // met while painting.
    Manager().RestrictedMode().Enable(restricted);
    SkinKit::CControlUI* const root = window_->Build(skin.c_str());
    window_->PaintAt(kWidth, kHeight);
    return root;
}

DWORD HostileSkin::PixelAt(int x, int y) {
    CPixels pixels(kWidth, kHeight);
    SendMessageW(window_->Hwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(pixels.Dc()), PRF_CLIENT);
    return pixels.At(x, y);
}

bool HostileSkin::WasRefused(const std::wstring& file) const {
    for (const SkinKit::TSkinError& error : window_->Manager().SkinErrors().Errors()) {
        const std::wstring text = error.text.Data();
        if (file == error.file.Data() && !text.empty())
            return true;
        // A refused include is reported where it stands, naming the document in its text.
        if (text.find(L"\"" + file + L"\"") != std::wstring::npos)
            return true;
    }
    return false;
}

}  // namespace SkinKitTest
