#include <windows.h>

#include <gtest/gtest.h>
#include <iterator>
#include <string>

#include "tests/toolkit/skin/SkinMarkupTestUtil.h"
#include "toolkit/skin/SkinMarkup.h"

using SkinKit::CSkinMarkup;
using SkinMarkupTest::DumpDocument;

namespace {

const wchar_t kDocument[] =
    L"<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n"
    L"<Window caption=\"\u5347\u7ea7 \u00e9t\u00e9\"><Label text=\"\U0001F600\"/></Window>";
const wchar_t kTree[] = L"Window{caption=\u5347\u7ea7 \u00e9t\u00e9}[Label{text=\U0001F600}]";

std::string Utf8(const std::wstring& text) {
    std::string out(static_cast<size_t>(text.size() * 4), '\0');
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0],
                                      static_cast<int>(out.size()), nullptr, nullptr);
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string Utf16(const std::wstring& text, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const wchar_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

std::wstring ParsedTree(const std::string& bytes, SkinKit::MarkupEncoding encoding) {
    CSkinMarkup markup;
    if (!markup.ParseBytes(bytes.data(), bytes.size(), encoding))
        return std::wstring(L"failed: ") + markup.ErrorText() + L" at " + markup.ErrorContext();
    return DumpDocument(markup);
}

}  // namespace

// The declaration names gb2312, but the caller's selector decides.
TEST(SkinMarkupEncoding, EveryEncodingGivesTheSameDocument) {
    const std::string utf8 = Utf8(kDocument);
    EXPECT_EQ(kTree, ParsedTree(utf8, SkinKit::MARKUP_ENC_UTF8));
    EXPECT_EQ(kTree, ParsedTree("\xEF\xBB\xBF" + utf8, SkinKit::MARKUP_ENC_UTF8));
    EXPECT_EQ(kTree, ParsedTree(Utf16(kDocument, false), SkinKit::MARKUP_ENC_UTF16));
    EXPECT_EQ(kTree, ParsedTree(Utf16(kDocument, true), SkinKit::MARKUP_ENC_UTF16));
    EXPECT_EQ(kTree, ParsedTree(Utf16(kDocument, false) + "<", SkinKit::MARKUP_ENC_UTF16));
}

TEST(SkinMarkupEncoding, AnsiUsesTheSystemCodePage) {
    const std::string bytes = "<Window caption=\"caf\xE9\"/>";
    wchar_t expected[64] = {};
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), expected, 63);
    CSkinMarkup fromAnsi;
    ASSERT_TRUE(fromAnsi.ParseBytes(bytes.data(), bytes.size(), SkinKit::MARKUP_ENC_ANSI));
    CSkinMarkup fromText(expected);
    EXPECT_EQ(DumpDocument(fromText), DumpDocument(fromAnsi));
    // No byte-order mark is looked for: EF BB BF are three characters of the code page.
    EXPECT_EQ(
        0u,
        ParsedTree("\xEF\xBB\xBF<Window/>", SkinKit::MARKUP_ENC_ANSI).find(L"failed: Expected start tag"));
}

TEST(SkinMarkupEncoding, ShortAndUnmarkedInput) {
    struct Case {
        std::string bytes;
        SkinKit::MarkupEncoding encoding;
        const wchar_t* result;
    } const cases[] = {
        {"", SkinKit::MARKUP_ENC_UTF8, L""},
        {"\xEF\xBB\xBF", SkinKit::MARKUP_ENC_UTF8, L""},
        {"", SkinKit::MARKUP_ENC_ANSI, L""},
        {"\xFF\xFE", SkinKit::MARKUP_ENC_UTF16, L""},
        {"", SkinKit::MARKUP_ENC_UTF16, L"failed: Expected byte-order mark at "},
        {"\xFF", SkinKit::MARKUP_ENC_UTF16, L"failed: Expected byte-order mark at "},
        {std::string("<\0a\0/\0>\0", 8), SkinKit::MARKUP_ENC_UTF16, L"failed: Expected byte-order mark at "},
        // A zero byte ends the text as the terminator would.
        {std::string("<a/>\0<b", 7), SkinKit::MARKUP_ENC_UTF8, L"a"},
        {"<a/>", static_cast<SkinKit::MarkupEncoding>(7), L"failed: Unknown encoding at "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, ParsedTree(c.bytes, c.encoding))
            << c.bytes.size() << " bytes, encoding " << c.encoding;
}
