/*
 * Pins down the growth, range and order rules of two containers of void pointers: an array, and a
 * map from wide strings that chains its entries in buckets. The stored pointers are small numbers
 * that are not dereferenced, so the checks concern positions, counts and return values. The map's
 * iteration order follows from its hash and bucket numbers, which have a test of their own.
 */
#include <gtest/gtest.h>
#include <string>

#include "toolkit/ground/UIPtrArray.h"
#include "toolkit/ground/UIStringMap.h"

using SkinKit::CUIPtrArray;
using SkinKit::CUIStringMap;

namespace {

// Goes through intptr_t to widen the int to pointer size. Tests pass 1 or more, since P(0) would
// be the null that stands for "not found".
void* P(int n) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(n));
}

}  // namespace

TEST(UIPtrArray, GrowsFrom11ByDoublingKeepingAFreeSlot) {
    CUIPtrArray a;
    EXPECT_EQ(a.Capacity(), 0);
    a.Add(P(1));
    EXPECT_EQ(a.Capacity(), 11);
    for (int i = 2; i <= 10; ++i)
        a.Add(P(i));
    EXPECT_EQ(a.Capacity(), 11);
    // Ten entries leave one of 11 slots free. The eleventh would use it up, so the array doubles
    // to 22 first.
    a.Add(P(11));
    EXPECT_EQ(a.Capacity(), 22);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(a[i], P(i + 1));

    // One slot cannot hold an entry and a free slot, so the first Add already doubles it to 2.
    CUIPtrArray pre(1);
    pre.Add(P(1));
    EXPECT_EQ(pre.Capacity(), 2);
}

TEST(UIPtrArray, RangeErrors) {
    CUIPtrArray a;
    a.Add(P(1));
    a.Add(P(2));
    EXPECT_FALSE(a.InsertAt(3, P(9)));
    EXPECT_FALSE(a.InsertAt(-1, P(9)));
    EXPECT_FALSE(a.RemoveRange(0, 0));
    EXPECT_FALSE(a.RemoveRange(-1, 1));
    // Index 1 plus 2 entries ends past the count of 2; the range is refused as a whole, not cut
    // short.
    EXPECT_FALSE(a.RemoveRange(1, 2));
    EXPECT_EQ(a.At(2), nullptr);
    EXPECT_EQ(a.At(-1), nullptr);
    EXPECT_EQ(a.IndexOf(P(7)), -1);
    EXPECT_EQ(a.Count(), 2);
}

TEST(UIPtrArray, InsertRemoveAndReset) {
    CUIPtrArray a;
    a.Add(P(1));
    a.Add(P(3));
    ASSERT_TRUE(a.InsertAt(1, P(2)));
    ASSERT_TRUE(a.InsertAt(3, P(4)));  // at count: appends
    EXPECT_EQ(a.IndexOf(P(4)), 3);
    ASSERT_TRUE(a.RemoveRange(1, 2));
    ASSERT_EQ(a.Count(), 2);
    EXPECT_EQ(a[0], P(1));
    EXPECT_EQ(a[1], P(4));
    EXPECT_EQ(a.Capacity(), 11);  // never shrinks

    const CUIPtrArray copy(a);
    EXPECT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy[1], P(4));

    // Unlike removal, this sets the capacity to the exact size asked for, here down from 11 to 5.
    a.ResetToNulls(5);
    EXPECT_EQ(a.Count(), 5);
    EXPECT_EQ(a.Capacity(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(a[i], nullptr);
    a.Clear();
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.Data(), nullptr);
}

TEST(UIStringMap, HashAndBuckets) {
    // The hash runs from the last character to the first: 98 * 33 + 97 = 3331. The other direction
    // would give 3299.
    EXPECT_EQ(CUIStringMap::HashKey(L"ab"), 3331u);
    EXPECT_EQ(CUIStringMap::HashKey(L""), 0u);
    // Wraps around in unsigned 32-bit arithmetic.
    const std::wstring longKey(40, L'\xFFFF');
    unsigned expected = 0;
    for (size_t i = 0; i < longKey.size(); ++i)
        expected = expected * 33u + 0xFFFFu;
    EXPECT_EQ(CUIStringMap::HashKey(longKey.c_str()), expected);

    // Sizes below 16 are raised to 16, and 3331 modulo 16 gives chain 3.
    const CUIStringMap small(3);
    EXPECT_EQ(small.BucketCount(), 16);
    EXPECT_EQ(small.ChainOf(L"ab"), 3u);
    const CUIStringMap negative(-5);
    EXPECT_EQ(negative.BucketCount(), 16);
    EXPECT_EQ(CUIStringMap(83).BucketCount(), 83);
}

TEST(UIStringMap, InsertPutEraseLookup) {
    CUIStringMap map(16);
    EXPECT_TRUE(map.Insert(L"a", P(1)));
    // A refused Insert leaves the stored value alone, which is why the Put below gets P(1) back
    // and not P(2).
    EXPECT_FALSE(map.Insert(L"a", P(2)));
    EXPECT_EQ(map.Put(L"a", P(3)), P(1));  // caller now owns the old value
    EXPECT_EQ(map.Put(L"b", P(4)), nullptr);
    EXPECT_EQ(map.Lookup(L"a"), P(3));
    EXPECT_EQ(map.Lookup(L"A"), nullptr);  // exact keys
    EXPECT_EQ(map.Count(), 2);
    EXPECT_TRUE(map.Erase(L"a"));
    EXPECT_FALSE(map.Erase(L"a"));
    EXPECT_EQ(map.Lookup(L"a"), nullptr);
    EXPECT_EQ(map.Count(), 1);
}

TEST(UIStringMap, AfterResetToNoChainsNothingIsStored) {
    CUIStringMap map(16);
    map.Insert(L"x", P(1));
    map.Reset(0);
    EXPECT_EQ(map.BucketCount(), 0);
    EXPECT_EQ(map.Count(), 0);
    // With no chains Put hands the new value straight back, so the caller still owns it.
    EXPECT_EQ(map.Put(L"k", P(7)), P(7));
    EXPECT_FALSE(map.Insert(L"k", P(7)));
    EXPECT_EQ(map.Lookup(L"k"), nullptr);
    EXPECT_EQ(map.KeyAt(0), nullptr);

    map.Reset(5);  // no minimum here
    EXPECT_EQ(map.BucketCount(), 5);
    EXPECT_TRUE(map.Insert(L"k", P(7)));
}

TEST(UIStringMap, IterationRunsChainsDownwardsHeadsFirst) {
    CUIStringMap map(16);
    // "a" (97) and "q" (113) share chain 1; "b" (98) is chain 2.
    map.Insert(L"a", P(1));
    map.Insert(L"q", P(2));
    map.Insert(L"b", P(3));
    EXPECT_STREQ(map.KeyAt(0), L"b");
    EXPECT_STREQ(map.KeyAt(1), L"q");  // newest is the head
    EXPECT_STREQ(map.KeyAt(2), L"a");
    EXPECT_EQ(map.KeyAt(3), nullptr);
    EXPECT_EQ(map.KeyAt(-1), nullptr);

    // Passing true reorders the chain, so an index used with KeyAt may name another key
    // afterwards. With false, as below, the order stays.
    map.Lookup(L"a", true);  // moved to the front of its chain
    EXPECT_STREQ(map.KeyAt(1), L"a");
    map.Lookup(L"q", false);
    EXPECT_STREQ(map.KeyAt(1), L"a");
}
