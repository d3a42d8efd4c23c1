/*
 * Checks the parser that turns a descriptor text into an image name, an optional type and drawing
 * options, and the reset that returns a used descriptor to its defaults. A text is either a plain
 * name or a row of key='value' pairs, and much of the testing is about where one reading stops and
 * the other applies. The parser hands back a fresh result by value, so the cases do not affect one
 * another, and no image has to exist.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "toolkit/draw/ImageDescriptor.h"

using namespace SkinKit;

namespace {

// RECT has no comparison of its own. The third number is the right edge, named rr because r is the
// rectangle.
bool SameRect(const RECT& r, int l, int t, int rr, int b) {
    return r.left == l && r.top == t && r.right == rr && r.bottom == b;
}

TEST(ParseImageDescriptorTest, NameAndTypeRules) {
    const struct {
        const wchar_t* text;
        const wchar_t* name;
        // Kept apart from the type text, since res without restype has a type that is empty, while
        // a file has none.
        bool hasType;
        const wchar_t* type;
    } cases[] = {
        {L"btn.png", L"btn.png", false, L""},
        {L"file='btn.png'", L"btn.png", false, L""},
        {L"  file = 'my btn.png'", L"my btn.png", false, L""},
        // Keys are case-sensitive: an unknown key leaves the whole text as the name.
        {L"File='btn.png'", L"File='btn.png'", false, L""},
        // An empty value is ignored.
        {L"file=''", L"file=''", false, L""},
        {L"res='101' restype='PNG'", L"101", true, L"PNG"},
        {L"res='101'", L"101", true, L""},
        // restype alone names no image and gives no type.
        {L"file='a.png' restype='PNG'", L"a.png", false, L""},
        {L"color='#FF0000FF'", L"#FF0000FF", true, L"*COLOR*"},
        // Whichever of restype and color comes later decides the type.
        {L"restype='PNG' color='#FF0000FF'", L"#FF0000FF", true, L"*COLOR*"},
        {L"color='#FF0000FF' restype='PNG'", L"#FF0000FF", true, L"PNG"},
        // The later key wins.
        {L"file='a.png' file='b.png'", L"b.png", false, L""},
    };
    for (const auto& c : cases) {
        const TParsedImageDescriptor parsed = ParseImageDescriptor(c.text);
        // The wide literals are wrapped in CUIString so that the characters are compared and not
        // the addresses.
        EXPECT_EQ(CUIString(c.name), parsed.name) << c.text;
        EXPECT_EQ(c.hasType, parsed.hasType) << c.text;
        EXPECT_EQ(CUIString(c.type), parsed.type) << c.text;
    }
}

TEST(ParseImageDescriptorTest, PairsEndAtTheFirstMalformedSeparator) {
    // Pairs are parted by spaces, one or more. A tab, a comma, a missing equals sign or a missing
    // quote on either side ends the reading, but what was read before it stays, so the name is
    // btn.png in each case.
    const struct {
        const wchar_t* text;
        bool destRead;
    } cases[] = {
        {L"file='btn.png' dest='0,0,10,10'", true},   {L"file='btn.png'  dest='0,0,10,10'", true},
        {L"file='btn.png'\tdest='0,0,10,10'", false}, {L"file='btn.png',dest='0,0,10,10'", false},
        {L"file='btn.png' dest '0,0,10,10'", false},  {L"file='btn.png' dest=0,0,10,10", false},
        {L"file='btn.png' dest='0,0,10,10", false},
    };
    for (const auto& c : cases) {
        const TParsedImageDescriptor parsed = ParseImageDescriptor(c.text);
        EXPECT_EQ(CUIString(L"btn.png"), parsed.name) << c.text;
        EXPECT_EQ(c.destRead, SameRect(parsed.dest, 0, 0, 10, 10)) << c.text;
    }
}

TEST(ParseImageDescriptorTest, OptionValues) {
    const TParsedImageDescriptor parsed = ParseImageDescriptor(
        L"file='a.png' source='1,2,30,40' scale9='3,4,5,6' dest='-5,+7,9' mask='#FFFF00FF' "
        L"fade='300' hole='true' xtiled='true' ytiled='TRUE' hsl='true' unknown='1'");
    // The keys scale9 and corner fill the same field; corner is tried at the end of this test.
    EXPECT_TRUE(SameRect(parsed.source, 1, 2, 30, 40));
    EXPECT_TRUE(SameRect(parsed.corner, 3, 4, 5, 6));
    // Signs are accepted, and a number left out reads as 0: three values give a bottom of 0.
    EXPECT_TRUE(SameRect(parsed.dest, -5, 7, 9, 0));
    EXPECT_EQ(0xFFFF00FFu, parsed.mask);
    // Only the low byte is kept, so 300 becomes 300 - 256 = 44.
    EXPECT_EQ(300 & 0xFF, parsed.fade);
    EXPECT_TRUE(parsed.hole);
    EXPECT_TRUE(parsed.xtiled);
    // Only the exact "true" counts.
    EXPECT_FALSE(parsed.ytiled);
    EXPECT_TRUE(parsed.recolourable);

    // A plain name has no pairs, so what it returns are the defaults.
    const TParsedImageDescriptor defaults = ParseImageDescriptor(L"a.png");
    EXPECT_EQ(255, defaults.fade);
    EXPECT_EQ(0u, defaults.mask);
    EXPECT_TRUE(SameRect(defaults.corner, 0, 0, 0, 0));
    // The value wraps and is not clamped: 256 gives 0, the opposite end from the default of 255.
    EXPECT_EQ(256 & 0xFF, ParseImageDescriptor(L"file='a.png' fade='256'").fade);
    EXPECT_TRUE(SameRect(ParseImageDescriptor(L"file='a.png' corner='4,4,4,4'").corner, 4, 4, 4, 4));
}

TEST(ResetImageDescriptorTest, ForgetsEverything) {
    // These fields first get values that differ from the defaults, so one that the reset passed
    // over would show.
    TImageDescriptor descriptor;
    descriptor.text = L"file='a.png'";
    descriptor.imageName = L"a.png";
    descriptor.tried = true;
    descriptor.fade = 3;
    descriptor.hole = descriptor.xtiled = descriptor.ytiled = true;
    descriptor.corner = {1, 1, 1, 1};
    ResetImageDescriptor(descriptor);
    EXPECT_TRUE(descriptor.text.IsEmpty());
    EXPECT_TRUE(descriptor.imageName.IsEmpty());
    EXPECT_FALSE(descriptor.tried);
    EXPECT_EQ(nullptr, descriptor.image);
    // Back to 255, full opacity, and not to 0 like the other numbers.
    EXPECT_EQ(255, descriptor.fade);
    EXPECT_FALSE(descriptor.hole || descriptor.xtiled || descriptor.ytiled);
    EXPECT_TRUE(SameRect(descriptor.corner, 0, 0, 0, 0));
}

}  // namespace
