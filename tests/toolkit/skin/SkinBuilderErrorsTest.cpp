/*
 * Builds small skins from a temporary folder and compares the builder's logged findings with
 * expected text lines of file, line, column, severity and message. The fixture writes the
 * documents, renews the manager, builds main.xml and turns the log into such lines. A table holds
 * the cases that need a manager; separate tests cover a missing document and a builder used on its
 * own. Whole lists are compared there, so the order of the findings and the absence of further
 * ones are checked too.
 */
#include <windows.h>

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "SkinHostWindow.h"
#include "TestFiles.h"
#include "toolkit/controls/base/ControlUI.h"
#include "toolkit/skin/SkinBuilder.h"
#include "toolkit/window/WindowManagerUI.h"

using SkinKit::CControlUI;
using SkinKit::CSkinBuilder;
using SkinKit::CSkinErrorLog;
using SkinKit::CWindowManagerUI;
using SkinKit::TSkinError;
using SkinKitTest::Bytes;

namespace {

// The first call asks for the size and the second fills the buffer. Because the length is passed
// explicitly, no closing zero ends up in the file.
Bytes Utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &bytes[0], size, nullptr,
                        nullptr);
    return Bytes(bytes.begin(), bytes.end());
}

// One finding a line, as editors read them: "file:line:column: error|warning: text".
std::vector<std::wstring> Lines(const CSkinErrorLog& log) {
    std::vector<std::wstring> lines;
    for (const TSkinError& error : log.Errors()) {
        lines.push_back(std::wstring(error.file.Data()) + L":" + std::to_wstring(error.line) + L":" +
                        std::to_wstring(error.column) + L": " +
                        (error.severity == TSkinError::Severity::Error ? L"error: " : L"warning: ") +
                        error.text.Data());
    }
    return lines;
}

// A skin folder of documents and one 2x2 image, "ok.png", that is set as the skin folder.
class SkinBuilderErrors : public testing::Test {
protected:
    void SetUp() override {
        // Four opaque pixels for the 2 by 2 image, the one picture that the skins can find.
        folder_.Write(L"ok.png", SkinKitTest::EncodePng(2, 2, std::vector<DWORD>(4, 0xFF336699)));
        CWindowManagerUI::SetSkinFolder(folder_.Path().c_str());
    }
    // The skin folder is a static setting and would otherwise still name this test's temporary
    // folder in later tests.
    void TearDown() override { CWindowManagerUI::SetSkinFolder(L""); }

    // Writes the files, builds "main.xml" into a fresh manager and gives its findings; "{skin}" in
    // an expected line stands for the skin folder.
    std::vector<std::wstring> Findings(const std::vector<std::pair<std::wstring, std::wstring>>& files) {
        for (const auto& file : files)
            folder_.Write(file.first, Utf8(file.second));
        // A fresh manager keeps findings, fonts and default lists of one case out of the next.
        host_.RenewManager();
        host_.Build(L"main.xml");
        return Lines(host_.Manager().SkinErrors());
    }
    // Replaces the first "{skin}", which is 6 characters long. The expected texts go straight on
    // with the file name, so the path has to end with its separator.
    std::wstring Expand(std::wstring line) const {
        const size_t at = line.find(L"{skin}");
        if (at != std::wstring::npos)
            line.replace(at, 6, folder_.Path());
        return line;
    }

    SkinKitTest::CTempFolder folder_;
    SkinKitTest::CSkinHostWindow host_;
};

}  // namespace

// The mistakes a skin author makes most, each found at its element or attribute. A document is
// built once, however often it is included, and a default list is checked once, however many
// controls use it.
TEST_F(SkinBuilderErrors, EachFindingNamesItsFileLineAndColumn) {
    // One skin and the findings it must give, in the order in which they are logged.
    struct TCase {
        // The first entry is main.xml, the document that gets built; its text also labels a
        // failure. Further entries are the files it includes.
        std::vector<std::pair<std::wstring, std::wstring>> files;
        // Lines and columns count from 1. An element is placed at its name, behind the bracket: "
        // <Buton" gives column 4. An unknown attribute is placed at its name and a missing image
        // at the start of the attribute's value: in <Button normalimage="nope.png" the value
        // begins at column 22. Faults in a default list are placed at the first control that uses
        // it, not at the Default element. 0:0 means that there is no place to name.
        std::vector<std::wstring> expected;
    } const cases[] = {
        // What the toolkit builds without complaint gives no finding.
        {{{L"main.xml",
           L"<Window><Image name=\"ok.png\"/><Font id=\"0\" name=\"Tahoma\"/>"
           L"<Default name=\"Button\" value=\"width=&quot;80&quot;\"/>\n"
           L"<VerticalLayout bkimage=\"ok.png\"><Button text=\"a\" normalimage=\"file='ok.png' "
           L"corner='1,1,1,1'\"/>\n<Include source=\"part.xml\" count=\"2\"/></VerticalLayout></Window>"},
          {L"part.xml", L"<Window><Label text=\"b\"/></Window>"}},
         {}},
        {{{L"main.xml", L"<Window>\n<VerticalLayout>\n  <Buton text=\"a\"/>\n</VerticalLayout></Window>"}},
         {L"main.xml:3:4: error: unknown tag 'Buton'"}},
        {{{L"main.xml",
           L"<Window><VerticalLayout>\n<Button txt=\"a\" text=\"b\"/></VerticalLayout></Window>"}},
         {L"main.xml:2:9: warning: 'Button' has no attribute 'txt'"}},
        {{{L"main.xml",
           L"<Window><VerticalLayout>\n<Button normalimage=\"nope.png\"\n"
           L" bkimage=\"file='gone.png' corner='1,1,1,1'\"/></VerticalLayout></Window>"}},
         {L"main.xml:2:22: error: image 'nope.png' not found",
          L"main.xml:3:11: error: image 'gone.png' not found"}},
        {{{L"main.xml",
           L"<Window>\n<Font name=\"Tahoma\"/><Image/><Image name=\"gone.png\"/>\n<Default value=\"\"/>"
           L"<MultiLanguage id=\"3\"/><Label/></Window>"}},
         {L"main.xml:2:2: warning: 'Font' needs an 'id' of 0 or more and a 'name'; it is skipped",
          L"main.xml:2:23: warning: 'Image' without a 'name' is skipped",
          L"main.xml:2:31: error: image 'gone.png' not found",
          L"main.xml:3:2: warning: 'Default' without a 'name' is skipped",
          L"main.xml:3:21: warning: 'MultiLanguage' needs an 'id' of 0 or more and a 'value'; it is "
          L"skipped"}},
        {{{L"main.xml",
           L"<Window><Default name=\"Button\" value=\"txt=&quot;1&quot; bkimage=&quot;x.png&quot;\"/>"
           L"<VerticalLayout>\n<Button/><Button/></VerticalLayout></Window>"}},
         {L"main.xml:2:2: warning: in the default list of 'Button': 'Button' has no attribute 'txt'",
          L"main.xml:2:2: error: in the default list of 'Button': image 'x.png' not found"}},
        {{{L"main.xml",
           L"<Window><VerticalLayout>\n<Include source=\"part.xml\" count=\"3\"/>"
           L"<Include count=\"2\"/></VerticalLayout></Window>"},
          {L"part.xml", L"<Window>\n\n<Buton/></Window>"}},
         {L"part.xml:3:2: error: unknown tag 'Buton'",
          L"main.xml:2:40: warning: 'Include' without a 'source' adds nothing"}},
        {{{L"main.xml",
           L"<Window><VerticalLayout>\n <Include source=\"absent.xml\"/></VerticalLayout></Window>"}},
         {L"main.xml:2:3: error: cannot include 'absent.xml': Error opening file: {skin}absent.xml"}},
        {{{L"main.xml", L"<Window><VerticalLayout><Include source=\"part.xml\"/></VerticalLayout></Window>"},
          {L"part.xml", L"<Window>\n<Label a-b=\"1\"/></Window>"}},
         {L"part.xml:2:9: error: Error while parsing attributes at \"-b=\"1\"/></Window>\""}},
        {{{L"main.xml",
           L"<Window><VerticalLayout><Label>\n<Button/></Label>\n<TreeNode/></VerticalLayout></Window>"}},
         {L"main.xml:2:2: error: 'Label' cannot hold controls: 'Button' and the elements after it are left "
          L"out",
          L"main.xml:3:2: error: a 'TreeNode' must stand in a 'TreeView' or in another 'TreeNode'"}},
        {{{L"main.xml", L"<Window>\n<Label/>\n<Button/></Window>"}},
         {L"main.xml:3:2: warning: only the first control under the root is used: 'Button' is left out"}},
        // A build that gives nothing always says why.
        {{{L"main.xml", L"<Window>\n  <Button text='x'/>\n</Window>"}},
         {L"main.xml:2:16: error: Expected attribute value at \"x'/>\""}},
        {{{L"main.xml", L"<Window>\n<Font id=\"1\" name=\"Tahoma\"/></Window>"}},
         {L"main.xml:1:2: error: no control could be made from the document"}},
        {{{L"main.xml", L"<!-- nothing -->"}}, {L"main.xml:0:0: error: the document holds no element"}},
    };
    for (const TCase& c : cases) {
        const std::wstring document = c.files.front().second;
        // Adds the text of main.xml to the failure message, since the cases have no names.
        SCOPED_TRACE(document.c_str());
        std::vector<std::wstring> expected;
        // The folder's path is known only at run time, so it is put in here and not in the table.
        for (const std::wstring& line : c.expected)
            expected.push_back(Expand(line));
        EXPECT_EQ(expected, Findings(c.files));
    }
}

TEST_F(SkinBuilderErrors, AMissingDocumentNamesThePathItTried) {
    host_.RenewManager();
    // Nothing is built, yet the manager's log still tells why. The finding gives the file as it
    // was asked for, while the message holds the full path that was tried.
    EXPECT_EQ(nullptr, host_.Build(L"pages\\absent.xml"));
    const std::vector<std::wstring> expected = {
        Expand(L"pages\\absent.xml:0:0: error: Error opening file: {skin}pages\\absent.xml")};
    EXPECT_EQ(expected, Lines(host_.Manager().SkinErrors()));
}

// Without a manager nothing resolves images, but the tree's own faults are still told.
TEST_F(SkinBuilderErrors, ABuildWithoutAManagerKeepsItsFindings) {
    CSkinBuilder builder;
    // The unknown tag is left out and the rest is still built, so a tree comes back. The image
    // nope.png gives no finding here, because without a manager it is not looked up.
    CControlUI* const top = builder.Build(
        L"<Window><VerticalLayout>\n<Buton/><Label txt=\"a\" "
        L"bkimage=\"nope.png\"/></VerticalLayout></Window>");
    ASSERT_NE(nullptr, top);
    // The caller owns the tree that Build returns, and here no manager takes it over.
    top->DeleteSelf();
    const std::vector<std::wstring> expected = {L":2:2: error: unknown tag 'Buton'",
                                                L":2:16: warning: 'Label' has no attribute 'txt'"};
    EXPECT_EQ(expected, Lines(builder.Errors()));
    // The syntax error of a document given as text is at its place in that text.
    EXPECT_EQ(nullptr, builder.Build(L"<Window>\n<A></B></Window>"));
    // Only the last finding is read, so the check does not depend on whether those of the first
    // build are still in the log.
    EXPECT_EQ(L":2:6: error: Unmatched closing tag at \"B></Window>\"", Lines(builder.Errors()).back());
}
