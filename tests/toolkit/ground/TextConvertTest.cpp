/*
 * Checks the conversions between narrow and wide text on empty, ordinary and invalid input. Two of
 * the functions fill an output string and return a bool, the other two return the text.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "toolkit/ground/TextConvert.h"

using SkinKit::NarrowToWide;
using SkinKit::ToNarrow;
using SkinKit::ToWide;
using SkinKit::WideToNarrow;

TEST(TextConvert, EmptyInputGivesEmptyOutputAndTrue) {
    std::wstring wide = L"old";
    EXPECT_TRUE(NarrowToWide("", wide));
    EXPECT_TRUE(wide.empty());
    std::string narrow = "old";
    EXPECT_TRUE(WideToNarrow(L"", narrow));
    EXPECT_TRUE(narrow.empty());
}

TEST(TextConvert, RoundTripsTheCodePageAndKeepsEmbeddedZeros) {
    // The length is given because the literal holds a zero, at which the plain constructor would
    // stop: 23 characters, the zero and "tail" make 28.
    const std::string text("C:\\Temp\\update_file.exe\0tail", 28);
    const std::wstring wide = ToWide(text);
    EXPECT_EQ(wide.size(), text.size());
    EXPECT_EQ(ToNarrow(wide), text);
}

TEST(TextConvert, InvalidBytesBecomeTheDefaultCharacter) {
    // In Shift-JIS a lead byte without its trail byte is invalid; the strict conversion fails
    // and the lenient one replaces it.
    const LCID previous = GetThreadLocale();
    ASSERT_TRUE(SetThreadLocale(MAKELCID(MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN), SORT_DEFAULT)));
    std::wstring wide;
    const bool converted = NarrowToWide(std::string("a\x81", 2), wide);
    // Restored before the assertions, since a failing one leaves the test and the thread would
    // keep the Japanese locale.
    SetThreadLocale(previous);
    ASSERT_TRUE(converted);
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_EQ(wide[0], L'a');
    EXPECT_NE(wide[1], L'\0');
}
