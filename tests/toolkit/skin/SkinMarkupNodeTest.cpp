#include <gtest/gtest.h>
#include <iterator>
#include <string>

#include "tests/toolkit/skin/SkinMarkupTestUtil.h"
#include "toolkit/skin/SkinMarkup.h"

using SkinKit::CSkinMarkup;
using SkinKit::CSkinMarkupNode;

TEST(SkinMarkupNode, NodeThatRefersToNothing) {
    const CSkinMarkupNode none;
    EXPECT_FALSE(none.Exists());
    EXPECT_EQ(nullptr, none.TagName());
    EXPECT_FALSE(none.FirstChild().Exists());
    EXPECT_FALSE(none.NextSibling().Exists());
    EXPECT_FALSE(none.HasChildElements());
    EXPECT_FALSE(none.HasAnyAttributes());
    EXPECT_EQ(0, none.AttributeCount());
    EXPECT_EQ(nullptr, none.AttributeNameAt(0));
    EXPECT_EQ(nullptr, none.AttributeValueAt(0));
    wchar_t buffer[8] = L"keep";
    EXPECT_FALSE(none.FindAttribute(L"a", buffer, 7));
    EXPECT_STREQ(L"keep", buffer);
}

TEST(SkinMarkupNode, TreeLinks) {
    CSkinMarkup markup(L"<Window><Font/><Image><Pixel/></Image></Window><Second/>");
    ASSERT_TRUE(markup.IsLoaded());
    const CSkinMarkupNode root = markup.RootNode();
    EXPECT_STREQ(L"Window", root.TagName());
    EXPECT_TRUE(root.HasChildElements());
    const CSkinMarkupNode font = root.FirstChild();
    EXPECT_STREQ(L"Font", font.TagName());
    EXPECT_FALSE(font.HasChildElements());
    EXPECT_FALSE(font.FirstChild().Exists());
    const CSkinMarkupNode image = font.NextSibling();
    EXPECT_STREQ(L"Image", image.TagName());
    EXPECT_STREQ(L"Pixel", image.FirstChild().TagName());
    EXPECT_FALSE(image.NextSibling().Exists());
    // Further top-level elements follow the root as its siblings.
    EXPECT_STREQ(L"Second", root.NextSibling().TagName());
}

TEST(SkinMarkupNode, AttributesByIndex) {
    CSkinMarkup markup(L"<Button name=\"ok\" text=\"&lt;OK&gt;\"/>");
    const CSkinMarkupNode button = markup.RootNode();
    ASSERT_EQ(2, button.AttributeCount());
    EXPECT_TRUE(button.HasAnyAttributes());
    EXPECT_STREQ(L"name", button.AttributeNameAt(0));
    EXPECT_STREQ(L"ok", button.AttributeValueAt(0));
    EXPECT_STREQ(L"text", button.AttributeNameAt(1));
    EXPECT_STREQ(L"<OK>", button.AttributeValueAt(1));
    for (const int outside : {-1, 2, 64, 1000}) {
        EXPECT_STREQ(L"", button.AttributeNameAt(outside)) << outside;
        EXPECT_STREQ(L"", button.AttributeValueAt(outside)) << outside;
    }
    CSkinMarkup bare(L"<Font/>");
    EXPECT_FALSE(bare.RootNode().HasAnyAttributes());
    EXPECT_EQ(0, bare.RootNode().AttributeCount());
}

TEST(SkinMarkupNode, FindAttributeIsExactAndTruncates) {
    CSkinMarkup markup(L"<Label Text=\"upper\" text=\"abcdef\" text=\"second\"/>");
    const CSkinMarkupNode label = markup.RootNode();
    struct Case {
        const wchar_t* name;
        int capacity;
        bool found;
        const wchar_t* value;
    } const cases[] = {
        {L"text", 100, true, L"abcdef"},    {L"text", 6, true, L"abcdef"},
        {L"text", 3, true, L"abc"},         {L"text", 0, true, L""},
        {L"Text", 100, true, L"upper"},     {L"TEXT", 100, false, L"unchanged"},
        {L"tex", 100, false, L"unchanged"},
    };
    for (const Case& c : cases) {
        wchar_t buffer[101] = L"unchanged";
        EXPECT_EQ(c.found, label.FindAttribute(c.name, buffer, c.capacity)) << c.name << " " << c.capacity;
        EXPECT_STREQ(c.value, buffer) << c.name << " " << c.capacity;
    }
}

TEST(SkinMarkupNode, OnlyTheFirst64AttributesAreVisible) {
    std::wstring text = L"<Many";
    for (int i = 0; i < 70; ++i)
        text += L" a" + std::to_wstring(i) + L"=\"v" + std::to_wstring(i) + L"\"";
    text += L"><Child/></Many>";
    CSkinMarkup markup(text.c_str());
    ASSERT_TRUE(markup.IsLoaded()) << markup.ErrorText();
    const CSkinMarkupNode many = markup.RootNode();
    EXPECT_EQ(64, many.AttributeCount());
    EXPECT_STREQ(L"a63", many.AttributeNameAt(63));
    EXPECT_STREQ(L"v63", many.AttributeValueAt(63));
    EXPECT_STREQ(L"", many.AttributeNameAt(64));
    wchar_t buffer[16];
    EXPECT_TRUE(many.FindAttribute(L"a63", buffer, 15));
    EXPECT_FALSE(many.FindAttribute(L"a64", buffer, 15));
    EXPECT_FALSE(many.FindAttribute(L"a69", buffer, 15));
    EXPECT_STREQ(L"Child", many.FirstChild().TagName());
}

TEST(SkinMarkupNode, EachCopyMapsItsOwnAttributes) {
    CSkinMarkup markup(L"<a x=\"1\"/>");
    const CSkinMarkupNode first = markup.RootNode();
    ASSERT_EQ(1, first.AttributeCount());
    const CSkinMarkupNode copy = first;
    EXPECT_STREQ(L"1", copy.AttributeValueAt(0));
    EXPECT_STREQ(L"1", markup.RootNode().AttributeValueAt(0));
}

TEST(SkinMarkupDocument, ResetAndFailedParsesLeaveItEmpty) {
    CSkinMarkup markup(L"<Window/>");
    ASSERT_TRUE(markup.IsLoaded());
    markup.Reset();
    EXPECT_FALSE(markup.IsLoaded());
    EXPECT_FALSE(markup.RootNode().Exists());

    ASSERT_TRUE(markup.ParseText(L"<Window/>"));
    EXPECT_FALSE(markup.ParseText(L"<Window><Broken"));
    EXPECT_FALSE(markup.IsLoaded());
    EXPECT_FALSE(markup.RootNode().Exists());
    EXPECT_STREQ(L"Error parsing element name", markup.ErrorText());

    // Reparsing the same object starts from a new table.
    ASSERT_TRUE(markup.ParseText(L"<Other><Child/></Other>"));
    EXPECT_EQ(L"Other[Child]", SkinMarkupTest::DumpDocument(markup));
}

TEST(SkinMarkupDocument, EmptyDocumentIsLoadedWithoutRoot) {
    CSkinMarkup markup;
    EXPECT_FALSE(markup.IsLoaded());
    ASSERT_TRUE(markup.ParseText(L"  <!-- nothing -->  "));
    EXPECT_TRUE(markup.IsLoaded());
    EXPECT_FALSE(markup.RootNode().Exists());
}

// A new parse reuses the memory of the last document when it fits; the trees must not mix.
TEST(SkinMarkupDocument, ReparsingLargerAndSmallerDocuments) {
    const std::wstring large = L"<Big>" + std::wstring(5000, L' ') + L"<C v=\"1\"/></Big>";
    struct Case {
        std::wstring text;
        const wchar_t* tree;
    } const cases[] = {
        {L"<a x=\"1\"><b/></a>", L"a{x=1}[b]"}, {large, L"Big[C{v=1}]"}, {L"<c/>", L"c"}, {L"<c", nullptr},
        {L"<d y=\"&amp;\"/>", L"d{y=&}"},       {large, L"Big[C{v=1}]"},
    };
    CSkinMarkup markup;
    for (const Case& c : cases) {
        const bool ok = markup.ParseText(c.text.c_str());
        EXPECT_EQ(c.tree != nullptr, ok) << c.text.size();
        EXPECT_EQ(c.tree ? c.tree : L"", SkinMarkupTest::DumpDocument(markup));
    }
}

TEST(SkinMarkupDocument, ParsingAStringOfItself) {
    CSkinMarkup markup(L"<Holder doc=\"&lt;Inner x=&quot;1&quot;/&gt;\"/>");
    ASSERT_TRUE(markup.IsLoaded());
    ASSERT_TRUE(markup.ParseText(markup.RootNode().AttributeValueAt(0))) << markup.ErrorText();
    EXPECT_EQ(L"Inner{x=1}", SkinMarkupTest::DumpDocument(markup));
}
