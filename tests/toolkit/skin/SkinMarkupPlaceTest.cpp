#include <gtest/gtest.h>
#include <string>

#include "toolkit/skin/SkinMarkup.h"

using SkinKit::CSkinMarkup;
using SkinKit::CSkinMarkupNode;
using SkinKit::TSkinPlace;

namespace {

std::wstring Where(TSkinPlace place) {
    return std::to_wstring(place.line) + L":" + std::to_wstring(place.column);
}

// Every element and attribute of the tree in document order, as "Tag@l:c a@l:c=l:c ...".
std::wstring Places(CSkinMarkupNode node) {
    std::wstring out;
    for (; node.Exists(); node = node.NextSibling()) {
        out += std::wstring(out.empty() ? L"" : L" ") + node.TagName() + L"@" + Where(node.Place());
        for (int i = 0; i < node.AttributeCount(); ++i)
            out += std::wstring(L" ") + node.AttributeNameAt(i) + L"@" + Where(node.AttributePlaceAt(i)) +
                   L"=" + Where(node.AttributeValuePlaceAt(i));
        if (node.HasChildElements())
            out += L" [" + Places(node.FirstChild()) + L"]";
    }
    return out;
}

}  // namespace

// Places are of the text as written, although parsing rewrites it: line breaks inside values and
// between names become terminators, and entities shorten values in place.
TEST(SkinMarkupPlace, ElementsAndAttributesKeepTheirLineAndColumn) {
    struct TCase {
        const wchar_t* document;
        const wchar_t* places;
    } const cases[] = {
        {L"<Window>\n  <Button text=\"a\"\n          name=\"b\"/>\n</Window>",
         L"Window@1:2 [Button@2:4 text@2:11=2:17 name@3:11=3:17]"},
        // The line break that ends a name is overwritten by its terminator.
        {L"<Window\nsize=\"1,2\"><Label\n/></Window>", L"Window@1:2 size@2:1=2:7 [Label@2:13]"},
        // Values with line breaks and entities, whose decoded text is shorter than the written one.
        {L"<A v=\"x&amp;\n\n&lt;y\"><B w=\"&quot;\r\n\"/>\r\n<C/></A>",
         L"A@1:2 v@1:4=1:7 [B@3:9 w@3:11=3:14 C@5:2]"},
        // A tab is one column; CR alone does not end a line.
        {L"\t<A>\r<B\tc=\"d\"/></A>", L"A@1:3 [B@1:7 c@1:9=1:12]"},
        // Comments, declarations and text count like any other characters.
        {L"<?xml version=\"1.0\"?>\n<!-- a\nb -->\n<A>text\nmore<B/></A>", L"A@4:2 [B@5:6]"},
    };
    for (const TCase& c : cases) {
        CSkinMarkup markup(c.document);
        ASSERT_TRUE(markup.IsLoaded()) << c.document << ": " << markup.ErrorText();
        EXPECT_EQ(c.places, Places(markup.RootNode())) << c.document;
    }
    const CSkinMarkupNode none;
    EXPECT_EQ(L"0:0", Where(none.Place()));
    CSkinMarkup markup(L"<A b=\"c\"/>");
    EXPECT_EQ(L"0:0", Where(markup.RootNode().AttributePlaceAt(1)));
}

// A syntax error names the character at fault, on the line where it stands.
TEST(SkinMarkupPlace, SyntaxErrorsPointAtTheirCharacter) {
    struct TCase {
        const wchar_t* document;
        const wchar_t* error;
        const wchar_t* place;
    } const cases[] = {
        {L"<Window>\n  <Button text='x'/>\n</Window>", L"Expected attribute value", L"2:16"},
        {L"<Window>\n<Label a-b=\"1\"/></Window>", L"Error while parsing attributes", L"2:9"},
        {L"<Window>\n\n   <a></A>", L"Unmatched closing tag", L"3:9"},
        {L"<Window>\n<a></a x>", L"Unmatched closing tag", L"2:8"},
        {L"<Window>\n<A>\n<B>", L"Expected end-tag start", L"3:4"},
        {L"<Window>\n<Label>\ntext<B/>more</Label>", L"Expected start tag", L"3:9"},
        {L"<Window>\r\n<A b=\"1\" /x>", L"Expected start-tag closing", L"2:10"},
        {L"<Window>\n<A b=\"1", L"Error while parsing attribute string", L"2:8"},
    };
    for (const TCase& c : cases) {
        CSkinMarkup markup(c.document);
        ASSERT_FALSE(markup.IsLoaded()) << c.document;
        EXPECT_STREQ(c.error, markup.ErrorText()) << c.document;
        EXPECT_EQ(c.place, Where(markup.ErrorPlace())) << c.document;
        const std::wstring summary = markup.ErrorSummary().Data();
        EXPECT_EQ(0u, summary.find(c.error)) << summary;
        EXPECT_EQ(std::wstring::npos, summary.find_first_of(L"\r\n"))
            << "the summary is one line: " << summary;
    }
    // The next parse forgets the place.
    CSkinMarkup markup(L"<A>\n<B>\n<C>");
    ASSERT_NE(0, markup.ErrorPlace().line);
    ASSERT_TRUE(markup.ParseText(L"<A/>"));
    EXPECT_EQ(L"0:0", Where(markup.ErrorPlace()));
    EXPECT_TRUE(markup.ErrorSummary().IsEmpty());
}
