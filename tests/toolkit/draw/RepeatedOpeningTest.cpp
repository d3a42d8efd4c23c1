#include <windows.h>

#include <stdio.h>

#include <gtest/gtest.h>
#include <string>

#include "ProcessUsage.h"
#include "SkinHostWindow.h"

using SkinKitTest::CSkinHostWindow;
using SkinKitTest::MeasureProcessUsage;
using SkinKitTest::TProcessUsage;

namespace {

// Opens a new window with the skin of opening i, paints it and closes it again.
template <typename Skin>
void Open(Skin skin, int i) {
    CSkinHostWindow window(120, 40);
    ASSERT_NE(nullptr, window.Build(skin(i).c_str()));
    window.PaintAt(120, 40);
}

struct TOpenings {
    TProcessUsage afterFirst;
    TProcessUsage afterLast;
};

template <typename Skin>
TOpenings OpenRepeatedly(Skin skin, int count) {
    TOpenings result = {};
    for (int i = 0; i < count; ++i) {
        Open(skin, i);
        if (i == 0)
            result.afterFirst = MeasureProcessUsage();
    }
    result.afterLast = MeasureProcessUsage();
    return result;
}

void Report(const char* what, const TOpenings& openings) {
    printf(
        "%s: GDI objects %lu after the first opening, %lu after the last; private bytes %lu KiB, %lu KiB; "
        "heap "
        "bytes in use %lu, %lu\n",
        what, openings.afterFirst.gdiObjects, openings.afterLast.gdiObjects,
        static_cast<unsigned long>(openings.afterFirst.privateBytes / 1024),
        static_cast<unsigned long>(openings.afterLast.privateBytes / 1024),
        static_cast<unsigned long>(openings.afterFirst.heapBytes),
        static_cast<unsigned long>(openings.afterLast.heapBytes));
}

constexpr int kOpenings = 200;
// Private bytes move in whole regions of the address space, heap bytes with the heap's own
// bookkeeping; a font record per opening (200 of them) would not stay inside this.
constexpr SIZE_T kPrivateSlack = 512 * 1024;
constexpr SIZE_T kHeapSlack = 16 * 1024;

// The skin of the issue: one shared font that a label uses, the same on every opening or
// changing on each; as the shared default font too.
std::wstring SharedFontSkin(int size, bool isDefault) {
    const std::string text = R"(<Window><Font id="2" name="Tahoma" size=")" + std::to_string(size) +
                             R"(" shared="true")" + (isDefault ? R"( default="true")" : "") +
                             R"( /><Label text="x" font="2" /></Window>)";
    return std::wstring(text.begin(), text.end());
}

TEST(RepeatedOpening, SharedFontsStayFlat) {
    struct TCase {
        const char* name;
        bool changing;
        bool isDefault;
    } const cases[] = {
        {"unchanged shared font", false, false},
        {"unchanged shared default font", false, true},
        {"shared font changing on every opening", true, false},
        {"shared default font changing on every opening", true, true},
    };
    for (const TCase& c : cases) {
        const auto skin = [&c](int i) { return SharedFontSkin(c.changing ? 10 + i % 90 : 14, c.isDefault); };
        const TOpenings openings = OpenRepeatedly(skin, kOpenings);
        Report(c.name, openings);
        // A changing font: the last opening's is the one still stored, and nothing else remains.
        EXPECT_EQ(openings.afterFirst.gdiObjects, openings.afterLast.gdiObjects) << c.name;
        EXPECT_LE(openings.afterLast.privateBytes, openings.afterFirst.privateBytes + kPrivateSlack)
            << c.name;
        EXPECT_LE(openings.afterLast.heapBytes, openings.afterFirst.heapBytes + kHeapSlack) << c.name;
    }
}

// A replaced shared font stays alive while a window that was open when it was replaced lives.
TEST(RepeatedOpening, AReplacedSharedFontLivesAsLongAsAnOpenWindow) {
    const auto skin = [](int size) {
        return L"<Window><Font id=\"4\" name=\"Tahoma\" size=\"" + std::to_wstring(size) +
               L"\" shared=\"true\" /><Label text=\"x\" font=\"4\" /></Window>";
    };
    auto first = std::make_unique<CSkinHostWindow>(120, 40);
    ASSERT_NE(nullptr, first->Build(skin(11).c_str()));
    const HFONT original = first->Manager().GetFont(4);
    {
        CSkinHostWindow second(120, 40);
        ASSERT_NE(nullptr, second.Build(skin(12).c_str()));
        EXPECT_NE(original, second.Manager().GetFont(4));
    }
    // The first window may still be drawing with the original font.
    EXPECT_EQ(OBJ_FONT, GetObjectType(original));
    first->PaintAt(120, 40);
    first.reset();
    EXPECT_EQ(0u, GetObjectType(original));
}

}  // namespace
