#include <windows.h>

#include <wchar.h>

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "PagesTestSupport.h"
#include "toolkit/controls/basic/LabelUI.h"
#include "toolkit/controls/layout/ChildLayoutUI.h"
#include "toolkit/skin/SkinBuilder.h"

using SkinKit::CChildLayoutUI;
using SkinKit::CControlUI;
using SkinKit::CUIRect;
using namespace SkinKitTest;

namespace {

std::vector<unsigned char> Utf8(const std::string& text) {
    return std::vector<unsigned char>(text.begin(), text.end());
}

// Makes the application's own control for the tag "Badge".
class CBadgeCallback : public SkinKit::IDialogBuilderCallback {
public:
    CControlUI* CreateCustomControl(const wchar_t* tagName) override {
        asked.push_back(tagName);
        return wcscmp(tagName, L"Badge") == 0 ? new SkinKit::CLabelUI : nullptr;
    }
    std::vector<std::wstring> asked;
};

// A window of a 20-pixel title over a child layout that reads source.
std::wstring WindowSkin(const std::wstring& source) {
    return L"<Window><VerticalLayout><Label name=\"title\" height=\"20\"/>"
           L"<ChildLayout name=\"child\" inset=\"4,4,4,4\" source=\"" +
           source + L"\"/></VerticalLayout></Window>";
}

class ChildLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.Write(L"page.xml",
                      Utf8("<Page><Default name=\"Label\" value=\"height=&quot;30&quot;\"/>"
                           "<VerticalLayout name=\"pageroot\"><Label name=\"first\"/><Badge name=\"badge\"/>"
                           "<Mystery name=\"lost\"/></VerticalLayout></Page>"));
        folder_.Write(L"other.xml", Utf8("<Page><Label name=\"other\"/></Page>"));
    }

    CSkinFolderScope folder_;
    CBadgeCallback callback_;
};

TEST_F(ChildLayoutTest, APageFromItsOwnFileIsBuiltIntoTheLayout) {
    CSkinWindow skin(200, 120, WindowSkin(L"page.xml"), &callback_);
    auto* const child = skin.Find<CChildLayoutUI>(L"child");
    ASSERT_NE(child, nullptr);
    ASSERT_EQ(child->ItemCount(), 1);
    CControlUI* const root = skin.Find<CControlUI>(L"pageroot");
    EXPECT_EQ(child->ItemAt(0), root);
    EXPECT_EQ(root->GetItemRect(), CUIRect(4, 24, 196, 116));
    // The page's own default list applies to its labels.
    EXPECT_EQ(skin.Find<CControlUI>(L"first")->GetItemRect(), CUIRect(4, 24, 196, 54));
    // The window's builder callback made the tag it knows; the one nobody knows is dropped.
    EXPECT_NE(skin.Find<CControlUI>(L"badge"), nullptr);
    EXPECT_EQ(skin.Find<CControlUI>(L"lost"), nullptr);
    EXPECT_EQ(callback_.asked, (std::vector<std::wstring>{L"Badge", L"Mystery"}));
}

TEST_F(ChildLayoutTest, AMissingFileLeavesAnEmptyLayout) {
    CSkinWindow skin(200, 120, WindowSkin(L"nosuch.xml"), &callback_);
    auto* const child = skin.Find<CChildLayoutUI>(L"child");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->ItemCount(), 0);
    EXPECT_EQ(child->GetItemRect(), CUIRect(0, 20, 200, 120));
}

TEST_F(ChildLayoutTest, ANewSourceReplacesThePage) {
    CSkinWindow skin(200, 120, WindowSkin(L"page.xml"), &callback_);
    auto* const child = skin.Find<CChildLayoutUI>(L"child");
    child->SetPageSource(L"other.xml");
    skin.PixelAt(0, 0);
    ASSERT_EQ(child->ItemCount(), 1);
    EXPECT_EQ(child->ItemAt(0), skin.Find<CControlUI>(L"other"));
    EXPECT_EQ(skin.Find<CControlUI>(L"first"), nullptr);
    EXPECT_EQ(skin.Find<CControlUI>(L"other")->GetItemRect(), CUIRect(4, 24, 196, 116));
}

}  // namespace
