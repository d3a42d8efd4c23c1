/*
 * Checks which attribute names each control class recognises. Vocabularies() builds a table that
 * pairs a factory for each class with the names it must apply and some names it must refuse. The
 * first test sends both sets through ApplyAttribute and tells them apart with GetExtraAttribute,
 * which returns null for an applied name and the stored text for a refused one. The remaining
 * tests cover names that two classes in one chain share, null names and values, and the words for
 * child alignment.
 */
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "toolkit/controls/base/ContainerUI.h"
#include "toolkit/controls/base/ScrollBarUI.h"
#include "toolkit/controls/basic/ButtonUI.h"
#include "toolkit/controls/basic/LabelUI.h"
#include "toolkit/controls/basic/OptionUI.h"
#include "toolkit/controls/basic/ProgressUI.h"
#include "toolkit/controls/basic/SliderUI.h"
#include "toolkit/controls/basic/TextUI.h"
#include "toolkit/controls/layout/ChildLayoutUI.h"
#include "toolkit/controls/layout/HorizontalLayoutUI.h"
#include "toolkit/controls/layout/TabLayoutUI.h"
#include "toolkit/controls/layout/TileLayoutUI.h"
#include "toolkit/controls/layout/VerticalLayoutUI.h"

using namespace SkinKit;

namespace {

using Names = std::vector<const wchar_t*>;

// The vocabularies as the skin authoring guide gives them.
const Names kControlNames = {
    L"pos",         L"padding",     L"bkcolor",          L"bkcolor1",  L"bkcolor2",
    L"bkcolor3",    L"bordercolor", L"focusbordercolor", L"colorhsl",  L"bordersize",
    L"borderstyle", L"borderround", L"bkimage",          L"width",     L"height",
    L"minwidth",    L"minheight",   L"maxwidth",         L"maxheight", L"name",
    L"text",        L"tooltip",     L"userdata",         L"tag",       L"enabled",
    L"mouse",       L"keyboard",    L"visible",          L"float",     L"shortcut",
    L"menu",        L"virtualwnd",
};
// Joined into the rows of Label, Text, Button, Option, CheckBox, Progress and Slider, so a name
// added here is demanded of all seven classes.
const Names kLabelNames = {
    L"align",
    L"valign",
    L"endellipsis",
    L"font",
    L"textcolor",
    L"disabledtextcolor",
    L"textpadding",
    L"multiline",
    L"showhtml",
    L"enabledeffect",
    L"enabledluminous",
    L"luminousfuzzy",
    L"gradientangle",
    L"enabledstroke",
    L"enabledshadow",
    L"gradientlength",
    L"shadowoffset",
    L"textcolor1",
    L"textshadowcolora",
    L"textshadowcolorb",
    L"strokecolor",
};
const Names kButtonNames = {
    L"normalimage",  L"hotimage",        L"pushedimage",      L"focusedimage", L"disabledimage",
    L"foreimage",    L"hotforeimage",    L"fivestatusimage",  L"fadedelta",    L"hotbkcolor",
    L"hottextcolor", L"pushedtextcolor", L"focusedtextcolor",
};
// "foreimage" is also in kButtonNames, so the joined list of Option and CheckBox holds it twice.
// That does no harm here: the check only asks that the name is not kept, and
// ADerivedRuleShadowsTheBaseRuleOfTheSameName tests which rule gets it.
const Names kOptionNames = {L"group",           L"selected",          L"selectedimage", L"selectedhotimage",
                            L"selectedbkcolor", L"selectedtextcolor", L"foreimage",     L"page"};
// Slider takes these as well, on top of kSliderNames.
const Names kProgressNames = {L"foreimage", L"hor", L"min", L"max", L"value"};
const Names kScrollBarNames = {L"linesize", L"range", L"value", L"thumbcolor", L"thumbimage"};
const Names kSliderNames = {L"thumbsize",          L"thumbimage", L"thumbhotimage", L"thumbpushedimage",
                            L"thumbdisabledimage", L"thumbcolor", L"step"};
const Names kContainerNames = {L"inset",           L"mousechild", L"vscrollbar",
                               L"vscrollbarstyle", L"hscrollbar", L"hscrollbarstyle",
                               L"childpadding",    L"childalign", L"childvalign"};

// Concatenates the lists in the given order and keeps duplicates. For Option that is 32 + 21 + 13
// + 8 = 74 names. The pointers are read only during the call, so the address of a local list will
// do.
Names Join(std::initializer_list<const Names*> parts) {
    Names all;
    for (const Names* part : parts)
        all.insert(all.end(), part->begin(), part->end());
    return all;
}

// One row of the table: a class, how to create it, and what it must accept and refuse. The control
// field only labels failure messages.
struct Vocabulary {
    const char* control;
    // Returns a new control that the caller has to delete; the test puts it straight into a
    // unique_ptr.
    std::function<CControlUI*()> make;
    Names known;
    // Names of other classes that this one must not take.
    Names foreign;
};

// Builds the table afresh on each call. The short lists of a single layout class are locals here,
// while lists that several rows share stand at namespace scope. A new control class needs a row of
// its own, since nothing else brings it under the test.
std::vector<Vocabulary> Vocabularies() {
    // "sepimm" belongs to both the vertical and the horizontal layout, so it may be listed as
    // foreign only for classes outside these two.
    const Names verticalOwn = {L"sepheight", L"sepimm"};
    const Names horizontalOwn = {L"sepwidth", L"sepimm"};
    const Names tabOwn = {L"selected"};
    const Names tileOwn = {L"cellsize", L"columns"};
    const Names childOwn = {L"source"};
    return {
        {"Control",
         [] { return new CControlUI; },
         kControlNames,
         {L"align", L"inset", L"Visible", L"sepimm"}},
        {"Label",
         [] { return new CLabelUI; },
         Join({&kControlNames, &kLabelNames}),
         {L"normalimage", L"min"}},
        {"Text", [] { return new CTextUI; }, Join({&kControlNames, &kLabelNames}), {L"hotimage", L"group"}},
        {"Button",
         [] { return new CButtonUI; },
         Join({&kControlNames, &kLabelNames, &kButtonNames}),
         {L"group", L"hor", L"range"}},
        {"Option",
         [] { return new COptionUI; },
         Join({&kControlNames, &kLabelNames, &kButtonNames, &kOptionNames}),
         {L"value", L"inset"}},
        {"CheckBox",
         [] { return new CCheckBoxUI; },
         Join({&kControlNames, &kLabelNames, &kButtonNames, &kOptionNames}),
         {L"min", L"linesize"}},
        {"Progress",
         [] { return new CProgressUI; },
         Join({&kControlNames, &kLabelNames, &kProgressNames}),
         {L"normalimage", L"range", L"thumbcolor"}},
        {"ScrollBar",
         [] { return new CScrollBarUI; },
         Join({&kControlNames, &kScrollBarNames}),
         {L"min", L"max", L"align"}},
        {"Container",
         [] { return new CContainerUI; },
         Join({&kControlNames, &kContainerNames}),
         {L"sepheight", L"sepwidth", L"sepimm", L"align"}},
        {"VerticalLayout",
         [] { return new CVerticalLayoutUI; },
         Join({&kControlNames, &kContainerNames, &verticalOwn}),
         {L"sepwidth", L"textcolor"}},
        {"HorizontalLayout",
         [] { return new CHorizontalLayoutUI; },
         Join({&kControlNames, &kContainerNames, &horizontalOwn}),
         {L"sepheight", L"textcolor"}},
        {"Slider",
         [] { return new CSliderUI; },
         Join({&kControlNames, &kLabelNames, &kProgressNames, &kSliderNames}),
         {L"range", L"linesize", L"normalimage"}},
        {"TabLayout",
         [] { return new CTabLayoutUI; },
         Join({&kControlNames, &kContainerNames, &tabOwn}),
         {L"sepheight", L"columns", L"source"}},
        {"TileLayout",
         [] { return new CTileLayoutUI; },
         Join({&kControlNames, &kContainerNames, &tileOwn}),
         {L"selected", L"source", L"sepwidth"}},
        {"ChildLayout",
         [] { return new CChildLayoutUI; },
         Join({&kControlNames, &kContainerNames, &childOwn}),
         {L"selected", L"cellsize", L"sepimm"}},
    };
}

// Every class takes exactly its documented vocabulary: a known name is applied, not kept as a
// custom attribute, and a name of another class (or in another letter case) is kept.
TEST(AttributeVocabularyTest, EveryClassTakesItsVocabularyAndKeepsTheRest) {
    for (const Vocabulary& vocabulary : Vocabularies()) {
        // Each row gets a new control, so nothing kept for one class can show up in the check of
        // another.
        std::unique_ptr<CControlUI> control(vocabulary.make());
        for (const wchar_t* name : vocabulary.known) {
            // The value must not be empty. An empty value is not kept even for an unknown name, so
            // GetExtraAttribute would return null and an unrecognised name would pass as applied.
            control->ApplyAttribute(name, L"1");
            EXPECT_EQ(control->GetExtraAttribute(name), nullptr) << vocabulary.control << " " << name;
        }
        for (const wchar_t* name : vocabulary.foreign) {
            control->ApplyAttribute(name, L"1");
            // Compares the text and not the pointer; a null result, meaning the class took the
            // name after all, counts as a failure.
            EXPECT_STREQ(control->GetExtraAttribute(name), L"1") << vocabulary.control << " " << name;
        }
    }
}

// The first rule of the most derived class wins over a base class's rule of the same name.
TEST(AttributeVocabularyTest, ADerivedRuleShadowsTheBaseRuleOfTheSameName) {
    COptionUI option;
    option.ApplyAttribute(L"foreimage", L"tick.png");
    EXPECT_EQ(option.GetOptionForeImage(), L"tick.png");
    // The button's own image stays empty, so the base rule did not run in addition to the derived
    // one.
    EXPECT_EQ(option.GetForeImage(), L"");

    CProgressUI progress;
    progress.ApplyAttribute(L"foreimage", L"fill.png");
    EXPECT_EQ(progress.GetProgressImage(), L"fill.png");

    // The limit is set before the value, so that 20 already lies below it when it arrives. The
    // scroll bar below follows the same order with "range".
    CProgressUI bar;
    bar.ApplyAttribute(L"max", L"50");
    bar.ApplyAttribute(L"value", L"20");
    EXPECT_EQ(bar.GetProgressValue(), 20);
    // The word "value" means the scroll position here and the progress value above; each class
    // applies its own rule.
    CScrollBarUI scroll;
    scroll.ApplyAttribute(L"range", L"50");
    scroll.ApplyAttribute(L"value", L"20");
    EXPECT_EQ(scroll.GetScrollPos(), 20);
}

TEST(AttributeVocabularyTest, NullNamesAreIgnoredAndNullValuesReadAsEmpty) {
    CButtonUI button;
    button.ApplyAttribute(L"text", L"OK");
    // The text must still read "OK" afterwards: a null name touches no attribute.
    button.ApplyAttribute(nullptr, L"x");
    EXPECT_EQ(button.GetDisplayText(), L"OK");
    button.ApplyAttribute(L"text", nullptr);
    EXPECT_EQ(button.GetDisplayText(), L"");
    // A null value counts as empty, and an empty custom attribute is not stored, so the lookup
    // finds nothing.
    button.ApplyAttribute(L"custom", nullptr);
    EXPECT_EQ(button.GetExtraAttribute(L"custom"), nullptr);

    CContainerUI container;
    container.ApplyAttribute(L"childalign", L"right");
    // Read as empty, the value is none of the alignment words, so the earlier "right" stays.
    container.ApplyAttribute(L"childalign", nullptr);
    EXPECT_EQ(container.GetChildHorzAlign(), DT_RIGHT);
}

// The alignment words of a container map onto the DT_ constants; other words change nothing.
TEST(AttributeVocabularyTest, ContainerAlignmentWords) {
    // Each row gives the expected alignment on both axes, so a word that reached the wrong axis
    // would show. DT_LEFT and DT_TOP stand for an untouched axis: "center" works only for
    // childalign, "vcenter" only for childvalign, and "Right" fails because case matters.
    struct Case {
        const wchar_t* name;
        const wchar_t* value;
        int horz;
        int vert;
    } cases[] = {
        {L"childalign", L"center", DT_CENTER, DT_TOP},     {L"childalign", L"right", DT_RIGHT, DT_TOP},
        {L"childalign", L"Right", DT_LEFT, DT_TOP},        {L"childalign", L"vcenter", DT_LEFT, DT_TOP},
        {L"childvalign", L"vcenter", DT_LEFT, DT_VCENTER}, {L"childvalign", L"bottom", DT_LEFT, DT_BOTTOM},
        {L"childvalign", L"center", DT_LEFT, DT_TOP},
    };
    for (const Case& c : cases) {
        // A refused word leaves the old alignment in place, so each case needs a new layout. With
        // a shared one, "Right" would find DT_RIGHT left over from the row before it instead of
        // DT_LEFT.
        CHorizontalLayoutUI layout;
        layout.ApplyAttribute(c.name, c.value);
        EXPECT_EQ(layout.GetChildHorzAlign(), c.horz) << c.name << "=" << c.value;
        EXPECT_EQ(layout.GetChildVertAlign(), c.vert) << c.name << "=" << c.value;
    }
}

}  // namespace
