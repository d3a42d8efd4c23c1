#include <stdio.h>

#include <gtest/gtest.h>

#include "tests/toolkit/window/TestHost.h"

using namespace SkinKitTest;

namespace {

TEST(ControlGeometryTest, SetItemRectKeepsTheRectangleUpright) {
    CControlUI control;
    control.SetItemRect(CUIRect(50, 40, 10, 20));
    EXPECT_EQ(control.GetItemRect(), CUIRect(50, 40, 50, 40));
    control.SetItemRect(CUIRect(1, 2, 31, 12));
    EXPECT_EQ(control.GetItemWidth(), 30);
    EXPECT_EQ(control.GetItemHeight(), 10);
}

TEST(ControlGeometryTest, AFloatingControlIsPlacedRelativeToItsParent) {
    CTestPanel panel;
    panel.SetItemRect(CUIRect(100, 50, 300, 250));
    auto* child = new CProbeControl;
    panel.Add(child);
    child->SetFloatAnchors(0.5, 0.25, 0.5, 0.25);
    child->SetFloating(true);
    child->SetItemRect(CUIRect(110, 70, 160, 120));
    EXPECT_EQ(child->GetItemRect(), CUIRect(210, 120, 260, 170));
    EXPECT_EQ(child->GetRectInParent(), CUIRect(110, 70, 160, 120));
    // The placement is written back: offset from the anchor point, size without the anchors.
    EXPECT_EQ(child->GetFloatOffset().cx, 10);
    EXPECT_EQ(child->GetFloatOffset().cy, 20);
    EXPECT_EQ(child->GetPresetWidth(), 50);
    EXPECT_EQ(child->GetPresetHeight(), 50);

    CControlUI orphan;
    orphan.SetFloating(true);
    orphan.SetItemRect(CUIRect(1, 1, 5, 5));
    EXPECT_EQ(orphan.GetItemRect(), CUIRect());
}

class ControlCoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(host.Open(), nullptr);
        root = new CProbeControl(L"root");
        cover = new CProbeControl(L"cover");
        root->SetCoverControl(cover);
    }

    CTestHostWindow host;
    CProbeControl* root = nullptr;
    CProbeControl* cover = nullptr;
};

TEST_F(ControlCoverTest, AFixedCoverTakesTheRectangleWithinItsLimits) {
    cover->SetMaximumWidth(30);
    cover->SetMinimumHeight(150);
    host.Show(root);
    EXPECT_EQ(root->GetItemRect(), CUIRect(0, 0, 200, 100));
    EXPECT_EQ(cover->GetItemRect(), CUIRect(0, 0, 30, 150));
    EXPECT_EQ(cover->GetParentControl(), root);
    EXPECT_EQ(host.manager.FindControlByName(L"cover"), cover);
    // A cover wins over the control it covers.
    EXPECT_EQ(host.manager.FindControlAt({10, 10}), cover);
    EXPECT_EQ(host.manager.FindControlAt({100, 10}), root);
}

TEST_F(ControlCoverTest, AFloatingCoverFollowsItsAnchors) {
    cover->SetFloatAnchors(1, 0, 1, 0);
    cover->SetFloating(true);
    cover->ApplyAttribute(L"pos", L"-15,5,-5,15");
    host.Show(root);
    EXPECT_EQ(cover->GetItemRect(), CUIRect(185, 5, 195, 15));
    root->MoveBy(3, 4, true);
    EXPECT_EQ(root->GetItemRect(), CUIRect(3, 4, 203, 104));
    EXPECT_EQ(cover->GetItemRect(), CUIRect(188, 9, 198, 19));
}

TEST_F(ControlCoverTest, AHiddenControlHidesItsCover) {
    host.Show(root);
    root->SetShown(false);
    EXPECT_FALSE(cover->IsShown());
    root->SetShown(true);
    EXPECT_TRUE(cover->IsShown());
    auto* replacement = new CProbeControl(L"replacement");
    root->SetCoverControl(replacement);
    EXPECT_EQ(host.manager.FindControlByName(L"cover"), nullptr);
    EXPECT_EQ(host.manager.FindControlByName(L"replacement"), replacement);
}

CControlUI* Accept(CControlUI* control, void*) {
    return control;
}

TEST(ControlSearchTest, FlagsNarrowTheSearch) {
    CControlUI control;
    control.SetItemRect(CUIRect(0, 0, 10, 10));
    POINT inside = {5, 5};
    POINT outside = {15, 5};
    EXPECT_EQ(control.FindControlIn(Accept, &inside, FINDF_AT_POINT), &control);
    EXPECT_EQ(control.FindControlIn(Accept, &outside, FINDF_AT_POINT), nullptr);
    EXPECT_EQ(control.FindControlIn(Accept, nullptr, FINDF_EXCLUDE_MATCH), nullptr);
    control.SetAcceptsMouse(false);
    EXPECT_EQ(control.FindControlIn(Accept, &inside, FINDF_AT_POINT), nullptr);
    EXPECT_EQ(control.FindControlIn(Accept, nullptr, FINDF_ALL), &control);
    control.SetInteractive(false);
    EXPECT_EQ(control.FindControlIn(Accept, nullptr, FINDF_INTERACTIVE), nullptr);
    control.SetShown(false);
    EXPECT_EQ(control.FindControlIn(Accept, nullptr, FINDF_SHOWN), nullptr);
}

TEST(ControlEventsTest, AnEventListenerSayingNoKeepsTheEventFromTheControl) {
    struct CGate {
        bool Pass(void* event) {
            ++seen;
            return static_cast<TUIEvent*>(event)->type != UIEVT_KEYDOWN;
        }
        int seen = 0;
    } gate;
    CProbeControl control;
    control.EventListeners() += MakeDelegate(&gate, &CGate::Pass);
    TUIEvent event;
    event.type = UIEVT_KEYDOWN;
    control.DeliverEvent(event);
    event.type = UIEVT_CHAR;
    control.DeliverEvent(event);
    EXPECT_EQ(gate.seen, 2);
    ASSERT_EQ(control.events.size(), 1u);
    EXPECT_EQ(control.events[0].type, UIEVT_CHAR);
}

TEST(ControlEventsTest, UnhandledEventsClimbToTheParent) {
    CTestPanel panel;
    auto* child = new CProbeControl;
    panel.Add(child);
    TUIEvent event;
    event.type = UIEVT_MOUSEMOVE;
    child->DeliverEvent(event);
    EXPECT_EQ(panel.Count(UIEVT_MOUSEMOVE), 1);
    // Focus events stay with the control.
    event.type = UIEVT_SETFOCUS;
    child->DeliverEvent(event);
    EXPECT_TRUE(child->HasFocus());
    EXPECT_EQ(panel.Count(UIEVT_SETFOCUS), 0);
}

TEST(ControlEventsTest, AttachingWithAParentInitialises) {
    struct CInit : CControlUI {
        void OnInitialize() override { order += L"i"; }
        bool Listen(void*) {
            order += L"l";
            return true;
        }
        CUIString order;
    } control;
    control.InitListeners() += MakeDelegate(&control, &CInit::Listen);
    control.AttachToManager(nullptr, nullptr, true);
    EXPECT_TRUE(control.order.IsEmpty());
    CControlUI parent;
    control.AttachToManager(nullptr, &parent, true);
    EXPECT_EQ(control.order, L"il");
}

// Writes a 24-bit 40 x 30 BMP file to the temporary folder and returns the folder.
CUIString WriteBitmapFile(const wchar_t* name) {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const int width = 40;
    const int height = 30;
    const int rowBytes = width * 3;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {sizeof(info), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + rowBytes * height;
    const CUIString path = CUIString(folder) + name;
    FILE* out = _wfopen(path.Data(), L"wb");
    if (!out)
        return CUIString();
    fwrite(&file, sizeof(file), 1, out);
    fwrite(&info, sizeof(info), 1, out);
    const std::vector<BYTE> row(rowBytes, 0x80);
    for (int y = 0; y < height; ++y)
        fwrite(row.data(), 1, row.size(), out);
    fclose(out);
    return CUIString(folder);
}

TEST(ControlImageTest, AFloatingControlTakesTheSizeOfItsBackgroundImage) {
    const CUIString folder = WriteBitmapFile(L"skinkit_control_bk.bmp");
    ASSERT_FALSE(folder.IsEmpty());
    const CUIString savedFolder = CWindowManagerUI::GetSkinFolder();
    const CUIString savedArchive = CWindowManagerUI::GetSkinArchive();
    CWindowManagerUI::SetSkinFolder(folder.Data());
    CWindowManagerUI::SetSkinArchive(L"", false);
    CWindowManagerUI manager;
    CControlUI floating;
    floating.AttachToManager(&manager, nullptr, false);
    floating.ApplyAttribute(L"float", L"true");
    floating.ApplyAttribute(L"bkimage", L"skinkit_control_bk.bmp");
    EXPECT_EQ(floating.GetPresetWidth(), 40);
    EXPECT_EQ(floating.GetPresetHeight(), 30);

    CControlUI fixed;
    fixed.AttachToManager(&manager, nullptr, false);
    fixed.ApplyAttribute(L"bkimage", L"skinkit_control_bk.bmp");
    EXPECT_EQ(fixed.GetPresetWidth(), 0);
    floating.AttachToManager(nullptr, nullptr, false);
    fixed.AttachToManager(nullptr, nullptr, false);
    CWindowManagerUI::SetSkinFolder(savedFolder.Data());
    CWindowManagerUI::SetSkinArchive(savedArchive.Data(), false);
}

}  // namespace
