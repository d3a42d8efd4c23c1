/*
 * Makes fuzz cases for the skin loader: a set of files, sometimes an archive, and a list of
 * keyboard inputs. Make reseeds random_ and picks one of four kinds of case. One half of the class
 * writes markup, from Document down through Element and Attributes to Value; the other half
 * damages bytes, either of the given material_ or of freshly written output. The choices come from
 * one random sequence, so adding, removing or moving a draw changes what an old seed and index
 * produce from there on.
 */
#include "SkinCaseGenerator.h"

#include <stdlib.h>
#include <string.h>

namespace SkinKitFuzz {

namespace {

// Attribute families, as the controls' attribute tables name them.
const char* const kControlAttributes[] = {"name",        "text",
                                          "tooltip",     "pos",
                                          "padding",     "width",
                                          "height",      "minwidth",
                                          "minheight",   "maxwidth",
                                          "maxheight",   "float",
                                          "visible",     "enabled",
                                          "mouse",       "keyboard",
                                          "bkcolor",     "bkcolor1",
                                          "bkcolor2",    "bkcolor3",
                                          "bkimage",     "bordercolor",
                                          "bordersize",  "borderround",
                                          "borderstyle", "focusbordercolor",
                                          "colorhsl",    "menu",
                                          "virtualwnd",  "shortcut",
                                          "userdata",    "tag",
                                          "accname",     "cover"};
// The name tables need not be disjoint. A name listed in several families is only drawn more often
// for tags that have more than one of them.
const char* const kContainerAttributes[] = {
    "inset",        "mousechild", "vscrollbar",  "hscrollbar", "vscrollbarstyle", "hscrollbarstyle",
    "childpadding", "childalign", "childvalign", "sepheight",  "sepwidth",        "sepimm"};
const char* const kLabelAttributes[] = {"align",
                                        "valign",
                                        "font",
                                        "textcolor",
                                        "disabledtextcolor",
                                        "textpadding",
                                        "showhtml",
                                        "multiline",
                                        "endellipsis",
                                        "enabledeffect",
                                        "enabledstroke",
                                        "enabledshadow",
                                        "enabledluminous",
                                        "luminousfuzzy",
                                        "gradientangle",
                                        "gradientlength",
                                        "shadowoffset",
                                        "strokecolor",
                                        "textcolor1",
                                        "textshadowcolora",
                                        "textshadowcolorb"};
const char* const kButtonAttributes[] = {
    "normalimage",      "hotimage",        "pushedimage",       "focusedimage",
    "disabledimage",    "foreimage",       "hotforeimage",      "hotbkcolor",
    "hottextcolor",     "pushedtextcolor", "focusedtextcolor",  "fivestatusimage",
    "fadedelta",        "group",           "selected",          "selectedimage",
    "selectedhotimage", "selectedbkcolor", "selectedtextcolor", "page",
    "resizable",        "gripwidth"};
const char* const kValueAttributes[] = {"min",
                                        "max",
                                        "value",
                                        "hor",
                                        "foreimage",
                                        "thumbsize",
                                        "thumbimage",
                                        "thumbhotimage",
                                        "thumbpushedimage",
                                        "thumbdisabledimage",
                                        "thumbcolor",
                                        "step",
                                        "linesize",
                                        "range"};
// Font, textcolor and textpadding are repeated from the label table because RichEdit carries the
// field family without the label one.
const char* const kFieldAttributes[] = {
    "normalimage", "hotimage",     "focusedimage", "disabledimage",    "maxlength",   "readonly",
    "password",    "passwordchar", "digitsonly",   "selectallonfocus", "placeholder", "placeholdercolor",
    "fieldcolor",  "multiline",    "acceptreturn", "accepttab",        "plaintext",   "autovscroll",
    "autohscroll", "font",         "textcolor",    "textpadding",      "format"};
const char* const kLayoutAttributes[] = {"selected", "cellsize", "columns", "source"};
// One table serves lists, their rows, trees and combos, so a Combo may well be given a tree's
// expandimage and a Tree a combo's dropheight.
const char* const kListAttributes[] = {"multiselect",
                                       "itemheight",
                                       "virtualrows",
                                       "header",
                                       "itemfont",
                                       "itemtextcolor",
                                       "itemcolor",
                                       "itemhotcolor",
                                       "itemselectedcolor",
                                       "itemselectedtextcolor",
                                       "itemdisabledtextcolor",
                                       "itemimage",
                                       "itemhotimage",
                                       "itemselectedimage",
                                       "stripecolor",
                                       "gridcolor",
                                       "itemalign",
                                       "itemtextpadding",
                                       "itemmarkup",
                                       "indent",
                                       "checkboxes",
                                       "expandimage",
                                       "expandhotimage",
                                       "collapseimage",
                                       "collapsehotimage",
                                       "uncheckedimage",
                                       "checkedimage",
                                       "mixedimage",
                                       "expanded",
                                       "checked",
                                       "texts",
                                       "dropheight",
                                       "dropstyle",
                                       "normalimage",
                                       "hotimage",
                                       "pushedimage",
                                       "focusedimage",
                                       "disabledimage",
                                       "textpadding"};
const char* const kHostedAttributes[] = {"clsid",   "module",   "delaycreate", "url",
                                         "bkimage", "autoplay", "autosize",    "loop"};

// Each family is one bit, so a tag can combine several: Slider is label 2 + value 8 + button 4 =
// 14. AttributeName draws a family as 1u << Below(8) and uses 0xFF for all of them, so a ninth
// family needs both changed, and a case in its switch as well.
enum EFamily : unsigned {
    kContainer = 1,
    kLabel = 2,
    kButton = 4,
    kValue = 8,
    kField = 16,
    kLayout = 32,
    kList = 64,
    kHosted = 128
};

// One entry of the tag table. Families of 0 means that the tag has no vocabulary of its own;
// AttributeName then uses the common control attributes or, now and then, any family.
struct TTag {
    const char* name;
    unsigned families;
};

// Every tag of the builder's factory, a few in other letter cases, and tags it does not know.
const TTag kTags[] = {{"Control", 0},
                      {"Container", kContainer},
                      {"VerticalLayout", kContainer},
                      {"HorizontalLayout", kContainer},
                      {"VBox", kContainer},
                      {"HBox", kContainer},
                      {"vbox", kContainer},
                      {"Label", kLabel},
                      {"Text", kLabel},
                      {"Button", kLabel | kButton},
                      {"BUTTON", kLabel | kButton},
                      {"Option", kLabel | kButton},
                      {"CheckBox", kLabel | kButton},
                      {"Progress", kLabel | kValue},
                      {"Slider", kLabel | kValue | kButton},
                      {"ScrollBar", kValue},
                      {"Edit", kLabel | kField},
                      {"RichEdit", kContainer | kField},
                      {"DateTime", kLabel | kField},
                      {"TabLayout", kContainer | kLayout},
                      {"TileLayout", kContainer | kLayout},
                      {"ChildLayout", kContainer | kLayout},
                      {"List", kContainer | kList},
                      {"ListHeader", kContainer},
                      {"ListHeaderItem", kLabel | kButton},
                      {"ListTextElement", kLabel | kList},
                      {"ListLabelElement", kLabel | kList},
                      {"ListHBoxElement", kContainer | kList},
                      {"ListContainerElement", kContainer | kList},
                      {"Tree", kContainer | kList},
                      {"TreeView", kContainer | kList},
                      {"TreeNode", kContainer | kList},
                      {"Combo", kContainer | kList},
                      {"ComboBox", kContainer | kList},
                      {"ActiveX", kHosted},
                      {"WebBrowser", kHosted},
                      {"GifAnim", kHosted},
                      {"gifanim", kHosted},
                      {"Frobnicate", 0}};

// The window attributes the window manager reads, and one it does not.
const char* const kWindowAttributes[] = {"size",          "caption",
                                         "sizebox",       "roundcorner",
                                         "mininfo",       "maxinfo",
                                         "opacity",       "layeredopacity",
                                         "layeredimage",  "showdirty",
                                         "noactivate",    "defaultfontcolor",
                                         "linkfontcolor", "linkhoverfontcolor",
                                         "selectedcolor", "disabledfontcolor",
                                         "scale",         "mystery"};

// Used twice: SpecialValue writes these as group values into the markup, and GroupNames gives
// callers the same names as wide strings. Keeping one table makes both sides speak of the same
// groups.
const char* const kGroupNames[] = {"g", "h", "bottom", "0", ""};

// Ordinary sizes beside the limits of a 32-bit int, values beyond them, and texts that are not
// whole decimal numbers. Value may put any of these into any attribute, not just numeric ones.
const char* const kNumbers[] = {"0",    "1",     "-1",         "2",           "10",          "300",
                                "4096", "65535", "2147483647", "-2147483648", "99999999999", "-99999",
                                "abc",  "",      "3.5",        "0x10",        "+7",          "1e9"};

// Well-formed eight-digit colours mixed with a missing #, a # alone, too many digits, letters that
// are not hexadecimal, and nothing at all.
const char* const kColors[] = {"#FFFFFFFF",   "#00000000", "#80FF0000", "FF00FF00", "#",
                               "#FFFFFFFFFF", "#zz",       "",          "0",        "#FF000000"};

const char* const kBooleans[] = {"true", "false", "TRUE", "", "1"};

// Holds balanced markup, unclosed and stray closing tags, oversized numbers and cut-off
// placeholders. The last entry is already escaped; Escape escapes it once more, so a reader that
// decodes once gets the entity text itself and not the characters.
const char* const kMarkup[] = {"{b}bold{/b}",
                               "<i>it</i>",
                               "{a link}go{/a}",
                               "{f 1}f{/f}",
                               "{f Tahoma 99999 bold}x{/f}",
                               "{c #FF0000}c{/c}",
                               "{x 100000}",
                               "{y -5}",
                               "{p 99999}",
                               "{n}",
                               "{i dot.png 3 1}",
                               "{i big.gif}",
                               "{i missing.png}",
                               "{i file='dot.png' dest='0,0,9,9'}",
                               "{r}{b}{/r}",
                               "{s}sel{/s}",
                               "{v center}",
                               "{u}",
                               "{/b}{/a}{/f}",
                               "<<>>{{}}",
                               "%{1}",
                               "%{2}%{2}",
                               "%{99999999999}",
                               "%{",
                               "&amp;&lt;"};

// Prepares text for an attribute value in double quotes, so a&b becomes a&amp;b. Single quotes
// pass unchanged, which the image descriptors rely on to quote their own values inside the
// attribute.
std::string Escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

Bytes ToBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Writes the value with its lowest byte first and stops at the end of the buffer. Writing
// 0x01020304 at offset 0 of a two-byte buffer stores 04 03 and drops the rest; an offset past the
// end writes nothing. Callers can therefore aim at offsets without checking them.
void PutU32At(Bytes& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4 && at + i < bytes.size(); ++i)
        bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace

const std::vector<std::wstring>& GroupNames() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid.
    static const std::vector<std::wstring> names = [] {
        std::vector<std::wstring> out;
        // Widens each name character by character, which is right only while the table holds plain
        // ASCII. For the empty name both pointers are equal and an empty string results.
        for (const char* name : kGroupNames)
            out.emplace_back(name, name + strlen(name));
        return out;
    }();
    return names;
}

// Writes one decimal number to a line, the form that ParseInputs reads back.
std::string InputsText(const std::vector<unsigned>& inputs) {
    std::string out;
    for (const unsigned input : inputs)
        out += std::to_string(input) + "\n";
    return out;
}

std::vector<unsigned> ParseInputs(const std::string& text) {
    std::vector<unsigned> inputs;
    const char* at = text.c_str();
    // Each round starts where the last number ended. The line break in between needs no handling,
    // because strtoul skips leading white space.
    for (char* end = nullptr;; at = end) {
        const unsigned long value = strtoul(at, &end, 10);
        // When strtoul finds no digits it sets end back to its starting point. This ends the loop
        // after the last line break and also at the first text that is not a number: "37 x 5"
        // gives just 37.
        if (end == at)
            break;
        inputs.push_back(static_cast<unsigned>(value));
    }
    return inputs;
}

// The switch has no default, so a compiler can warn when a kind is added without a name. The last
// return serves values outside the enumeration.
const char* KindName(TSkinCase::Kind kind) {
    switch (kind) {
        case TSkinCase::Kind::Grammar:
            return "grammar";
        case TSkinCase::Kind::MutatedSkin:
            return "mutated skin";
        case TSkinCase::Kind::CorruptImages:
            return "corrupt images";
        case TSkinCase::Kind::CorruptArchive:
            return "corrupt archive";
    }
    return "?";
}

TSkinCase CSkinCaseGenerator::Make(unsigned seed, unsigned index) {
    // Reseeding here makes a case depend on seed and index alone, so one case can be made again
    // without running those before it. The sum is unsigned and may wrap: seed 1 and index 2 give
    // 1000003 + 15838 + 1 = 1015842.
    random_.seed(seed * 1000003u + index * 7919u + 1u);
    TSkinCase result;
    const size_t roll = Below(20);
    // Of the twenty rolls, 0 to 9 give Grammar, 10 to 13 MutatedSkin, 14 to 16 CorruptImages and
    // 17 to 19 CorruptArchive, which is 50, 20, 15 and 15 percent.
    result.kind = roll < 10   ? TSkinCase::Kind::Grammar
                  : roll < 14 ? TSkinCase::Kind::MutatedSkin
                  : roll < 17 ? TSkinCase::Kind::CorruptImages
                              : TSkinCase::Kind::CorruptArchive;
    // Every kind starts with the images, so that the names ImageName writes into the markup have
    // real files to find.
    std::vector<std::pair<std::wstring, Bytes>> files = Images();
    switch (result.kind) {
        case TSkinCase::Kind::Grammar:
            files.push_back({L"mainframe.xml", ToBytes(Document())});
            // A second complete document, the target of the Include elements. Either document may
            // include the other or itself, so cases with circular includes come up too.
            files.push_back({L"inc.xml", ToBytes(Document())});
            break;
        case TSkinCase::Kind::MutatedSkin:
            // Replacing numbers keeps the markup's structure and so gets odd values past the
            // parser; Mutate may hit any byte, tags and quotes included.
            files.push_back({L"mainframe.xml", OneIn(3) ? ToBytes(ReplaceNumbers(material_.document))
                                                        : Mutate(ToBytes(material_.document))});
            break;
        case TSkinCase::Kind::CorruptImages:
            for (auto& file : files)
                file.second = CorruptImage(std::move(file.second));
            // The document is left undamaged here, so that loading gets as far as the broken
            // images.
            files.push_back({L"mainframe.xml", ToBytes(OneIn(2) ? material_.document : Document())});
            break;
        case TSkinCase::Kind::CorruptArchive: {
            Bytes archive = material_.archive;
            // Half the cases damage the given archive and the others a new one, holding a
            // generated document and the same images that also lie loose beside it.
            if (OneIn(2)) {
                std::vector<std::pair<std::string, Bytes>> items = {{"mainframe.xml", ToBytes(Document())}};
                // The file names are narrowed character by character, which works because they are
                // ASCII; a name with other characters would be mangled.
                for (const auto& image : files)
                    items.push_back({std::string(image.first.begin(), image.first.end()), image.second});
                archive = SkinKitTest::EncodeStoredZip(items);
            }
            files.push_back({L"update.zip", CorruptArchive(std::move(archive))});
            // Set for this kind alone; the others leave the member as TSkinCase initialises it.
            result.archive = L"update.zip";
            break;
        }
    }
    result.files = std::move(files);
    result.inputs = Inputs();
    return result;
}

// Input -------------------------------------------------------------------------------------------

std::vector<unsigned> CSkinCaseGenerator::Inputs() {
    // F4 and Tab are listed twice and so come up twice as often as the other keys.
    const unsigned keys[] = {VK_LEFT, VK_RIGHT, VK_UP,     VK_DOWN, VK_HOME,     VK_END,      VK_PRIOR,
                             VK_NEXT, VK_F4,    VK_ESCAPE, VK_ADD,  VK_SUBTRACT, VK_OEM_PLUS, VK_OEM_MINUS,
                             VK_TAB,  VK_SPACE, VK_RETURN, VK_BACK, VK_DELETE,   VK_F4,       VK_TAB};
    const wchar_t characters[] = {L'a', L'Z', L'1', L'+', L'-', L' ', L'\r', L'\t', 0x4E2D, 0x01};
    std::vector<unsigned> inputs;
    // Gives 4 to 27 inputs.
    for (size_t i = 4 + Below(24); i > 0; --i) {
        // Characters and virtual-key codes share one list of numbers. Adding kTypedCharacter marks
        // an entry as a typed character, so whoever replays the list must compare with that offset
        // and subtract it.
        if (OneIn(3))
            inputs.push_back(kTypedCharacter + Pick(characters));
        else
            inputs.push_back(Pick(keys));
    }
    return inputs;
}

// Grammar ---------------------------------------------------------------------------------------

std::string CSkinCaseGenerator::Document() {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Window";
    // Up to four window attributes. The names are drawn independently, so one may appear twice.
    for (size_t i = Below(5); i > 0; --i) {
        const std::string name = Pick(kWindowAttributes);
        out += " " + name + "=\"" + Escape(Value(name)) + "\"";
    }
    out += ">";
    Resources(out);
    // Limits the number of elements in the whole document, not per branch, since Element counts it
    // down by reference. About one document in ten is allowed a large tree.
    int budget = OneIn(10) ? 2000 : 120;
    if (OneIn(25)) {
        // A deep chain, sometimes beyond what the builder takes.
        const size_t levels = 100 + Below(300);
        for (size_t i = 0; i < levels; ++i)
            out += "<VBox>";
        out += "<Button text=\"deep\"/>";
        for (size_t i = 0; i < levels; ++i)
            out += "</VBox>";
    }
    // One or two root elements, sharing what there is of the budget; a large first tree can leave
    // the second with nothing.
    for (size_t i = 1 + Below(2); i > 0; --i)
        Element(out, 0, budget);
    // Definitions can also follow the elements that use them, and may repeat an id or a name
    // already defined at the top.
    if (OneIn(4))
        Resources(out);
    return out + "</Window>";
}

// Writes up to five definitions of fonts, images, default attributes and language texts. Ids come
// from a small range, so duplicates and references that match are both common.
void CSkinCaseGenerator::Resources(std::string& out) {
    for (size_t i = Below(6); i > 0; --i) {
        switch (Below(4)) {
            case 0:
                // The name of forty letters is longer than the 32 characters that a Windows
                // LOGFONT has for a face name. It is drawn one time in five, an empty name in a
                // quarter of the rest, and Tahoma otherwise.
                out += "<Font id=\"" + std::to_string(Below(6) - 1) + "\" name=\"" +
                       (OneIn(5)   ? std::string(40, 'W')
                        : OneIn(4) ? ""
                                   : "Tahoma") +
                       "\" size=\"" + Number() + "\" bold=\"" + Pick(kBooleans) + "\" italic=\"" +
                       Pick(kBooleans) + "\" default=\"" + Pick(kBooleans) + "\" shared=\"" +
                       Pick(kBooleans) + "\"/>";
                break;
            case 1:
                out += "<Image name=\"" + ImageName() + "\" mask=\"" + Color() + "\"" +
                       (OneIn(4) ? " restype=\"PNG\"" : "") + "/>";
                break;
            case 2:
                // The whole attribute list becomes the value of one attribute, so its inner double
                // quotes have to be escaped.
                out += "<Default name=\"" + std::string(Pick(kTags).name) + "\" value=\"" +
                       Escape(AttributeList()) + "\" shared=\"" + Pick(kBooleans) + "\"/>";
                break;
            default:
                // The ids 0 to 3 are the same range that Text uses for its %{0} to %{3}
                // placeholders, so many of those resolve. The value comes from Text as well and
                // may hold placeholders of its own, even for the same id.
                out += "<MultiLanguage id=\"" + std::to_string(Below(4)) + "\" value=\"" + Escape(Text()) +
                       "\"/>";
                break;
        }
    }
}

// Writes one element and, by recursion, its children.
void CSkinCaseGenerator::Element(std::string& out, int depth, int& budget) {
    // Each call costs one unit, an Include too. Once the budget is spent, calls return without
    // writing, while the parents already open still write their closing tags, so the markup stays
    // balanced.
    if (--budget < 0)
        return;
    if (OneIn(12)) {
        // The sources cover the other document, this one, a file that does not exist, an empty
        // name and a bare number.
        const char* const sources[] = {"inc.xml", "mainframe.xml", "missing.xml", "", "12"};
        out += "<Include source=\"" + std::string(Pick(sources)) + "\" count=\"" +
               (OneIn(3) ? Number() : std::to_string(Below(4))) + "\"/>";
        return;
    }
    const TTag& picked = Pick(kTags);
    const std::string tag = picked.name;
    out += "<" + tag + Attributes(picked.families);
    // Elements at depth 0 to 5 may have up to four children; at depth 6 each is a leaf. The tag
    // plays no part in this, so a Label or a Slider can be given children as well.
    const size_t children = depth < 6 && !OneIn(3) ? Below(5) : 0;
    if (children == 0) {
        out += "/>";
        return;
    }
    out += ">";
    for (size_t i = 0; i < children; ++i)
        Element(out, depth + 1, budget);
    out += "</" + tag + ">";
}

std::string CSkinCaseGenerator::AttributeName(unsigned families) {
    // Mostly the tag's own vocabulary; sometimes another class's, which the control must ignore.
    if (OneIn(2) || families == 0 || OneIn(10)) {
        // Seven times in eight the answer is an attribute common to all controls. Otherwise the
        // mask is widened to all eight families and the draw below may pick from any table.
        if (!OneIn(8))
            return Pick(kControlAttributes);
        families = 0xFF;
    }
    // Draws single bits until one lies in the mask, so each family of the tag is equally likely
    // whatever the length of its table. For Slider, with 14, draws of 2, 4 and 8 count and the
    // rest are repeated. The mask is never zero at this point, as a zero has either returned above
    // or become 0xFF; with zero the loop could not end.
    for (;;) {
        const unsigned family = 1u << Below(8);
        if (!(families & family))
            continue;
        switch (family) {
            case kContainer:
                return Pick(kContainerAttributes);
            case kLabel:
                return Pick(kLabelAttributes);
            case kButton:
                return Pick(kButtonAttributes);
            case kValue:
                return Pick(kValueAttributes);
            case kField:
                return Pick(kFieldAttributes);
            case kLayout:
                return Pick(kLayoutAttributes);
            case kList:
                return Pick(kListAttributes);
            // Only kHosted is left for the default, which also gives each path of the switch a
            // return.
            default:
                return Pick(kHostedAttributes);
        }
    }
}

// Up to six attributes. The same name may come twice in one element, which well-formed XML
// forbids, so the parser's handling of duplicates is exercised too.
std::string CSkinCaseGenerator::Attributes(unsigned families) {
    std::string out;
    for (size_t i = Below(7); i > 0; --i) {
        const std::string name = AttributeName(families);
        out += " " + name + "=\"" + Escape(Value(name)) + "\"";
    }
    return out;
}

// Chooses a value that suits the attribute's name, so that most values get past the first check of
// whatever reads them. The tests run from exact names to parts of names, and the first match wins.
std::string CSkinCaseGenerator::Value(const std::string& name) {
    // Comes before all other tests, so that any attribute can receive a value of the wrong type.
    if (OneIn(12))
        return Pick(kNumbers);
    // Null alone means that the name has no words of its own. An empty string is a valid pick and
    // is returned like any other.
    if (const char* special = SpecialValue(name))
        return special;
    if (name == "format")
        return DateFormat();
    // Matching a part of the name covers bkimage, thumbhotimage and the like without listing them.
    // The colour test below works the same way and so also catches colorhsl.
    if (name.find("image") != std::string::npos)
        return ImageDescriptor();
    if (name.find("color") != std::string::npos)
        return Color();
    if (name == "text" || name == "tooltip" || name == "userdata")
        return Text();
    // Names such as vscrollbarstyle take a list of attributes as their value. AttributeList calls
    // Value again for each entry, so lists can nest.
    if (name.find("style") != std::string::npos)
        return AttributeList();
    const char* const rects[] = {"pos",     "padding",     "inset",       "textpadding", "bordersize",
                                 "size",    "caption",     "sizebox",     "roundcorner", "mininfo",
                                 "maxinfo", "borderround", "shadowoffset"};
    for (const char* rect : rects) {
        if (name == rect)
            return Rect();
    }
    const char* const words[] = {"true", "false", "center", "right", "vcenter", "bottom", "wrap", "g", "top"};
    // What is left gets a number or a word, with no regard to which of them the attribute expects.
    return OneIn(2) ? Number() : Pick(words);
}

// Values of attributes that take words of their own; null for the others.
const char* CSkinCaseGenerator::SpecialValue(const std::string& name) {
    if (name == "group")
        return Pick(kGroupNames);
    if (name == "clsid") {
        // Class ids in both notations, by name and in braces, along with malformed and empty ones.
        const char* const classes[] = {"Scripting.Dictionary",
                                       "{8856F961-340A-11D0-A96B-00C04FD705A2}",
                                       "Shell.Explorer.2",
                                       "{00000000-0000-0000-0000-000000000000}",
                                       "{not a class}",
                                       "ADODB.Stream",
                                       ""};
        return Pick(classes);
    }
    if (name == "module") {
        const char* const modules[] = {"missing.dll", "mainframe.xml", "kernel32.dll", "", "..\\x.dll"};
        return Pick(modules);
    }
    if (name == "url") {
        const char* const urls[] = {"about:blank", "", "res://nothing/x", "file:///Z:/nothing",
                                    "javascript:1"};
        return Pick(urls);
    }
    if (name == "source") {
        const char* const sources[] = {"inc.xml", "missing.xml", "", "dot.png", "12"};
        return Pick(sources);
    }
    if (name == "header") {
        const char* const headers[] = {"hidden", "shown", ""};
        return Pick(headers);
    }
    if (name == "page") {
        // The first three refer to a control called tabs, which exists only if the name branch
        // below has given that name to some element. The others have an unknown control or lack a
        // part around the colon.
        const char* const pages[] = {"tabs:0", "tabs:1", "tabs:99999", "nothing:0", ":", "tabs:"};
        return Pick(pages);
    }
    if (name == "texts") {
        const char* const texts[] = {"a|b|c", "|||", "", "one"};
        return Pick(texts);
    }
    if (name == "passwordchar") {
        const char* const chars[] = {"*", "", "ab", "0"};
        return Pick(chars);
    }
    // One name in three becomes tabs, the target of the page values. In the other cases the
    // function falls through to null, and Value finds something else.
    if (name == "name" && OneIn(3))
        return "tabs";
    return nullptr;
}

// Formats of the date picker's language, from plain to long and many-fielded.
std::string CSkinCaseGenerator::DateFormat() {
    // Quoted text, an empty pair of quotes and a single quote are among the parts, so many formats
    // end inside an open quotation.
    const char* const parts[] = {"d",  "dd",  "ddd", "dddd", "M", "MMMM", "y", "yyyy",
                                 "gg", "'-'", "''",  "'",    " ", "H:mm", "tt"};
    std::string out;
    // Usually up to seven parts, but one time in six between 20 and 419, to produce very long
    // results.
    const size_t count = OneIn(6) ? 20 + Below(400) : Below(8);
    for (size_t i = 0; i < count; ++i)
        out += Pick(parts);
    return out;
}

std::string CSkinCaseGenerator::Number() {
    return Pick(kNumbers);
}

// Joins one to four numbers, so rectangles with too few parts are frequent.
std::string CSkinCaseGenerator::Rect() {
    std::string out;
    // The comma fills three of the six places and is drawn half the time. The empty separator runs
    // two numbers together: 10 and 300 become 10300.
    const char* const separators[] = {",", ",", ",", " ", ";", ""};
    for (size_t i = 1 + Below(4); i > 0; --i)
        out += Number() + (i > 1 ? Pick(separators) : "");
    return out;
}

std::string CSkinCaseGenerator::Color() {
    if (OneIn(3)) {
        // At most # plus eight digits and the terminator, ten characters in all.
        char text[16];
        snprintf(text, sizeof(text), "#%08X", static_cast<unsigned>(random_()));
        return text;
    }
    return Pick(kColors);
}

std::string CSkinCaseGenerator::ImageName() {
    // Images always supplies dot.png, big.gif, tall.bmp, hdr.png and broken.png. The other names
    // depend on the material or lead to no file, and two of them are paths instead of plain names.
    const char* const names[] = {"dot.png",         "big.gif",
                                 "logo.png",        "button_normal.png",
                                 "progress_bk.png", "missing.png",
                                 "hdr.png",         "broken.png",
                                 "tall.bmp",        "",
                                 "..\\..\\x.png",   "C:\\nothing\\here.png"};
    return Pick(names);
}

std::string CSkinCaseGenerator::ImageDescriptor() {
    if (OneIn(4))
        return ImageName();
    // The parts are quoted with single quotes because the whole descriptor ends up in an attribute
    // with double quotes.
    std::string out = "file='" + ImageName() + "'";
    // File, in another letter case, repeats the key that the descriptor starts with and gets a
    // boolean as its value.
    const char* const keys[] = {"dest",   "source", "corner", "scale9", "fade",    "hole", "xtiled",
                                "ytiled", "mask",   "color",  "res",    "restype", "hsl",  "File"};
    for (size_t i = Below(6); i > 0; --i) {
        const std::string key = Pick(keys);
        std::string value;
        if (key == "dest" || key == "source" || key == "corner" || key == "scale9")
            value = Rect();
        else if (key == "mask" || key == "color")
            value = Color();
        else if (key == "fade")
            value = Number();
        else if (key == "res" || key == "restype")
            value = OneIn(2) ? "*COLOR*" : Number();
        else
            value = Pick(kBooleans);
        // One time in ten the space is left out, so that a key directly follows the closing quote
        // of the value before it.
        out += (OneIn(10) ? "" : " ") + key + "='" + value + "'";
    }
    return out;
}

// Strings together one to four pieces: plain words, a placeholder, an ampersand or a very long
// run, and markup. Callers escape the result, so the ampersand and angle brackets survive as text.
std::string CSkinCaseGenerator::Text() {
    std::string out;
    for (size_t i = 1 + Below(4); i > 0; --i) {
        switch (Below(4)) {
            case 0:
                out += "plain text ";
                break;
            case 1:
                out += "%{" + std::to_string(Below(4)) + "}";
                break;
            case 2:
                // The long run has 3000 to 5999 characters, to go beyond buffers of a fixed size.
                out += OneIn(10) ? std::string(3000 + Below(3000), 'x') : std::string("a&b");
                break;
            default:
                out += Pick(kMarkup);
                break;
        }
    }
    return out;
}

std::string CSkinCaseGenerator::AttributeList() {
    std::string out;
    for (size_t i = Below(4); i > 0; --i) {
        // Value may come back here for a name containing style. No depth limit stops this; it ends
        // because a list has at most three entries and few names lead back.
        const std::string name = AttributeName(0xFF);
        std::string value = Value(name);
        // A nested list brings double quotes of its own, which would end this value early. They
        // become single quotes, so width="3" inside a style is written as width='3'.
        for (char& c : value) {
            if (c == '"')
                c = '\'';
        }
        out += name + "=\"" + value + "\" ";
    }
    // An opening quote without its partner, placed last so that the entries before it can still be
    // read.
    if (OneIn(8))
        out += "broken=\"unterminated";
    return out;
}

// Damage ------------------------------------------------------------------------------------------

Bytes CSkinCaseGenerator::Mutate(Bytes bytes) {
    // Makes one to eight edits. An erase can empty the buffer, and the loop then stops, because
    // there is no position left to draw.
    for (size_t i = 1 + Below(8); i > 0 && !bytes.empty(); --i) {
        const size_t at = Below(bytes.size());
        switch (Below(5)) {
            case 0:
                // Flips a single bit, the smallest change possible; in text this often gives a
                // similar character.
                bytes[at] ^= static_cast<unsigned char>(1u << Below(8));
                break;
            case 1:
                bytes[at] = static_cast<unsigned char>(random_());
                break;
            case 2:
                // Removes 1 to 64 bytes but never past the end: at position 10 of 12 bytes, at
                // most two go.
                bytes.erase(bytes.begin() + at, bytes.begin() + std::min(bytes.size(), at + 1 + Below(64)));
                break;
            case 3:
                bytes.insert(bytes.begin() + at, static_cast<unsigned char>(random_()));
                break;
            default: {
                // A run of the document copied elsewhere: repeated elements and attributes.
                const size_t from = Below(bytes.size());
                const size_t length = std::min(bytes.size() - from, 1 + Below(200));
                // The run is copied out first, because inserting a range of a vector into the same
                // vector is undefined.
                const Bytes run(bytes.begin() + from, bytes.begin() + from + length);
                bytes.insert(bytes.begin() + at, run.begin(), run.end());
                break;
            }
        }
    }
    return bytes;
}

// Swaps about a quarter of the numbers for entries of kNumbers and leaves all other characters
// alone.
std::string CSkinCaseGenerator::ReplaceNumbers(std::string text) {
    for (size_t i = 0; i < text.size(); ++i) {
        // The draw is made for each digit, not each number. If the 4 of 480 is passed over, the 8
        // gets its own chance, and 80 may be replaced with the 4 still in front.
        if (text[i] < '0' || text[i] > '9' || !OneIn(4))
            continue;
        size_t end = i;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        const std::string number = Number();
        text.replace(i, end - i, number);
        // Moves past the inserted text so that its digits are not replaced again. The loop's own
        // step then skips one more character, which costs nothing, since the run of digits ended
        // just before it.
        i += number.size();
    }
    return text;
}

// Returns the given images plus small files made here, under the names that ImageName writes into
// the markup.
std::vector<std::pair<std::wstring, Bytes>> CSkinCaseGenerator::Images() {
    std::vector<std::pair<std::wstring, Bytes>> files = material_.images;
    files.push_back({L"dot.png", SkinKitTest::EncodePng(1, 1, {0xFFFF0000})});
    files.push_back({L"tall.bmp", SkinKitTest::EncodeBmp24(1, 3, {0xFF00FF00, 0xFF0000FF, 0xFFFF0000})});
    // A GIF whose screen is far larger than its one pixel.
    Bytes gif = {'G', 'I', 'F', '8', '9',  'a',  0,    0x40, 0,    0x40, 0x80, 0,
                 0,   0,   0,   0,   0xFF, 0xFF, 0xFF, 0x2C, 0,    0,    0,    0,
                 1,   0,   1,   0,   0,    0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    files.push_back({L"big.gif", gif});
    const char hdr[] = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 8\n\x02\x02\x00\x08";
    // The length comes from the array because the data contains a zero byte, where a string
    // constructor would stop. The 1 taken off is the terminator.
    files.push_back({L"hdr.png", Bytes(hdr, hdr + sizeof(hdr) - 1)});
    // Half of a real image. Without any material, files[0] is dot.png, the first one added above,
    // so there is always something to cut.
    Bytes broken = material_.images.empty() ? files[0].second : material_.images[0].second;
    broken.resize(broken.size() / 2);
    files.push_back({L"broken.png", broken});
    return files;
}

Bytes CSkinCaseGenerator::CorruptImage(Bytes image) {
    // Images under 32 bytes go to Mutate. The patches below reach up to byte 25, and cutting needs
    // a size above zero, so both can rely on this check.
    if (image.size() < 32 || OneIn(4))
        return Mutate(std::move(image));
    switch (Below(3)) {
        case 0:
            // A PNG's width and height, or a BMP's, patched to something large.
            PutU32At(image, OneIn(2) ? 16 : 18, static_cast<uint32_t>(random_()));
            // The two offsets are drawn separately and without looking at the format. A PNG may
            // thus be patched at the BMP's places, which changes parts of two neighbouring fields.
            PutU32At(image, OneIn(2) ? 20 : 22, static_cast<uint32_t>(random_()));
            break;
        case 1:
            // The new size is below the old one, so this always cuts something, at times the whole
            // file.
            image.resize(Below(image.size()));
            break;
        default:
            return Mutate(std::move(image));
    }
    return image;
}

Bytes CSkinCaseGenerator::CorruptArchive(Bytes archive) {
    // The marks that open a ZIP file's local headers, directory entries and end record. They are
    // compared as they lie in memory, which matches the file on a little-endian machine.
    const uint32_t signatures[] = {0x04034b50, 0x02014b50, 0x06054b50};
    // Sizes, offsets and counts of local headers, the directory and its end record.
    for (size_t i = 1 + Below(4); i > 0; --i) {
        const uint32_t signature = Pick(signatures);
        // Adding 4 on the left avoids the subtraction size - 4, which would wrap around for an
        // archive shorter than four bytes.
        for (size_t at = 0; at + 4 <= archive.size(); ++at) {
            // The draw comes after the comparison, so it is made for real matches only; about half
            // of them are patched in each round.
            if (memcmp(&archive[at], &signature, 4) != 0 || !OneIn(2))
                continue;
            const uint32_t values[] = {0xFFFFFFFFu, 0x7FFFFFFFu, 0x40000000u,
                                       0u,          1u,          static_cast<uint32_t>(random_())};
            // Aims at even offsets from 4 to 30 after the start of the mark, which suits the
            // 16-bit and 32-bit fields of these records. Four bytes are written, so two short
            // neighbours may change together. Near the end of the archive PutU32At drops what does
            // not fit.
            PutU32At(archive, at + 4 + 2 * Below(14), Pick(values));
        }
    }
    // A third of the archives also get random edits, which can hit the marks themselves or the
    // stored data.
    return OneIn(3) ? Mutate(std::move(archive)) : archive;
}

}  // namespace SkinKitFuzz
