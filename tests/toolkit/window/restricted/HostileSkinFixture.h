#pragma once

#include <windows.h>

#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "SkinHostWindow.h"
#include "TestFiles.h"

namespace SkinKitTest {

// A skin folder with a green image and a document of its own, another folder beside it with a
// red image and a document that a hostile skin reaches for, and a window to build skins into.
class HostileSkin : public ::testing::Test {
protected:
    static constexpr DWORD kGreen = 0x20C040;
    static constexpr DWORD kRed = 0xE01010;

    void SetUp() override;
    void TearDown() override;

    // The outside folder's file as a path of its own, and as a step up from the skin folder.
    std::wstring OutsidePath(const wchar_t* file) const { return outside_.Path() + file; }
    std::wstring OutsideStep(const wchar_t* file) const;
    // Builds skin into a fresh window manager, switched to restricted mode first when asked.
    SkinKit::CControlUI* Build(const std::wstring& skin, bool restricted);
    SkinKit::CWindowManagerUI& Manager() { return window_->Manager(); }
    SkinKit::CControlUI* Find(const wchar_t* name) { return Manager().FindControlByName(name); }
    // The window as painted, 0x00RRGGBB.
    DWORD PixelAt(int x, int y);
    // A refusal reported for file, or naming it, which must say something.
    bool WasRefused(const std::wstring& file) const;

    CTempFolder skin_;
    CTempFolder outside_;
    std::unique_ptr<CSkinHostWindow> window_;
};

}  // namespace SkinKitTest
