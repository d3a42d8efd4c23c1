#include <windows.h>

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "TestFiles.h"
#include "tools/skincheck/SkinCheck.h"

using SkinKitTest::Bytes;

namespace {

using TFiles = std::vector<std::pair<std::wstring, std::string>>;

struct TCheckCase {
    const char* what;
    TFiles files;
    CSkinCheck::TOutcome outcome;
    // Each line without the folder that precedes every file name.
    std::vector<std::wstring> lines;
};

// Writes the files into a fresh folder, checks it and gives the lines with the folder cut off.
std::vector<std::wstring> Check(const TFiles& files, CSkinCheck::TOutcome& outcome) {
    SkinKitTest::CTempFolder folder;
    folder.Write(L"ok.png", SkinKitTest::EncodePng(2, 2, std::vector<DWORD>(4, 0xFF336699)));
    for (const auto& file : files)
        folder.Write(file.first, Bytes(file.second.begin(), file.second.end()));
    CSkinCheck check;
    outcome = check.Run(folder.Path());
    std::vector<std::wstring> lines;
    for (const std::wstring& line : check.Lines())
        lines.push_back(line.compare(0, folder.Path().size(), folder.Path()) == 0
                            ? line.substr(folder.Path().size())
                            : line);
    return lines;
}

std::string Nested(int levels) {
    std::string text = "<Window>";
    for (int i = 0; i < levels; ++i)
        text += "<VBox>";
    for (int i = 0; i < levels; ++i)
        text += "</VBox>";
    return text + "</Window>";
}

}  // namespace

// A table of broken skins, each fault on a line of its own, and the lines the checker gives.
TEST(SkinCheck, EachFaultIsToldAtItsLine) {
    const TCheckCase cases[] = {
        {"a skin the toolkit builds without complaint",
         {{L"mainframe.xml",
           "<Window size=\"300,200\"><Font id=\"0\" name=\"Tahoma\"/><MultiLanguage id=\"5\" value=\"Hi\"/>\n"
           "<VerticalLayout bkcolor=\"#FF102030\" padding=\"1,2,3,4\">\n"
           "<Button name=\"ok\" text=\"%{5}\" font=\"0\" textcolor=\"#FFFFFFFF\" borderround=\"4,4\" "
           "visible=\"true\"\n"
           " normalimage=\"file='ok.png' corner='1,1,1,1'\" align=\"center\" valign=\"vcenter\"/>\n"
           "<ChildLayout source=\"page.xml\"/></VerticalLayout></Window>"},
          {L"page.xml", "<Window><Label name=\"inpage\" width=\"10\"/></Window>"}},
         CSkinCheck::CLEAN,
         {}},
        {"markup syntax",
         {{L"mainframe.xml", "<Window>\n<VerticalLayout>\n  <Label text=\"a\"></VerticalLayout></Window>"}},
         CSkinCheck::ERRORS,
         {L"mainframe.xml:3:21: error: Unmatched closing tag at \"VerticalLayout></Window>\""}},
        {"unknown tags and attributes, inherited ones known; window attributes ignore letter case",
         {{L"mainframe.xml",
           "<Window CAPTION=\"0,0,0,30\" sise=\"1,1\"><VerticalLayout>\n<Buton/>\n"
           "<Button textcolor=\"#FF000000\" bkcolor=\"#FF000000\"\n txt=\"a\"/></VerticalLayout></Window>"}},
         CSkinCheck::ERRORS,
         {L"mainframe.xml:1:28: warning: 'Window' has no attribute 'sise'",
          L"mainframe.xml:2:2: error: unknown tag 'Buton'",
          L"mainframe.xml:4:2: warning: 'Button' has no attribute 'txt'"}},
        {"values that do not parse",
         {{L"mainframe.xml",
           "<Window><VerticalLayout>\n<Label\n width=\"abc\"\n bkcolor=\"red\"\n visible=\"yes\"\n"
           " padding=\"1,2,x,4\"\n borderround=\"5,5,5\"\n align=\"middle\"/>\n<HBox childvalign=\"centre\"/>"
           "</VerticalLayout></Window>"}},
         CSkinCheck::ERRORS,
         {L"mainframe.xml:3:9: error: value 'abc' of 'width' is not a number",
          L"mainframe.xml:4:11: error: value 'red' of 'bkcolor' is not a colour (#AARRGGBB)",
          L"mainframe.xml:5:11: error: value 'yes' of 'visible' is not \"true\" or \"false\"",
          L"mainframe.xml:6:11: error: value '1,2,x,4' of 'padding' is not a rectangle "
          L"(left,top,right,bottom)",
          L"mainframe.xml:7:15: error: value '5,5,5' of 'borderround' is not a size (width,height)",
          L"mainframe.xml:8:9: error: value 'middle' of 'align' is not left, center or right",
          L"mainframe.xml:9:20: error: value 'centre' of 'childvalign' is not top, vcenter or bottom"}},
        {"names that do not resolve",
         {{L"mainframe.xml",
           "<Window><VerticalLayout>\n<Button normalimage=\"nope.png\"/>\n<Label font=\"7\"/>\n"
           "<Include source=\"gone.xml\"/>\n<ChildLayout source=\"lost.xml\"/>\n"
           "<Label text=\"Say %{9}\"/>\n<List itemimage=\"row.png\"/></VerticalLayout></Window>"}},
         CSkinCheck::ERRORS,
         {L"mainframe.xml:2:22: error: image 'nope.png' not found",
          L"mainframe.xml:3:14: error: font 7 not found: no 'Font' has that 'id'",
          L"mainframe.xml:4:2: error: cannot include 'gone.xml': Error opening file: {folder}gone.xml",
          L"mainframe.xml:6:14: error: language text 9 not found: no 'MultiLanguage' has that 'id'",
          L"mainframe.xml:7:18: error: image 'row.png' not found",
          L"mainframe.xml:5:2: error: cannot read the page 'lost.xml': Error opening file: "
          L"{folder}lost.xml"}},
        {"duplicate names in one window, its pages included",
         {{L"mainframe.xml",
           "<Window><VerticalLayout>\n<Label name=\"title\"/>\n<Button name=\"title\"/>\n"
           "<ChildLayout source=\"page.xml\"/></VerticalLayout></Window>"},
          {L"page.xml", "<Window>\n<Label name=\"title\"/></Window>"}},
         CSkinCheck::CLEAN,
         {L"mainframe.xml:3:15: warning: another control of this window is named 'title' "
          L"(mainframe.xml:2:2); only "
          L"the first is found by name",
          L"page.xml:2:14: warning: another control of this window is named 'title' (mainframe.xml:2:2); "
          L"only the "
          L"first is found by name"}},
        {"values past the limits",
         {{L"deep.xml", Nested(300)},
          {L"page.xml",
           "<Window>\n<Label bkimage=\"file='ok.png' corner='1,1,1,1' dest='0,0,16777217,5'\"/></Window>"}},
         CSkinCheck::ERRORS,
         {L"deep.xml:1:1546: error: elements nested deeper than 256 levels are left out",
          L"page.xml:2:17: error: a number of 'dest', 'source' or 'corner' is past 16777216: it is cut to "
          L"that"}},
        {"a folder without a main document: what no document names is checked, the rest through it",
         {{L"a.xml",
           "<Window><VerticalLayout><Include source=\"b.xml\" count=\"2\"/></VerticalLayout></Window>"},
          {L"b.xml", "<Window>\n<Labl/></Window>"}},
         CSkinCheck::ERRORS,
         {L"b.xml:2:2: error: unknown tag 'Labl'"}},
        {"a folder without a document",
         {},
         CSkinCheck::UNREADABLE,
         {L":0:0: error: the folder holds no skin document (.xml)"}},
        {"a main document that cannot be read",
         {{L"mainframe.xml", ""}},
         CSkinCheck::UNREADABLE,
         {L"mainframe.xml:0:0: error: File is empty: {folder}mainframe.xml"}},
    };
    for (const TCheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        CSkinCheck::TOutcome outcome = CSkinCheck::CLEAN;
        const std::vector<std::wstring> lines = Check(c.files, outcome);
        EXPECT_EQ(c.outcome, outcome);
        ASSERT_EQ(c.lines.size(), lines.size()) << (lines.empty() ? L"" : lines.front());
        for (size_t i = 0; i < lines.size(); ++i) {
            // A path in a line names the folder as the toolkit was given it.
            const std::wstring& expected = c.lines[i];
            const size_t at = expected.find(L"{folder}");
            if (at != std::wstring::npos) {
                EXPECT_EQ(expected.substr(0, at), lines[i].substr(0, at));
                EXPECT_EQ(expected.substr(at + 8),
                          lines[i].substr(lines[i].size() - (expected.size() - at - 8)));
                continue;
            }
            EXPECT_EQ(expected, lines[i]);
        }
    }
}

// An archive is checked through its mainframe.xml, and its lines name the archive.
TEST(SkinCheck, AnArchiveIsCheckedThroughItsMainDocument) {
    SkinKitTest::CTempFolder folder;
    const std::string broken = "<Window>\n<VerticalLayout><Buton/></VerticalLayout></Window>";
    folder.Write(L"skin.zip",
                 SkinKitTest::EncodeStoredZip({{"mainframe.xml", Bytes(broken.begin(), broken.end())}}));
    const std::string clean = "<Window><Label/></Window>";
    folder.Write(L"other.zip",
                 SkinKitTest::EncodeStoredZip({{"page.xml", Bytes(clean.begin(), clean.end())}}));
    CSkinCheck check;
    EXPECT_EQ(CSkinCheck::ERRORS, check.Run(folder.Path() + L"skin.zip"));
    EXPECT_EQ(
        std::vector<std::wstring>{folder.Path() + L"skin.zip/mainframe.xml:2:18: error: unknown tag 'Buton'"},
        check.Lines());
    EXPECT_EQ(CSkinCheck::UNREADABLE, check.Run(folder.Path() + L"other.zip"));
    EXPECT_EQ(CSkinCheck::UNREADABLE, check.Run(folder.Path() + L"absent.zip"));
    // A single document.
    folder.Write(L"one.xml", Bytes(broken.begin(), broken.end()));
    const std::wstring path = folder.Path() + L"one.xml";
    EXPECT_EQ(CSkinCheck::ERRORS, check.Run(path));
    EXPECT_EQ(std::vector<std::wstring>{path + L":2:18: error: unknown tag 'Buton'"}, check.Lines());
}
