#pragma once

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/toolkit/window/accessibility/AccessibleReader.h"

namespace SkinKitTest {

// What a test expects of one object of the tree.
struct TExpected {
    int depth;
    LONG role;
    std::wstring name;
    std::wstring value;
    LONG state;
};

// Compares a tree as read with what is expected, object by object; the state bits in ignored
// are not compared.
inline void ExpectTreeIs(const std::vector<TRead>& tree,
                         const std::vector<TExpected>& expected,
                         LONG ignored = 0) {
    ASSERT_EQ(tree.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(FormatRead(tree[i]));
        EXPECT_EQ(tree[i].depth, expected[i].depth);
        EXPECT_EQ(tree[i].role, expected[i].role);
        EXPECT_EQ(tree[i].name, expected[i].name);
        EXPECT_EQ(tree[i].value, expected[i].value);
        EXPECT_EQ(tree[i].state & ~ignored, expected[i].state);
    }
}

}  // namespace SkinKitTest
