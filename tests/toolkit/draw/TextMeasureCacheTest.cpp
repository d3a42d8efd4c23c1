/*
 * Checks a cache that keeps the measured size of a text under a key of text, font, style flags,
 * width, height and one bool. The first test stores one size and searches with keys that differ in
 * a single field; the second fills a cache beyond its limit and then empties it through a static
 * call. The font handles are made-up numbers that serve as values to compare.
 */
#include <windows.h>

#include <gtest/gtest.h>
#include <string>

#include "toolkit/draw/TextMeasureCache.h"

using SkinKit::CTextMeasureCache;

namespace {

const HFONT kFont = reinterpret_cast<HFONT>(0x1234);

TEST(TextMeasureCache, EveryPartOfTheKeyTells) {
    CTextMeasureCache cache;
    const CTextMeasureCache::TKey stored = {L"Hello", kFont, DT_CALCRECT, 100, 40, false};
    cache.Put(stored, {60, 14});
    SIZE size = {};
    ASSERT_TRUE(cache.Find({L"Hello", kFont, DT_CALCRECT, 100, 40, false}, size));
    EXPECT_EQ(size.cx, 60);
    EXPECT_EQ(size.cy, 14);
    const CTextMeasureCache::TKey others[] = {
        {L"Hello!", kFont, DT_CALCRECT, 100, 40, false},
        {L"Hello", reinterpret_cast<HFONT>(0x5678), DT_CALCRECT, 100, 40, false},
        {L"Hello", kFont, DT_CALCRECT | DT_WORDBREAK, 100, 40, false},
        {L"Hello", kFont, DT_CALCRECT, 101, 40, false},
        {L"Hello", kFont, DT_CALCRECT, 100, 41, false},
        {L"Hello", kFont, DT_CALCRECT, 100, 40, true},
    };
    for (const auto& key : others)
        EXPECT_FALSE(cache.Find(key, size)) << testing::PrintToString(key.text) << " " << key.width;
}

TEST(TextMeasureCache, TheOldestGoesWhenFullAndAllGoWhenLanguageTextsChange) {
    CTextMeasureCache cache;
    // One more than the cache holds: the put of "text 64" pushes out "text 0", while texts 1 to 64
    // must still be found.
    const int count = 65;
    std::wstring texts[count];
    for (int i = 0; i < count; ++i) {
        texts[i] = L"text " + std::to_wstring(i);
        cache.Put({texts[i].c_str(), kFont, 0, 10, 10, false}, {i, i});
    }
    SIZE size = {};
    EXPECT_FALSE(cache.Find({texts[0].c_str(), kFont, 0, 10, 10, false}, size));
    for (int i = 1; i < count; ++i) {
        ASSERT_TRUE(cache.Find({texts[i].c_str(), kFont, 0, 10, 10, false}, size)) << i;
        EXPECT_EQ(size.cx, i);
    }
    CTextMeasureCache::ForgetAll();
    EXPECT_FALSE(cache.Find({texts[count - 1].c_str(), kFont, 0, 10, 10, false}, size));
}

}  // namespace
