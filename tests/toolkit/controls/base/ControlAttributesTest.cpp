/*
 * Checks how attribute text becomes control state. The first tests call the parsing functions for
 * colours, rectangles, sizes, fractions, booleans and integers directly. The others pass names and
 * values to a CControlUI and read the result back through its getters. They fix how lenient each
 * format is, since malformed text raises no error but gives 0, false or a partial value.
 */
#include <gtest/gtest.h>

#include "toolkit/controls/base/AttributeValue.h"
#include "toolkit/controls/base/ControlUI.h"

using namespace SkinKit;

namespace {

TEST(AttributeValueTest, ColoursReadLikeAnUnsignedHexadecimalNumber) {
    // Reading stops at the first character that is no hexadecimal digit, so "#12xyz" gives 0x12
    // and "zz" gives 0. Nine digits overflow and are held at 0xFFFFFFFF instead of wrapping round.
    struct Case {
        const wchar_t* text;
        bool skipBlanks;
        DWORD expected;
    } cases[] = {
        {L"#FF112233", false, 0xFF112233},
        {L"FF112233", false, 0xFF112233},
        {L"  #FF112233", true, 0xFF112233},
        {L"\t#80FFFFFF", true, 0x80FFFFFF},
        // Blanks before the "#" are only skipped where asked; the "#" then stops the number.
        {L"  #FF112233", false, 0},
        {L"#1FFFFFFFF", false, 0xFFFFFFFF},
        {L"#12xyz", false, 0x12},
        {L"", false, 0},
        {L"zz", true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseColorValue(c.text, c.skipBlanks), c.expected) << c.text;
}

TEST(AttributeValueTest, RectanglesTakeAnySingleSeparator) {
    const CUIRect expected(1, 2, 3, 4);
    // The last text has a fifth number, which is ignored.
    for (const wchar_t* text : {L"1,2,3,4", L"1 2 3 4", L"1;2;3;4", L"1,2,3,4,5"})
        EXPECT_EQ(ParseRectValue(text), expected) << text;
    // Numbers missing at the end are 0.
    EXPECT_EQ(ParseRectValue(L"1,2"), CUIRect(1, 2, 0, 0));
    EXPECT_EQ(ParseRectValue(L"-5,+6,7"), CUIRect(-5, 6, 7, 0));
    EXPECT_EQ(ParseRectValue(L""), CUIRect());
    // Two separators in a row leave a 0 in between.
    EXPECT_EQ(ParseRectValue(L"1,,3,4"), CUIRect(1, 0, 3, 4));
    // A separator can be any one character, even a letter.
    const CUISize size = ParseSizeValue(L"8x9");
    EXPECT_EQ(size.cx, 8);
    EXPECT_EQ(size.cy, 9);
    const TFloatAnchors anchors = ParseFractionsValue(L"0.5,0,1,0.25");
    EXPECT_DOUBLE_EQ(anchors.left, 0.5);
    EXPECT_DOUBLE_EQ(anchors.right, 1.0);
    EXPECT_DOUBLE_EQ(anchors.bottom, 0.25);
}

TEST(AttributeValueTest, OnlyTrueIsTrue) {
    EXPECT_TRUE(ParseBoolValue(L"true"));
    for (const wchar_t* text : {L"True", L"TRUE", L"1", L"yes", L"", L"true "})
        EXPECT_FALSE(ParseBoolValue(text)) << text;
    // Leading blanks are skipped and reading stops at the first character that does not belong to
    // the number, so a unit such as "px" is harmless, while a letter in front gives 0.
    EXPECT_EQ(ParseIntValue(L"  -42px"), -42);
    EXPECT_EQ(ParseIntValue(L"x1"), 0);
}

TEST(ControlAttributesTest, VisibleIsCaseSensitive) {
    CControlUI control;
    // "True" is not ignored: it reads as false and hides the control.
    control.ApplyAttribute(L"visible", L"True");
    EXPECT_FALSE(control.IsShown());
    control.ApplyAttribute(L"visible", L"true");
    EXPECT_TRUE(control.IsShown());
    // A capitalised name is no attribute of the control: it is kept, not applied.
    control.ApplyAttribute(L"Visible", L"false");
    EXPECT_TRUE(control.IsShown());
    EXPECT_STREQ(control.GetExtraAttribute(L"Visible"), L"false");
}

TEST(ControlAttributesTest, PosSetsOffsetAndSizeButNotFloating) {
    CControlUI control;
    // The value holds two corners, not a size: the width is 110 - 10 = 100 and the height 70 - 20
    // = 50. Floating has its own attribute.
    control.ApplyAttribute(L"pos", L"10,20,110,70");
    EXPECT_EQ(control.GetFloatOffset().cx, 10);
    EXPECT_EQ(control.GetFloatOffset().cy, 20);
    EXPECT_EQ(control.GetPresetWidth(), 100);
    EXPECT_EQ(control.GetPresetHeight(), 50);
    EXPECT_FALSE(control.IsFloating());
}

TEST(ControlAttributesTest, SizeLimitsAndPresets) {
    CControlUI control;
    control.ApplyAttribute(L"minwidth", L"80");
    // A maximum below the minimum is lifted to it, so 50 becomes 80.
    control.ApplyAttribute(L"maxwidth", L"50");
    EXPECT_EQ(control.GetMaximumWidth(), 80);
    control.ApplyAttribute(L"maxheight", L"30");
    EXPECT_EQ(control.GetMaximumHeight(), 30);
    control.ApplyAttribute(L"minheight", L"-3");
    EXPECT_EQ(control.GetMinimumHeight(), 0);

    control.ApplyAttribute(L"width", L"40");
    // The setter ignores a negative width and keeps the 40 already there.
    control.SetPresetWidth(-5);
    EXPECT_EQ(control.GetPresetWidth(), 40);
    control.ApplyAttribute(L"height", L"-1");
    EXPECT_EQ(control.GetPresetHeight(), 0);
    // The preset width is returned as it is: neither the 500 available nor the minimum of 80 set
    // above changes it.
    const SIZE measured = control.MeasureSize({500, 500});
    EXPECT_EQ(measured.cx, 40);
}

TEST(ControlAttributesTest, TextualAttributes) {
    CControlUI control;
    // The mark between the two words becomes a line break, as a carriage return and a line feed.
    control.ApplyAttribute(L"tooltip", L"first<n>second");
    EXPECT_EQ(control.GetHintText(), L"first\r\nsecond");
    control.ApplyAttribute(L"text", L"hello");
    EXPECT_EQ(control.GetDisplayText(), L"hello");
    control.ApplyAttribute(L"userdata", L"payload");
    EXPECT_EQ(control.GetUserString(), L"payload");
    control.ApplyAttribute(L"tag", L"42");
    EXPECT_EQ(control.GetTagValue(), 42u);
    // Only the first character counts, and an empty value clears the key to 0.
    control.ApplyAttribute(L"shortcut", L"kx");
    EXPECT_EQ(control.GetAccessKey(), L'k');
    control.ApplyAttribute(L"shortcut", L"");
    EXPECT_EQ(control.GetAccessKey(), 0);
    control.ApplyAttribute(L"name", L"box");
    EXPECT_EQ(control.GetControlName(), L"box");
}

TEST(ControlAttributesTest, StateAttributes) {
    CControlUI control;
    control.ApplyAttribute(L"enabled", L"false");
    control.ApplyAttribute(L"mouse", L"false");
    control.ApplyAttribute(L"keyboard", L"false");
    control.ApplyAttribute(L"menu", L"true");
    EXPECT_FALSE(control.IsInteractive());
    EXPECT_FALSE(control.AcceptsMouse());
    EXPECT_FALSE(control.AcceptsKeyboard());
    EXPECT_TRUE(control.UsesContextMenu());

    control.ApplyAttribute(L"float", L"true");
    EXPECT_TRUE(control.IsFloating());
    // Only "true" in lower case switches floating on by word; this spelling switches it off again.
    control.ApplyAttribute(L"float", L"TRUE");
    EXPECT_FALSE(control.IsFloating());
    // Four fractions switch floating on as well and set the anchors in the same step.
    control.ApplyAttribute(L"float", L"0.5,0,0.5,1");
    EXPECT_TRUE(control.IsFloating());
    EXPECT_DOUBLE_EQ(control.GetFloatAnchors().left, 0.5);
    EXPECT_DOUBLE_EQ(control.GetFloatAnchors().bottom, 1.0);
}

TEST(ControlAttributesTest, BorderAndColourAttributes) {
    CControlUI control;
    // A single number applies to all four sides, while a list with commas sets each side by
    // itself.
    control.ApplyAttribute(L"bordersize", L"2");
    EXPECT_EQ(control.GetOutlineWidths(), CUIRect(2, 2, 2, 2));
    control.ApplyAttribute(L"bordersize", L"2,0,0,1");
    EXPECT_EQ(control.GetOutlineWidths(), CUIRect(2, 0, 0, 1));
    // Without a comma the value is one number, whatever separates the rest.
    control.ApplyAttribute(L"bordersize", L"3 1 1 1");
    EXPECT_EQ(control.GetOutlineWidths(), CUIRect(3, 3, 3, 3));
    control.ApplyAttribute(L"borderround", L"6,4");
    EXPECT_EQ(control.GetCornerRound().cx, 6);
    EXPECT_EQ(control.GetCornerRound().cy, 4);
    // The number is a GDI pen style, and PS_DOT is 2.
    control.ApplyAttribute(L"borderstyle", L"2");
    EXPECT_EQ(control.GetOutlineStyle(), PS_DOT);

    // Sets the same colour that GetBackColor returns, and the blank before the "#" is skipped. The
    // bordercolor attribute below does not skip it, so the same kind of text gives 0 there.
    control.ApplyAttribute(L"bkcolor1", L" #FF010203");
    EXPECT_EQ(control.GetBackColor(), 0xFF010203u);
    control.ApplyAttribute(L"bkcolor2", L"#FF040506");
    control.ApplyAttribute(L"bkcolor3", L"FF070809");
    EXPECT_EQ(control.GetBackColor2(), 0xFF040506u);
    EXPECT_EQ(control.GetBackColor3(), 0xFF070809u);
    control.ApplyAttribute(L"bordercolor", L" #FF0A0B0C");
    EXPECT_EQ(control.GetOutlineColor(), 0u);
    control.ApplyAttribute(L"focusbordercolor", L"#FF0D0E0F");
    EXPECT_EQ(control.GetFocusOutlineColor(), 0xFF0D0E0Fu);
    control.ApplyAttribute(L"padding", L"1,2,3,4");
    EXPECT_EQ(control.GetLayoutPadding(), CUIRect(1, 2, 3, 4));
}

TEST(ControlAttributesTest, AttributeListsStopAtTheFirstSyntaxError) {
    // An entry is a name, an equals sign and a value in double quotes, with exactly one blank
    // before the next entry. Entries read before an error stay applied and the rest is dropped:
    // two blanks, or none, lose the text but keep the name. An unclosed value is not applied at
    // all. Blanks and equals signs inside the quotes belong to the value.
    struct Case {
        const wchar_t* list;
        const wchar_t* name;
        const wchar_t* text;
    } cases[] = {
        {L"name=\"a\" text=\"b\"", L"a", L"b"},
        {L"name=\"a\"  text=\"b\"", L"a", L""},
        {L"name=\"a\"text=\"b\"", L"a", L""},
        {L"name='a' text=\"b\"", L"", L""},
        {L"name=\"a\" text=\"b", L"a", L""},
        {L"name = \"a\"", L"", L""},
        {L"name=\"a b=c\" text=\"\"", L"a b=c", L""},
        {L"name=\"\xD83D\xDE00\" text=\"ok\"", L"\xD83D\xDE00", L"ok"},
        {L"", L"", L""},
    };
    for (const Case& c : cases) {
        // Must be new for each case, or a name from an earlier list would hide that a later one
        // applied nothing.
        CControlUI control;
        control.ApplyAttributeList(c.list);
        EXPECT_EQ(control.GetControlName(), c.name) << c.list;
        EXPECT_EQ(control.GetDisplayText(), c.text) << c.list;
    }
}

TEST(ControlAttributesTest, ExtraAttributesKeepTheFirstValue) {
    CControlUI control;
    control.ApplyAttribute(L"custom", L"one");
    // A value already stored is not replaced; only dropping the attribute, as done below, makes
    // room for a new one.
    control.ApplyAttribute(L"custom", L"two");
    control.ApplyAttribute(L"empty", L"");
    EXPECT_STREQ(control.GetExtraAttribute(L"custom"), L"one");
    // An empty value is never stored, so the lookup cannot tell it from an attribute that was not
    // given.
    EXPECT_EQ(control.GetExtraAttribute(L"empty"), nullptr);
    control.DropExtraAttribute(L"custom");
    EXPECT_EQ(control.GetExtraAttribute(L"custom"), nullptr);
    control.ApplyAttribute(L"custom", L"three");
    EXPECT_STREQ(control.GetExtraAttribute(L"custom"), L"three");
}

// A subclass's override of a setter also applies to the attribute.
TEST(ControlAttributesTest, AttributesGoThroughTheVirtualSetters) {
    // Appends "!" to the text, which shows that ApplyAttribute calls the virtual setter: if it
    // wrote the text directly, "hi" would come back unchanged.
    struct CUpperText : CControlUI {
        void SetDisplayText(const wchar_t* text) override {
            CUIString upper(text);
            upper += L"!";
            // The call names the base class because an unqualified one would come back to this
            // override without end.
            CControlUI::SetDisplayText(upper.Data());
        }
    } control;
    control.ApplyAttribute(L"text", L"hi");
    EXPECT_EQ(control.GetDisplayText(), L"hi!");
}

}  // namespace
