// Lists of 1,000 and 10,000 text rows, virtual lists of 1,000, 100,000 and 1,000,000 rows and a
// tree of 10,000 nodes in a real window, beside the common controls a Win32 developer would use
// instead (SysListView32 with inserted items, a virtual LVS_OWNERDATA SysListView32, and
// SysTreeView32) in the same run. For each list: the build (creating the rows and attaching
// them), the first paint, one scroll step painted, one repaint of the whole window, and the
// working set the list added; for each tree: the build, expand-all and collapse-all, painted.
// Trees of 1,000 to 1,000,000 application nodes in 100 folders whose children are loaded when a
// folder opens (a tree model; the anchor fills a SysTreeView32 folder when it opens, with
// redrawing off): the build, the first folder expanded and painted, one scroll step painted,
// and the working set.
// Run it pinned: the bench_lists_run target (bench/support/run_pinned.py).
//
// Usage: bench_lists [rounds]        every case, each in a process of its own, so that the memory
//                                    one case freed does not hide what the next one takes
//        bench_lists --case N rounds one case, one line of the table

#include <windows.h>

#include <psapi.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "BenchWindow.h"
#include "NativeListAnchor.h"
#include "bench/support/BenchTiming.h"
#include "bench/support/ServerRoundTrip.h"
#include "toolkit/controls/lists/ListBodyUI.h"
#include "toolkit/controls/lists/ListCallbackUI.h"
#include "toolkit/controls/lists/ListHeaderItemUI.h"
#include "toolkit/controls/lists/ListTextElementUI.h"
#include "toolkit/controls/lists/ListUI.h"
#include "toolkit/controls/lists/TreeModelUI.h"
#include "toolkit/controls/lists/TreeNodeUI.h"
#include "toolkit/controls/lists/TreeViewUI.h"

using namespace BenchTiming;
using namespace SkinKit;
using namespace ControlsBench;

namespace {

// The size, in pixels, of the toolkit's window and the anchor's host alike, so both sides paint
// the same area.
constexpr int kWidth = 400;
constexpr int kHeight = 600;
// Frames averaged into one scroll or repaint sample. Scrolling starts at the top, and the shortest
// list has 1,000 rows, so 50 steps of one row stay well short of its end.
constexpr int kFrames = 50;
// The plain tree has 100 folders of 99 items: 100 * (99 + 1) = 10,000 nodes.
constexpr int kTreeParents = 100;
constexpr int kTreeChildren = 99;
// Also the highest folder id in CBenchTree, whose IsFolder tells folders from items by this
// number.
constexpr int kModelFolders = 100;

enum class Subject { Toolkit, Anchor };
enum class Shape { Ordinary, Virtual, Tree, ModelTree };

// rows changes meaning with the shape: the rows of a list, only the top-level folders of a Tree,
// but all nodes, folders included, of a ModelTree.
struct TCase {
    Subject subject;
    Shape shape;
    int rows;
};

// The position in this table is the number passed to a child process after --case. The order also
// shapes the output: main prints a section's header just before its toolkit case, so each toolkit
// entry has to precede its anchor, and the lists have to precede the trees.
const TCase kCases[] = {
    {Subject::Toolkit, Shape::Ordinary, 1000},     {Subject::Anchor, Shape::Ordinary, 1000},
    {Subject::Toolkit, Shape::Ordinary, 10000},    {Subject::Anchor, Shape::Ordinary, 10000},
    {Subject::Toolkit, Shape::Virtual, 1000},      {Subject::Anchor, Shape::Virtual, 1000},
    {Subject::Toolkit, Shape::Virtual, 100000},    {Subject::Anchor, Shape::Virtual, 100000},
    {Subject::Toolkit, Shape::Virtual, 1000000},   {Subject::Anchor, Shape::Virtual, 1000000},
    {Subject::Toolkit, Shape::Tree, kTreeParents}, {Subject::Anchor, Shape::Tree, kTreeParents},
    {Subject::Toolkit, Shape::ModelTree, 1000},    {Subject::Anchor, Shape::ModelTree, 1000},
    {Subject::Toolkit, Shape::ModelTree, 10000},   {Subject::Anchor, Shape::ModelTree, 10000},
    {Subject::Toolkit, Shape::ModelTree, 100000},  {Subject::Anchor, Shape::ModelTree, 100000},
    {Subject::Toolkit, Shape::ModelTree, 1000000}, {Subject::Anchor, Shape::ModelTree, 1000000},
};

// The children of each folder of a model tree of nodes nodes, the folders counted.
int ModelChildren(int nodes) {
    // 1,000 nodes give 1000 / 100 - 1 = 9 children a folder, and 1,000,000 give 9,999. The
    // division drops a remainder, so a node count has to be a multiple of 100, and at least 200
    // for folders to have children.
    return nodes / kModelFolders - 1;
}

// The names have to fit the first column of their table: 17 characters for lists and the plain
// tree, 19 for model trees, where "TreeView on demand" takes 18. The default branch is the plain
// tree.
const wchar_t* CaseName(const TCase& test) {
    const bool toolkit = test.subject == Subject::Toolkit;
    switch (test.shape) {
        case Shape::Ordinary:
            return toolkit ? L"CListUI rows" : L"ListView items";
        case Shape::Virtual:
            return toolkit ? L"CListUI virtual" : L"ListView virtual";
        case Shape::ModelTree:
            return toolkit ? L"CTreeViewUI model" : L"TreeView on demand";
        default:
            return toolkit ? L"CTreeViewUI" : L"TreeView";
    }
}

// Counts the resident pages of the whole process, not one list's allocations, so callers subtract
// a reading taken earlier. The structure starts zeroed, so a failed query reads as 0 MB.
double WorkingSetMegabytes() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return static_cast<double>(counters.WorkingSetSize) / (1024.0 * 1024.0);
}

// The same texts the anchor's virtual list view gives.
class CCellTexts : public IListCallbackUI {
public:
    // Depends on index and column alone; the control is ignored, which lets NewList pass null when
    // it fills ordinary rows. Index 1000 gives "Row 1000", "23 KB" (1000 - 977) and "Type 12"
    // (1000 - 76 * 13).
    CUIString GetCellText(CControlUI*, int index, int column) override {
        wchar_t text[32];
        if (column == 0)
            swprintf(text, 32, L"Row %d", index);
        else if (column == 1)
            swprintf(text, 32, L"%d KB", index % 977);
        else
            swprintf(text, 32, L"Type %d", index % 13);
        return text;
    }
};

// Folders 1 to kModelFolders, and child c of folder f as f * 2^24 + c + 1: the texts the anchor
// gives its items.
class CBenchTree : public ITreeModelUI {
public:
    // children is the count for each folder, the folder itself not included.
    explicit CBenchTree(int children) : children_(children) {}
    // Nothing is stored per node: the count follows from the id. The root is tested first because
    // IsFolder checks only an upper bound and could take a small root id for a folder.
    int GetChildCount(TTreeNodeId parent) const override {
        return parent == kTreeRoot ? kModelFolders : (IsFolder(parent) ? children_ : 0);
    }
    // Folder ids are index + 1. Child 4 of folder 3 is 3 * 2^24 + 5 = 50331653: the folder sits
    // above bit 24 and index + 1 below it. The largest case needs 10,000 in the low part, far
    // under 2^24, so ids never collide, and the smallest child id, 16777217, lies far above the
    // folder ids.
    TTreeNodeId GetChild(TTreeNodeId parent, int index) const override {
        return parent == kTreeRoot ? static_cast<TTreeNodeId>(index + 1) : (parent << 24) + index + 1;
    }
    // Answers from the id without looking at children_, so it agrees with GetChildCount only while
    // folders have at least one child, as they do in the cases of the table.
    bool HasChildren(TTreeNodeId node) const override { return IsFolder(node); }
    // Undoes the arithmetic of GetChild. For 50331653 the high part is 3 and the low part 5, and
    // taking 1 from each gives "Item 2.4"; folder id 1 reads "Folder 0". The texts count from 0
    // while the ids count from 1.
    CUIString GetNodeText(TTreeNodeId node) const override {
        wchar_t text[32];
        if (IsFolder(node))
            swprintf(text, 32, L"Folder %d", static_cast<int>(node - 1));
        else
            swprintf(text, 32, L"Item %d.%d", static_cast<int>((node >> 24) - 1),
                     static_cast<int>((node & 0xFFFFFF) - 1));
        return text;
    }

private:
    // Holds for the root as well if its id is small, so callers that may be given the root test
    // for it first.
    static bool IsFolder(TTreeNodeId node) { return node <= kModelFolders; }
    int children_;
};

// Seconds per sample; the memory is what the subject added, in MB.
struct TSamples {
    // One entry a round in each vector the shape uses. The others stay empty, and PrintRow must
    // not take their median: a list has no expand or collapse, a plain tree no scroll or repaint,
    // a model tree no repaint or collapse.
    std::vector<double> build;
    std::vector<double> firstPaint;
    std::vector<double> scroll;
    std::vector<double> repaint;
    std::vector<double> expand;
    std::vector<double> collapse;
    // The largest value of any round, not a median. Starting from 0 means a round whose working
    // set shrank cannot make it negative.
    double addedMegabytes = 0;
    double workingSetMegabytes = 0;
};

template <typename F>
double MeanFrame(F step) {
    // Each step is timed by itself and the mean becomes a single sample, so the median in PrintRow
    // is taken over rounds, not over single frames.
    return MeanOf(kFrames, [&] { return Timed(step); });
}

// Call it while the list and its window still exist, or what they hold may already be given back.
// The maximum is kept because later rounds in the same process can reuse memory freed by earlier
// ones: rounds that add 12, 3 and 4 MB report 12.
void KeepMemory(double before, TSamples& samples) {
    const double now = WorkingSetMegabytes();
    samples.addedMegabytes = std::max(samples.addedMegabytes, now - before);
    samples.workingSetMegabytes = std::max(samples.workingSetMegabytes, now);
}

// The toolkit ----------------------------------------------------------------------------------------

CListUI* NewList(Shape shape, int rows, CCellTexts& texts) {
    // A Tree is really a CTreeViewUI behind a CListUI pointer, and RunToolkitRound relies on that
    // when it casts back. The list is returned unattached; the caller hands it to the window's
    // manager.
    CListUI* const list = shape == Shape::Tree ? new CTreeViewUI : new CListUI;
    list->ApplyAttributeList(
        L"itemheight=\"20\" bkcolor=\"#FFFFFFFF\" itemhotcolor=\"#FFE5F1FB\" "
        L"itemselectedcolor=\"#FFCCE4F7\" gridcolor=\"#FFEDF0F4\"");
    // The plain tree gets check boxes but no header columns, and returns before the list code
    // below. Folder i and child c read "Folder i" and "Item i.c", as in the anchor.
    if (shape == Shape::Tree) {
        list->ApplyAttributeList(L"checkboxes=\"true\"");
        for (int i = 0; i < rows; ++i) {
            auto* const parent = new CTreeNodeUI;
            parent->SetDisplayText((L"Folder " + std::to_wstring(i)).c_str());
            for (int child = 0; child < kTreeChildren; ++child) {
                auto* const node = new CTreeNodeUI;
                node->SetDisplayText((L"Item " + std::to_wstring(i) + L"." + std::to_wstring(child)).c_str());
                parent->Add(node);
            }
            list->Add(parent);
        }
        return list;
    }
    // Three columns of 120 pixels take 360 of the window's 400; the anchor inserts the same titles
    // and widths.
    for (const wchar_t* title : {L"Name", L"Size", L"Type"}) {
        auto* const column = new CListHeaderItemUI;
        column->SetDisplayText(title);
        column->SetPresetWidth(120);
        list->Add(column);
    }
    // Only a callback and a count are handed over and no row objects are made here. The list is
    // given the address of texts, so texts has to outlive it.
    if (shape == Shape::Virtual) {
        list->SetListCallback(&texts);
        list->SetVirtualRowCount(rows);
        return list;
    }
    // Ordinary rows take their texts from the same callback object, so the two kinds of list show
    // the same cells.
    for (int i = 0; i < rows; ++i) {
        auto* const row = new CListTextElementUI;
        for (int column = 0; column < 3; ++column)
            row->SetColumnText(column, texts.GetCellText(nullptr, i, column).Data());
        list->Add(row);
    }
    return list;
}

void RunModelTreeRound(const TCase& test, TSamples& samples) {
    // Read before the window is made, so the added memory includes the window as well as the tree.
    // The anchor rounds do the same with their host.
    const double before = WorkingSetMegabytes();
    // Declared before the window and so destroyed after it: the tree is given a pointer to the
    // model, which has to stay valid as long as the tree can use it.
    const CBenchTree model(ModelChildren(test.rows));
    CBenchWindow window(kWidth, kHeight);
    CTreeViewUI* tree = nullptr;
    // The window already exists, so the sample covers creating the tree, its attributes, setting
    // the model and attaching it.
    samples.build.push_back(Timed([&] {
        tree = new CTreeViewUI;
        tree->ApplyAttributeList(
            L"itemheight=\"20\" bkcolor=\"#FFFFFFFF\" itemhotcolor=\"#FFE5F1FB\" "
            L"itemselectedcolor=\"#FFCCE4F7\"");
        tree->SetTreeModel(&model);
        window.Manager().AttachRoot(tree);
    }));
    // UpdateWindow paints at once if part of the window is invalid, so the paint falls inside the
    // sample instead of waiting for the message loop.
    samples.firstPaint.push_back(Timed([&] { UpdateWindow(window.Hwnd()); }));
    Pump();
    // Row 0 is the first folder. Opening it brings in 9 to 9,999 children, depending on the case,
    // and the paint is part of the sample.
    samples.expand.push_back(Timed([&] {
        tree->SetModelRowExpanded(0, true);
        UpdateWindow(window.Hwnd());
    }));
    // Runs after the folder is open. The smallest tree then has 100 + 9 = 109 rows, so it still
    // has rows to scroll through.
    samples.scroll.push_back(MeanFrame([&] {
        tree->GetBody()->ScrollLineDown();
        UpdateWindow(window.Hwnd());
    }));
    KeepMemory(before, samples);
}

// Does one round in a fresh window. The order is fixed: build, first paint, then the steps that
// need a painted list, with memory read before the window is destroyed.
void RunToolkitRound(const TCase& test, TSamples& samples) {
    if (test.shape == Shape::ModelTree) {
        RunModelTreeRound(test, samples);
        return;
    }
    // Outlives the window, and with it a virtual list that holds its address, because locals are
    // destroyed in reverse order.
    CCellTexts texts;
    const double before = WorkingSetMegabytes();
    CBenchWindow window(kWidth, kHeight);
    CListUI* list = nullptr;
    samples.build.push_back(Timed([&] {
        list = NewList(test.shape, test.rows, texts);
        window.Manager().AttachRoot(list);
    }));
    samples.firstPaint.push_back(Timed([&] { UpdateWindow(window.Hwnd()); }));
    Pump();
    if (test.shape == Shape::Tree) {
        // Valid because NewList makes a CTreeViewUI for exactly this shape.
        auto* const tree = static_cast<CTreeViewUI*>(list);
        samples.expand.push_back(Timed([&] {
            tree->SetAllExpanded(true);
            UpdateWindow(window.Hwnd());
        }));
        // Read while all folders are open, so memory taken by expanding counts; after the collapse
        // it might not show.
        KeepMemory(before, samples);
        samples.collapse.push_back(Timed([&] {
            tree->SetAllExpanded(false);
            UpdateWindow(window.Hwnd());
        }));
        return;
    }
    samples.scroll.push_back(MeanFrame([&] {
        list->GetBody()->ScrollLineDown();
        UpdateWindow(window.Hwnd());
    }));
    // Without the invalidation UpdateWindow would find nothing to paint, and the sample would time
    // an empty call.
    samples.repaint.push_back(MeanFrame([&] {
        InvalidateRect(window.Hwnd(), nullptr, FALSE);
        UpdateWindow(window.Hwnd());
    }));
    KeepMemory(before, samples);
}

// The anchors ----------------------------------------------------------------------------------------

void RunModelTreeAnchorRound(const TCase& test, TSamples& samples) {
    const double before = WorkingSetMegabytes();
    CNativeListAnchor anchor(kWidth, kHeight);
    // Pending messages from showing the host are handled here, outside the build sample.
    Pump();
    samples.build.push_back(Timed([&] {
        // Only the folders are inserted now. The children count is kept by the anchor until
        // ExpandFirst, so the expand sample pays for filling the first folder.
        anchor.Build(CNativeListAnchor::Kind::TreeViewOnDemand, kModelFolders, ModelChildren(test.rows));
    }));
    samples.firstPaint.push_back(Timed([&] { anchor.PaintNow(); }));
    Pump();
    samples.expand.push_back(Timed([&] { anchor.ExpandFirst(); }));
    samples.scroll.push_back(MeanFrame([&] { anchor.ScrollOneRow(); }));
    KeepMemory(before, samples);
}

// Mirrors RunToolkitRound step by step, so that a column compares the same work on both sides.
void RunAnchorRound(const TCase& test, TSamples& samples) {
    if (test.shape == Shape::ModelTree) {
        RunModelTreeAnchorRound(test, samples);
        return;
    }
    const double before = WorkingSetMegabytes();
    // ModelTree has already returned, so what falls through to the last choice is Ordinary.
    const CNativeListAnchor::Kind kind = test.shape == Shape::Tree ? CNativeListAnchor::Kind::TreeView
                                         : test.shape == Shape::Virtual
                                             ? CNativeListAnchor::Kind::ListViewVirtual
                                             : CNativeListAnchor::Kind::ListViewItems;
    CNativeListAnchor anchor(kWidth, kHeight);
    Pump();
    // The children count matters only to the tree; Build ignores it for both list kinds.
    samples.build.push_back(Timed([&] { anchor.Build(kind, test.rows, kTreeChildren); }));
    samples.firstPaint.push_back(Timed([&] { anchor.PaintNow(); }));
    Pump();
    if (test.shape == Shape::Tree) {
        samples.expand.push_back(Timed([&] { anchor.ExpandAll(true); }));
        KeepMemory(before, samples);
        samples.collapse.push_back(Timed([&] { anchor.ExpandAll(false); }));
    } else {
        samples.scroll.push_back(MeanFrame([&] { anchor.ScrollOneRow(); }));
        // The control itself is invalidated, not the host, because the host's WS_CLIPCHILDREN
        // style leaves the control out of the host's own painting.
        samples.repaint.push_back(MeanFrame([&] {
            InvalidateRect(anchor.Control(), nullptr, FALSE);
            UpdateWindow(anchor.Control());
        }));
        KeepMemory(before, samples);
    }
}

// Output ---------------------------------------------------------------------------------------------

void PrintHeader(int rounds) {
    printf("Medians of %d rounds, each case in a fresh process; a fresh window each round.\n", rounds);
    printf("  build: the list (an anchor: its control window) made and filled in a window that exists\n");
    printf("  (ms, and us per row); first: the first paint (ms)\n");
    printf("  scroll: one row down and painted; repaint: the whole window painted again (us per frame)\n");
    printf("  added: working set the case added (MB); set: the process's working set after it (MB)\n");
    // These widths have to match the last printf in PrintRow, which prints the list rows.
    printf("%-17s %9s %9s %8s %9s %9s %9s %8s %8s\n", "subject", "rows", "build ms", "us/row", "first ms",
           "scroll us", "paint us", "added", "set");
}

void PrintTreeHeader() {
    printf("\nTree of %d nodes (%d folders of %d items, check boxes), collapsed at first:\n",
           kTreeParents * (kTreeChildren + 1), kTreeParents, kTreeChildren);
    printf("%-17s %9s %9s %9s %12s %13s %8s\n", "subject", "nodes", "build ms", "first ms", "expand-all ms",
           "collapse-all ms", "added");
}

void PrintModelTreeHeader() {
    printf("\nTrees of %d folders whose items are loaded when a folder opens; the first opened:\n",
           kModelFolders);
    printf("  expand: the folder filled (the model: asked for its count), expanded and painted\n");
    printf("%-19s %9s %9s %9s %9s %9s %8s\n", "subject", "nodes", "build ms", "first ms", "expand ms",
           "scroll us", "added");
}

// Samples are in seconds: times 1e3 gives ms, times 1e6 gives us. A build of 0.05 s for 10,000
// rows prints as 50.0 ms and 5.00 us per row. The wide names need %ls in a narrow printf.
void PrintRow(const TCase& test, const TSamples& samples) {
    const double build = Median(samples.build);
    if (test.shape == Shape::ModelTree) {
        printf("%-19ls %9d %9.2f %9.1f %9.2f %9.1f %8.1f\n", CaseName(test), test.rows, build * 1e3,
               Median(samples.firstPaint) * 1e3, Median(samples.expand) * 1e3, Median(samples.scroll) * 1e6,
               samples.addedMegabytes);
        return;
    }
    // rows counts only folders here, so it is multiplied by 100 to print nodes; a model tree's
    // rows is already the node count.
    if (test.shape == Shape::Tree) {
        printf("%-17ls %9d %9.1f %9.1f %12.1f %13.1f %8.1f\n", CaseName(test),
               test.rows * (kTreeChildren + 1), build * 1e3, Median(samples.firstPaint) * 1e3,
               Median(samples.expand) * 1e3, Median(samples.collapse) * 1e3, samples.addedMegabytes);
        return;
    }
    printf("%-17ls %9d %9.1f %8.2f %9.1f %9.1f %9.1f %8.1f %8.1f\n", CaseName(test), test.rows, build * 1e3,
           build * 1e6 / test.rows, Median(samples.firstPaint) * 1e3, Median(samples.scroll) * 1e6,
           Median(samples.repaint) * 1e6, samples.addedMegabytes, samples.workingSetMegabytes);
}

// index has to be a valid position in kCases. The rounds share this process and one TSamples, and
// a single line is printed at the end.
int RunCase(int index, int rounds) {
    const TCase& test = kCases[index];
    TSamples samples;
    for (int round = 0; round < rounds; ++round) {
        if (test.subject == Subject::Toolkit)
            RunToolkitRound(test, samples);
        else
            RunAnchorRound(test, samples);
    }
    PrintRow(test, samples);
    return 0;
}

// Runs one case in a child process that writes its line to this process's output.
bool RunCaseProcess(int index, int rounds) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    // The quotes keep a path with spaces together as one argument. Case 4 with 5 rounds ends in
    // "--case 4 5", which main reads back.
    std::wstring command =
        L"\"" + std::wstring(path) + L"\" --case " + std::to_wstring(index) + L" " + std::to_wstring(rounds);
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    // Together with the TRUE for inherited handles below, this sends the child's line to the same
    // place as the parent's output, even when that is redirected.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process = {};
    // The child writes to the same handle from a buffer of its own. Headers still held in this
    // process's buffer would otherwise come out after the child's line.
    fflush(stdout);
    // CreateProcessW may write into the command line, so it needs the string's own buffer, not a
    // constant.
    if (!CreateProcessW(path, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
        return false;
    // Waiting keeps the cases from running at the same time, which would disturb the timings, and
    // keeps their lines in table order.
    WaitForSingleObject(process.hProcess, INFINITE);
    // Starts as a failure, so an exit code that can't be read doesn't count as success.
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code == 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The child's side of RunCaseProcess. atoi gives 0 for text that is no number, and the maximum
    // turns that into one round, so the medians have a sample.
    if (argc > 3 && strcmp(argv[1], "--case") == 0)
        return RunCase(atoi(argv[2]), std::max(1, atoi(argv[3])));
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    PrintHeader(rounds);
    int status = 0;
    const int count = static_cast<int>(sizeof(kCases) / sizeof(kCases[0]));
    for (int i = 0; i < count; ++i) {
        if (kCases[i].shape == Shape::Tree && kCases[i].subject == Subject::Toolkit)
            PrintTreeHeader();
        // Model trees come in four sizes under one header, so it is printed only before the
        // smallest.
        if (kCases[i].shape == Shape::ModelTree && kCases[i].subject == Subject::Toolkit &&
            kCases[i].rows == 1000)
            PrintModelTreeHeader();
        // A failed case doesn't stop the others; it is named on stderr and makes the exit code 1.
        if (!RunCaseProcess(i, rounds)) {
            fprintf(stderr, "case %d failed\n", i);
            status = 1;
        }
    }
    printf("one server round trip in this run: %.1f us\n", ServerRoundTripMicroseconds());
    return status;
}
