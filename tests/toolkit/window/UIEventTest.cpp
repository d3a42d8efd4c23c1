#include <string.h>

#include <gtest/gtest.h>

#include "toolkit/window/UIEvent.h"

using namespace SkinKit;

namespace {

WORD KeyStateWith(std::initializer_list<int> keys) {
    BYTE saved[256];
    GetKeyboardState(saved);
    BYTE state[256] = {};
    for (int key : keys)
        state[key] = 0x80;
    SetKeyboardState(state);
    const WORD result = ReadKeyState();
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
