#include <windows.h>

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "ListTestSupport.h"
#include "toolkit/controls/lists/TreeModelUI.h"
#include "toolkit/controls/lists/TreeViewUI.h"

using namespace SkinKitTest;
using SkinKit::CTreeViewUI;
using SkinKit::CUIString;
using SkinKit::TTreeNodeId;

namespace {

// A tree whose node ids spell their path: top-level node n is n + 1, child c of node p is
// p * 100 + c + 1; every node above depth 2 has `children` children. Remembers which nodes it
// was asked to load.
class CNumberTree : public SkinKit::ITreeModelUI {
public:
    CNumberTree(int top, int children) : top_(top), children_(children) {}
    int GetChildCount(TTreeNodeId parent) const override {
        ++loads[parent];
        return parent == SkinKit::kTreeRoot ? top_ : (HasChildren(parent) ? children_ : 0);
    }
    TTreeNodeId GetChild(TTreeNodeId parent, int index) const override { return parent * 100 + index + 1; }
    bool HasChildren(TTreeNodeId node) const override { return node < 100 * 100; }
    CUIString GetNodeText(TTreeNodeId node) const override {
        return CUIString((L"n" + std::to_wstring(node)).c_str());
    }

    mutable std::map<TTreeNodeId, int> loads;

private:
    int top_;
    int children_;
};

struct TTreeHost {
    TTreeHost(int top, int children) : host(200, 200, L""), model(top, children) {
        tree = new CTreeViewUI;
        tree->ApplyAttributeList(L"itemheight=\"20\"");
        tree->SetTreeModel(&model);
        host.window->Attach(tree);
        host.window->Manager().SetFocusedControl(tree, false);
        host.window->Pump();
    }
    // The texts of every row, separated by spaces.
    std::wstring Rows() const {
        std::wstring rows;
        for (int row = 0; row < tree->ItemCount(); ++row)
            rows += (row ? L" " : L"") + std::wstring(tree->GetModel()->GetCellText(row, 0).Data());
        return rows;
    }

    TListWindow host;
    CNumberTree model;
    CTreeViewUI* tree = nullptr;
};

TEST(TreeModel, RowsFollowExpandingAndCollapsingAtAnyDepth) {
    TTreeHost t(3, 2);
    EXPECT_EQ(L"n1 n2 n3", t.Rows());
    ASSERT_TRUE(t.tree->SetModelRowExpanded(1, true));
    EXPECT_EQ(L"n1 n2 n201 n202 n3", t.Rows());
    ASSERT_TRUE(t.tree->SetModelRowExpanded(0, true));
    EXPECT_EQ(L"n1 n101 n102 n2 n201 n202 n3", t.Rows());
    ASSERT_TRUE(t.tree->SetModelRowExpanded(5, true));
    EXPECT_EQ(L"n1 n101 n102 n2 n201 n202 n20201 n20202 n3", t.Rows());
    EXPECT_FALSE(t.tree->SetModelRowExpanded(6, true)) << "a leaf has nothing to show";

    const SkinKit::TTreeRow leaf = t.tree->GetModelRow(7);
    EXPECT_EQ(20202u, leaf.node);
    EXPECT_EQ(2, leaf.depth);
    EXPECT_EQ(5, leaf.parentRow);
    EXPECT_TRUE(t.tree->GetModelRow(3).expanded);

    // Collapsing a node takes the rows of its expanded descendants with it.
    ASSERT_TRUE(t.tree->SetModelRowExpanded(3, false));
    EXPECT_EQ(L"n1 n101 n102 n2 n3", t.Rows());
    ASSERT_TRUE(t.tree->SetModelRowExpanded(3, true));
    EXPECT_EQ(L"n1 n101 n102 n2 n201 n202 n3", t.Rows());
}

TEST(TreeModel, ChildrenAreLoadedWhenANodeIsExpandedAndNotBefore) {
    TTreeHost t(1000, 1000);
    EXPECT_EQ((std::map<TTreeNodeId, int>{{SkinKit::kTreeRoot, 1}}), t.model.loads);
    t.tree->SetModelRowExpanded(500, true);
    t.host.window->Pump();
    EXPECT_EQ(1, t.model.loads[501]);
    EXPECT_EQ(2u, t.model.loads.size());
    EXPECT_EQ(2000, t.tree->ItemCount());
}

TEST(TreeModel, AMillionNodesAreDrawnByAPoolOfTheRowsOnScreen) {
    TTreeHost t(1000, 1000);
    for (int row = 999; row >= 0; --row)
        t.tree->SetModelRowExpanded(row, true);
    ASSERT_EQ(1001000, t.tree->ItemCount());
    t.tree->EnsureVisible(1000999);
    t.host.window->Pump();
    EXPECT_LE(t.tree->GetBody()->GetPoolSize(), 11);
    // The last child of the last node.
    EXPECT_EQ(L"n101000", std::wstring(t.tree->ItemAt(1000999)->GetDisplayText().Data()));
    EXPECT_EQ(1000999 - 1000, t.tree->GetModelRow(1000999).parentRow);
}

struct TKeyCase {
    const char* name;
    int start;
    std::vector<WORD> keys;
    int current;
    const wchar_t* rows;
};

class TreeModelKeys : public ::testing::TestWithParam<TKeyCase> {};

// n2 expanded at first: n1 n2 n201 n202 n3.
TEST_P(TreeModelKeys, MoveAndExpandAsATreeViewDoes) {
    const TKeyCase& test = GetParam();
    TTreeHost t(3, 2);
    t.tree->SetModelRowExpanded(1, true);
    ASSERT_TRUE(t.tree->SelectItem(test.start));
    for (WORD key : test.keys)
        t.host.window->KeyDown(key);
    EXPECT_EQ(test.current, t.tree->GetCurSel());
    EXPECT_EQ(std::wstring(test.rows), t.Rows());
}

const TKeyCase kKeyCases[] = {
    {"right expands", 0, {VK_RIGHT}, 0, L"n1 n101 n102 n2 n201 n202 n3"},
    {"right twice goes to the first child", 0, {VK_RIGHT, VK_RIGHT}, 1, L"n1 n101 n102 n2 n201 n202 n3"},
    {"left on a child goes to its parent", 3, {VK_LEFT}, 1, L"n1 n2 n201 n202 n3"},
    {"left collapses", 1, {VK_LEFT}, 1, L"n1 n2 n3"},
    {"minus collapses around the focus", 3, {VK_UP, VK_UP, VK_SUBTRACT}, 1, L"n1 n2 n3"},
    {"a row below a collapse moves up", 4, {VK_UP, VK_UP, VK_UP, VK_LEFT, VK_END}, 2, L"n1 n2 n3"},
    {"down walks into the children", 1, {VK_DOWN, VK_DOWN}, 3, L"n1 n2 n201 n202 n3"},
};

INSTANTIATE_TEST_SUITE_P(Table,
                         TreeModelKeys,
                         ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<TKeyCase>& info) {
                             return CaseName(info.param.name);
                         });

TEST(TreeModel, ASelectionKeepsItsRowWhenNodesAboveOpenAndCloseAndFollowsAHiddenFocusToItsNode) {
    TTreeHost t(3, 2);
    ASSERT_TRUE(t.tree->SelectItem(2));
    t.tree->SetModelRowExpanded(0, true);
    EXPECT_EQ(4, t.tree->GetCurSel());
    EXPECT_EQ(L"n3", std::wstring(t.tree->GetModel()->GetCellText(t.tree->GetCurSel(), 0).Data()));
    ASSERT_TRUE(t.tree->SelectItem(2));
    t.tree->SetModelRowExpanded(0, false);
    EXPECT_EQ(0, t.tree->GetCurSel());
    // The focused row went with the collapse; the node that hid it takes the focus.
    EXPECT_EQ(L"expanded(0) selectionchanged(2,4) selectionchanged(0,-1) collapsed(0)",
              t.host.notes->Take().substr(std::wstring(L"selectionchanged(2,-1) ").size()));
}

TEST(TreeModel, AClickOnTheExpandButtonOpensTheNode) {
    TTreeHost t(3, 2);
    const RECT& row = t.tree->ItemAt(1)->GetItemRect();
    t.host.window->Click(row.left + 8, (row.top + row.bottom) / 2);
    EXPECT_EQ(L"n1 n2 n201 n202 n3", t.Rows());
    EXPECT_EQ(-1, t.tree->GetCurSel());
    // A press on the text selects; a double click opens or closes.
    DoubleClick(*t.host.window, row.left + 60, (row.top + row.bottom) / 2);
    EXPECT_EQ(L"n1 n2 n3", t.Rows());
    EXPECT_EQ(1, t.tree->GetCurSel());
}

}  // namespace
