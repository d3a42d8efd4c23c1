/*
 * Checks two input helpers: ReadKeyState against a keyboard state the test writes itself, and
 * CWheelStepsUI against lists of wheel deltas and the moves they should yield.
 */
#include <string.h>

#include <gtest/gtest.h>
#include <vector>

#include "toolkit/window/UIEvent.h"

using namespace SkinKit;

namespace {

WORD KeyStateWith(std::initializer_list<int> keys) {
    BYTE saved[256];
    GetKeyboardState(saved);
    BYTE state[256] = {};
    // The high bit of a key's byte is what marks it as down.
    for (int key : keys)
        state[key] = 0x80;
    SetKeyboardState(state);
    const WORD result = ReadKeyState();
    // Without this the faked keys would stay down for later tests.
    SetKeyboardState(saved);
    return result;
}

TEST(UIEventTest, KeyStateReportsTheKeysThatAreDown) {
    EXPECT_EQ(KeyStateWith({}), 0);
    EXPECT_EQ(KeyStateWith({VK_SHIFT, VK_CONTROL}), 0x0C);
    EXPECT_EQ(KeyStateWith({VK_LBUTTON, VK_MENU}), KEYSTATE_LBUTTON | KEYSTATE_ALT);
    EXPECT_EQ(KeyStateWith({VK_RBUTTON}), KEYSTATE_RBUTTON);
}

}  // namespace

// Small steps add up to what whole notches move; a turn back starts afresh.
TEST(WheelSteps, SmallStepsMoveInProportion) {
    // One notch is a delta of 120, so four steps of 30 move one unit only at the last. In the
    // fourth case the turn drops the pending 60, and four steps of -30 give -1.
    struct {
        std::vector<int> deltas;
        int unitsPerNotch;
        std::vector<int> moved;
    } const cases[] = {
        {{120, -120}, 10, {10, -10}},
        {{30, 30, 30, 30}, 1, {0, 0, 0, 1}},
        {{30, 30, 30, 30}, 40, {10, 10, 10, 10}},
        {{30, 30, -30, -30, -30, -30}, 1, {0, 0, 0, 0, 0, -1}},
        {{240}, 3, {6}},
        {{120}, 0x7FFFFFFF, {0x7FFFFFFF}},
        {{240}, 0x7FFFFFFF, {0x7FFFFFFF}},
    };
    for (const auto& c : cases) {
        CWheelStepsUI steps;
        std::vector<int> moved;
        for (int delta : c.deltas)
            moved.push_back(steps.Take(delta, c.unitsPerNotch));
        EXPECT_EQ(moved, c.moved) << c.unitsPerNotch;
    }
}
