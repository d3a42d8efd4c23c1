#include <gtest/gtest.h>
#include <iterator>
#include <string>

#include "tests/toolkit/skin/SkinMarkupTestUtil.h"
#include "toolkit/skin/SkinMarkup.h"

using SkinKit::CSkinMarkup;
using SkinMarkupTest::DumpDocument;

namespace {

struct ParseCase {
    const wchar_t* text;
    const wchar_t* tree;  // the tree of a successful parse, or null when the parse fails
    const wchar_t* error = nullptr;
    const wchar_t* context = nullptr;
};

void ExpectParse(const ParseCase& c) {
    CSkinMarkup markup;
    const bool ok = markup.ParseText(c.text);
    if (c.tree) {
        ASSERT_TRUE(ok) << markup.ErrorText() << " at '" << markup.ErrorContext() << "'";
        EXPECT_TRUE(markup.IsLoaded());
        EXPECT_EQ(std::wstring(c.tree), DumpDocument(markup));
        EXPECT_STREQ(L"", markup.ErrorText());
        return;
    }
    ASSERT_FALSE(ok);
    EXPECT_FALSE(markup.IsLoaded());
    EXPECT_FALSE(markup.RootNode().Exists());
    EXPECT_STREQ(c.error, markup.ErrorText());
    EXPECT_STREQ(c.context, markup.ErrorContext());
}

void ExpectParses(const ParseCase* cases, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(testing::Message() << "text: " << cases[i].text);
        ExpectParse(cases[i]);
    }
}

}  // namespace

TEST(SkinMarkupSyntax, DocumentsWithoutElementsParseWithoutRoot) {
    const ParseCase cases[] = {
        {L"", L""},
        {L" \r\n\t ", L""},
        {L"<!-- only a comment -->", L""},
        {L"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<!-- c -->", L""},
        // An unterminated declaration runs to the end of the text, taking the element with it.
        {L"<!DOCTYPE skin <Window/>", L""},
    };
    ExpectParses(cases, std::size(cases));
}

TEST(SkinMarkupSyntax, ElementsAndTheirSpellings) {
    const ParseCase cases[] = {
        {L"<Window><Font/></Window>", L"Window[Font]"},
        {L"<Window><Font /></Window>", L"Window[Font]"},
        {L"<Window><Font></Font></Window>", L"Window[Font]"},
        {L"< Window >< Font\t/></ Window >", L"Window[Font]"},
        {L"<a></ a >", L"a"},
        {L"<a><b/><c><d/></c><e/></a>", L"a[b c[d] e]"},
        {L"<a/><b x=\"1\"/><c/>", L"a b{x=1} c"},
        {L"<a><!-- x --><b/><?pi data?><!x-><c/></a>", L"a[b c]"},
        {L"<a>text<b/></a>", L"a[b]"},
        {L"<a>x &amp; y<b v=\"&amp;\"/></a>", L"a[b{v=&}]"},
        {L"<Fen\u00eatre \u540d\u524d=\"\u5024\"/>", L"Fen\u00eatre{\u540d\u524d=\u5024}"},
        {L"<ns:My_Tag2/>", L"ns:My_Tag2"},
        {L"<></>", L""},
    };
    ExpectParses(cases, std::size(cases));
}

TEST(SkinMarkupSyntax, AttributesAndValues) {
    const ParseCase cases[] = {
        {L"<a v=\"&lt;b&gt; &amp;&zz; &#65;\"/>", L"a{v=<b> &&zz; &#65;}"},
        {L"<a v=\"&quot;&apos;&LT;&amp\"/>", L"a{v=\"'&LT;&amp}"},
        {L"<a v=\"x\r\n\ty\"/>", L"a{v=x\r\n\ty}"},
        {L"<a v=\"<b>\"/>", L"a{v=<b>}"},
        {L"<a x=\"1\"y=\"2\"/>", L"a{x=1 y=2}"},
        {L"<a v = \"1\"\tw=\r\n\"2\" />", L"a{v=1 w=2}"},
        {L"<a v=\"1\" v=\"2\"></a>", L"a{v=1 v=2}"},
        {L"<a v=\"\"/>", L"a{v=}"},
        // A shortened value must not hide the attributes after it.
        {L"<a v=\"&amp;&amp;&lt;\" w=\"z\" x=\"&gt;\"/>", L"a{v=&&< w=z x=>}"},
    };
    ExpectParses(cases, std::size(cases));
}

TEST(SkinMarkupSyntax, RejectedMarkup) {
    const ParseCase cases[] = {
        {L"text", nullptr, L"Expected start tag", L"text"},
        {L"<a/>text", nullptr, L"Expected start tag", L"text"},
        {L"<a>text<b/>more</a>", nullptr, L"Expected start tag", L"more</a>"},
        {L"<Window", nullptr, L"Error parsing element name", L""},
        {L"<a b=\"1\"/ >", nullptr, L"Expected start-tag closing", L"/ >"},
        {L"<a b=\"1\"?>", nullptr, L"Error while parsing attributes", L"?>"},
        {L"<a/ >", nullptr, L"Expected start-tag closing", L"/ >"},
        {L"<a b=\"1\"", nullptr, L"Expected start-tag closing", L""},
        {L"<a b='1'/>", nullptr, L"Expected attribute value", L"1'/>"},
        {L"<a b=", nullptr, L"Expected attribute value", L""},
        {L"<a data-x=\"1\"/>", nullptr, L"Error while parsing attributes", L"-x=\"1\"/>"},
        {L"<a b=\"1\" c>", nullptr, L"Error while parsing attributes", L">"},
        {L"<a.b/>", nullptr, L"Error while parsing attributes", L"/>"},
        {L"<a b=\"1/>", nullptr, L"Error while parsing attribute string", L""},
        {L"<a></A>", nullptr, L"Unmatched closing tag", L"A>"},
        {L"<a></ab>", nullptr, L"Unmatched closing tag", L">"},
        {L"<a></a", nullptr, L"Unmatched closing tag", L""},
        {L"<a><b></a></b>", nullptr, L"Unmatched closing tag", L"a></b>"},
    };
    ExpectParses(cases, std::size(cases));
}

// The text may stop short of its end tags at the top level and among the root's children only.
TEST(SkinMarkupSyntax, EndOfTextRules) {
    const ParseCase cases[] = {
        {L"<Window size=\"1,2\">", L"Window{size=1,2}"},
        {L"<Window><Font>", L"Window[Font]"},
        {L"<Window><Font>some text", L"Window[Font]"},
        {L"<Window><Font/>", L"Window[Font]"},
        {L"<Window><Font/><!-- open", L"Window[Font]"},
        {L"<a/><b>", L"a b"},
        {L"<Window><A><B>", nullptr, L"Expected end-tag start", L""},
        {L"<Window><A><B/>", nullptr, L"Expected start tag", L""},
        {L"<a><b><c></c>", nullptr, L"Expected start tag", L""},
        // Only the root counts: the children of a second top-level element get no such leave.
        {L"<a/><b><c>", nullptr, L"Expected end-tag start", L""},
        {L"<a/><b><c/>", nullptr, L"Expected start tag", L""},
    };
    ExpectParses(cases, std::size(cases));
}

TEST(SkinMarkupSyntax, TopLevelEndTagEndsTheDocument) {
    const ParseCase cases[] = {
        {L"<a/></x><b/>", L"a"},
        {L"</x>this is never read <", L""},
        {L"<a></a></a>garbage", L"a"},
    };
    ExpectParses(cases, std::size(cases));
}

TEST(SkinMarkupSyntax, ErrorTextsAreLimitedAndClearedByTheNextParse) {
    CSkinMarkup markup;
    const std::wstring tail(200, L'x');
    ASSERT_FALSE(markup.ParseText((L"<a/>" + tail).c_str()));
    EXPECT_EQ(std::wstring(49, L'x'), markup.ErrorContext());
    ASSERT_TRUE(markup.ParseText(L"<a/>"));
    EXPECT_STREQ(L"", markup.ErrorText());
    EXPECT_STREQ(L"", markup.ErrorContext());
}

TEST(SkinMarkupSyntax, LargeTablesKeepDocumentOrder) {
    // 3000 elements take the table past 500, 1250 and 2375 records.
    std::wstring text = L"<Window>";
    for (int i = 0; i < 3000; ++i)
        text += L"<C i=\"" + std::to_wstring(i) + L"\"/>";
    text += L"</Window>";
    CSkinMarkup markup;
    ASSERT_TRUE(markup.ParseText(text.c_str()));
    int expected = 0;
    for (SkinKit::CSkinMarkupNode child = markup.RootNode().FirstChild(); child.Exists();
         child = child.NextSibling(), ++expected) {
        ASSERT_EQ(std::to_wstring(expected), child.AttributeValueAt(0));
    }
    EXPECT_EQ(3000, expected);
}
