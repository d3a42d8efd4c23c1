/*
 * Checks a wide string class that keeps up to 62 characters inside the object and longer text in a
 * heap block, together with a printf-like formatter that writes into it. The first tests watch the
 * change between the two stores through IsInline and the data pointer. The later ones cover null
 * texts, text taken from the string itself, and searching, replacing and comparing, mostly at the
 * limits of the allowed positions.
 */
#include <gtest/gtest.h>
#include <string>

#include "toolkit/ground/UIString.h"

using SkinKit::CUIString;

namespace {

std::wstring Repeat(wchar_t ch, int n) {
    return std::wstring(static_cast<size_t>(n), ch);
}

}  // namespace

TEST(UIString, InlineUpTo62CharactersHeapFrom63) {
    struct Case {
        int length;
        bool inlineExpected;
    } const cases[] = {{0, true}, {1, true}, {62, true}, {63, false}, {200, false}};
    for (const Case& c : cases) {
        const std::wstring text = Repeat(L'x', c.length);
        const CUIString s(text.c_str());
        EXPECT_EQ(s.IsInline(), c.inlineExpected) << c.length;
        EXPECT_EQ(s.Length(), c.length);
        EXPECT_EQ(text, s.Data());
    }
}

TEST(UIString, AssigningShortTextFreesBlockAndReturnsInline) {
    CUIString s(Repeat(L'a', 63).c_str());
    ASSERT_FALSE(s.IsInline());
    s = L"0123456789";
    EXPECT_TRUE(s.IsInline());
    EXPECT_EQ(s, L"0123456789");
}

TEST(UIString, HeapBlockReusedWhenShorterReallocatedWhenLonger) {
    CUIString s(Repeat(L'a', 100).c_str());
    const wchar_t* block = s.Data();
    // 70 characters are too many for the inline store but fit the block made for 100, so the
    // address must stay the same. For 120 only the text is compared, as a new block may lie
    // anywhere.
    s = Repeat(L'b', 70).c_str();
    EXPECT_EQ(block, s.Data());
    EXPECT_EQ(s.Length(), 70);
    s = Repeat(L'c', 120).c_str();
    EXPECT_EQ(Repeat(L'c', 120), s.Data());
}

TEST(UIString, AppendCrossesTheInlineLimitBothWays) {
    CUIString s(Repeat(L'a', 62).c_str());
    s += L'b';
    EXPECT_FALSE(s.IsInline());
    EXPECT_EQ(Repeat(L'a', 62) + L"b", s.Data());

    // A heap block holding a short text (count above the text length) goes back inline.
    CUIString t;
    // The count of 70 picks the heap although the text has 3 characters. The append then works
    // with the real length, 3 + 1 = 4, which fits inline.
    t.Assign(L"abc", 70);
    ASSERT_FALSE(t.IsInline());
    t.Append(L"d");
    EXPECT_TRUE(t.IsInline());
    EXPECT_EQ(t, L"abcd");
}

TEST(UIString, AssignAndAppendFromOwnTextAreSafe) {
    CUIString heap(Repeat(L'z', 80).c_str());
    // The source lies in the string's own block. The remaining 80 - 70 = 10 characters fit inline,
    // so they must be copied out before the block is given up.
    heap.Assign(heap.Data() + 70);
    EXPECT_EQ(heap, L"zzzzzzzzzz");

    CUIString self(L"abc");
    self.Append(self.Data());
    EXPECT_EQ(self, L"abcabc");

    // 40 + 40 = 80 characters pass the inline limit, so the source is the inline store while the
    // result moves to the heap.
    CUIString big(Repeat(L'q', 40).c_str());
    big.Append(big.Data());
    EXPECT_EQ(Repeat(L'q', 80), big.Data());
}

TEST(UIString, NullTextsAreEmpty) {
    CUIString s(nullptr);
    EXPECT_TRUE(s.IsEmpty());
    s = L"x";
    s = static_cast<const wchar_t*>(nullptr);
    EXPECT_TRUE(s.IsEmpty());
    s += static_cast<const wchar_t*>(nullptr);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ((CUIString(L"a") + static_cast<const wchar_t*>(nullptr)), L"a");
}

TEST(UIString, SubStringAndLeftPartBoundaries) {
    // A count of -1 means up to the end, a count that is too large is cut, and a start at or past
    // the length gives an empty string.
    const CUIString s(L"abcdef");
    struct Case {
        int start, count;
        const wchar_t* expected;
    } const subs[] = {{3, -1, L"def"}, {4, 10, L"ef"}, {0, 0, L""},
                      {6, -1, L""},    {9, 2, L""},    {0, 6, L"abcdef"}};
    for (const Case& c : subs)
        EXPECT_EQ(s.SubString(c.start, c.count), c.expected) << c.start << "," << c.count;
    EXPECT_EQ(s.LeftPart(-2), L"");
    EXPECT_EQ(s.LeftPart(2), L"ab");
    EXPECT_EQ(s.LeftPart(99), L"abcdef");
}

TEST(UIString, FindBoundaries) {
    const CUIString s(L"abcabc");
    EXPECT_EQ(s.FindText(L"bc", 0), 1);
    EXPECT_EQ(s.FindText(L"bc", 2), 4);
    EXPECT_EQ(s.FindText(L"", 6), 6);  // the empty tail is searched
    // A start equal to the length, 6, is still allowed for a text; 7 lies outside.
    EXPECT_EQ(s.FindText(L"a", 7), -1);
    EXPECT_EQ(s.FindText(L"a", -1), -1);
    EXPECT_EQ(s.FindChar(L'c', 3), 5);
    EXPECT_EQ(s.FindChar(L'c', 6), -1);
    EXPECT_EQ(s.FindChar(L'c', -1), -1);
    EXPECT_EQ(s.FindLastChar(L'a'), 3);
    EXPECT_EQ(s.FindLastChar(L'z'), -1);
    EXPECT_EQ(CUIString().FindText(L"", 0), 0);
}

TEST(UIString, ReplaceAllDoesNotRescanReplacements) {
    CUIString s(L"a<n>b<n>");
    // The result is the number of replacements. The length goes from 8 to 8 - 2 * 3 + 2 * 2 = 6.
    EXPECT_EQ(s.ReplaceAll(L"<n>", L"\r\n"), 2);
    EXPECT_EQ(s, L"a\r\nb\r\n");
    EXPECT_EQ(s.Length(), 6);

    CUIString grow(L"aa");
    // The replacement contains the searched text, so the search has to go on behind what was
    // inserted or it would not end. An empty search text replaces nothing.
    EXPECT_EQ(grow.ReplaceAll(L"a", L"aa"), 2);
    EXPECT_EQ(grow, L"aaaa");
    EXPECT_EQ(grow.ReplaceAll(L"", L"x"), 0);
}

TEST(UIString, ComparisonsAndLowerCase) {
    CUIString s(L"Hello");
    EXPECT_TRUE(s == L"Hello");
    EXPECT_TRUE(s != L"hello");
    EXPECT_EQ(s.CompareIgnoreCase(L"HELLO"), 0);
    EXPECT_LT(s.CompareExact(L"Hellp"), 0);
    CUIString mixed(L"AbZ\u00C4");
    mixed.ToLower();
    EXPECT_EQ(mixed, L"abz\u00C4");  // only A to Z
}

TEST(FormatText, FormatsAndNeverWritesPast64Characters) {
    CUIString out;
    EXPECT_EQ(SkinKit::FormatText(out, L"%d%%", 42), 3);
    EXPECT_EQ(out, L"42%");

    const std::wstring longText = Repeat(L'w', 200);
    const int stored = SkinKit::FormatText(out, L"<%s>", longText.c_str());
    // The full result would have 202 characters. It is cut to 63, which with the closing zero
    // makes 64: the "<" and 62 letters, without the ">".
    EXPECT_EQ(stored, 63);
    EXPECT_EQ(out.Length(), 63);
    EXPECT_EQ(L"<" + Repeat(L'w', 62), out.Data());
}
