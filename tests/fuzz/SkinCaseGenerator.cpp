#include "SkinCaseGenerator.h"

#include <string.h>

namespace SkinKitFuzz {

namespace {

// The builder's control tags, some in other letter cases, and tags it does not know.
const char* const kTags[] = {
    "Control",  "Container", "VerticalLayout", "HorizontalLayout", "VBox",      "HBox", "Label",  "Text",
    "Button",   "Option",    "CheckBox",       "Progress",         "ScrollBar", "vbox", "BUTTON", "GifAnim",
    "TreeNode", "List",      "Frobnicate"};

const char* const kCommonAttributes[] = {
    "name",        "text",       "tooltip",     "pos",         "padding",
    "width",       "height",     "minwidth",    "minheight",   "maxwidth",
    "maxheight",   "float",      "visible",     "enabled",     "mouse",
    "keyboard",    "bkcolor",    "bkcolor2",    "bkcolor3",    "bkimage",
    "bordercolor", "bordersize", "borderround", "borderstyle", "focusbordercolor",
    "colorhsl",    "menu",       "virtualwnd",  "shortcut",    "userdata",
    "tag",         "cover"};

const char* const kClassAttributes[] = {
    // Containers.
    "inset", "mousechild", "vscrollbar", "hscrollbar", "vscrollbarstyle", "hscrollbarstyle", "childpadding",
    "childalign", "childvalign",
    // Labels and texts.
    "align", "valign", "font", "textcolor", "disabledtextcolor", "textpadding", "showhtml", "multiline",
    "endellipsis", "enabledeffect", "enabledstroke", "enabledshadow", "enabledluminous", "luminousfuzzy",
    "gradientangle", "gradientlength", "shadowoffset", "strokecolor", "textcolor1", "textshadowcolora",
    "textshadowcolorb",
    // Buttons and options.
    "normalimage", "hotimage", "pushedimage", "focusedimage", "disabledimage", "foreimage", "hotforeimage",
    "hotbkcolor", "hottextcolor", "pushedtextcolor", "focusedtextcolor", "fivestatusimage", "fadedelta",
    "group", "selected", "selectedimage", "selectedhotimage", "selectedbkcolor", "selectedtextcolor",
    // Progress.
    "min", "max", "value", "hor"};

const char* const kWindowAttributes[] = {
    "size",          "caption",        "sizebox",           "roundcorner", "mininfo",    "maxinfo",
    "opacity",       "layeredopacity", "layeredimage",      "showdirty",   "noactivate", "defaultfontcolor",
    "linkfontcolor", "selectedcolor",  "disabledfontcolor", "mystery"};

const char* const kNumbers[] = {"0",    "1",     "-1",         "2",           "10",          "300",
                                "4096", "65535", "2147483647", "-2147483648", "99999999999", "-99999",
                                "abc",  "",      "3.5",        "0x10",        "+7",          "1e9"};

const char* const kColors[] = {"#FFFFFFFF",   "#00000000", "#80FF0000", "FF00FF00", "#",
                               "#FFFFFFFFFF", "#zz",       "",          "0",        "#FF000000"};

const char* const kBooleans[] = {"true", "false", "TRUE", "", "1"};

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

void PutU32At(Bytes& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4 && at + i < bytes.size(); ++i)
        bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace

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
    random_.seed(seed * 1000003u + index * 7919u + 1u);
    TSkinCase result;
    const size_t roll = Below(20);
    result.kind = roll < 10   ? TSkinCase::Kind::Grammar
                  : roll < 14 ? TSkinCase::Kind::MutatedSkin
                  : roll < 17 ? TSkinCase::Kind::CorruptImages
                              : TSkinCase::Kind::CorruptArchive;
    std::vector<std::pair<std::wstring, Bytes>> files = Images();
    switch (result.kind) {
        case TSkinCase::Kind::Grammar:
            files.push_back({L"mainframe.xml", ToBytes(Document())});
            files.push_back({L"inc.xml", ToBytes(Document())});
            break;
        case TSkinCase::Kind::MutatedSkin:
            files.push_back({L"mainframe.xml", OneIn(3) ? ToBytes(ReplaceNumbers(material_.document))
                                                        : Mutate(ToBytes(material_.document))});
            break;
        case TSkinCase::Kind::CorruptImages:
            for (auto& file : files)
                file.second = CorruptImage(std::move(file.second));
            files.push_back({L"mainframe.xml", ToBytes(OneIn(2) ? material_.document : Document())});
            break;
        case TSkinCase::Kind::CorruptArchive: {
            Bytes archive = material_.archive;
            if (OneIn(2)) {
                std::vector<std::pair<std::string, Bytes>> items = {{"mainframe.xml", ToBytes(Document())}};
                for (const auto& image : files)
                    items.push_back({std::string(image.first.begin(), image.first.end()), image.second});
                archive = SkinKitTest::EncodeStoredZip(items);
            }
            files.push_back({L"update.zip", CorruptArchive(std::move(archive))});
            result.archive = L"update.zip";
            break;
        }
    }
    result.files = std::move(files);
    return result;
}

// Grammar ---------------------------------------------------------------------------------------

std::string CSkinCaseGenerator::Document() {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Window";
    for (size_t i = Below(5); i > 0; --i) {
        const std::string name = Pick(kWindowAttributes);
        out += " " + name + "=\"" + Escape(Value(name)) + "\"";
    }
    out += ">";
    Resources(out);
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
    for (size_t i = 1 + Below(2); i > 0; --i)
        Element(out, 0, budget);
    if (OneIn(4))
        Resources(out);
    return out + "</Window>";
}

void CSkinCaseGenerator::Resources(std::string& out) {
    for (size_t i = Below(6); i > 0; --i) {
        switch (Below(4)) {
            case 0:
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
                out += "<Default name=\"" + std::string(Pick(kTags)) + "\" value=\"" +
                       Escape(AttributeList()) + "\" shared=\"" + Pick(kBooleans) + "\"/>";
                break;
            default:
                out += "<MultiLanguage id=\"" + std::to_string(Below(4)) + "\" value=\"" + Escape(Text()) +
                       "\"/>";
                break;
        }
    }
}

void CSkinCaseGenerator::Element(std::string& out, int depth, int& budget) {
    if (--budget < 0)
        return;
    if (OneIn(12)) {
        const char* const sources[] = {"inc.xml", "mainframe.xml", "missing.xml", "", "12"};
        out += "<Include source=\"" + std::string(Pick(sources)) + "\" count=\"" +
               (OneIn(3) ? Number() : std::to_string(Below(4))) + "\"/>";
        return;
    }
    const char* const tag = Pick(kTags);
    out += "<" + std::string(tag) + Attributes(tag);
    const size_t children = depth < 6 && !OneIn(3) ? Below(5) : 0;
    if (children == 0) {
        out += "/>";
        return;
    }
    out += ">";
    for (size_t i = 0; i < children; ++i)
        Element(out, depth + 1, budget);
    out += "</" + std::string(tag) + ">";
}

std::string CSkinCaseGenerator::Attributes(const char*) {
    std::string out;
    for (size_t i = Below(7); i > 0; --i) {
        const std::string name = OneIn(2) ? Pick(kCommonAttributes) : Pick(kClassAttributes);
        out += " " + name + "=\"" + Escape(Value(name)) + "\"";
    }
    return out;
}

std::string CSkinCaseGenerator::Value(const std::string& name) {
    if (OneIn(12))
        return Pick(kNumbers);
    if (name.find("image") != std::string::npos)
        return ImageDescriptor();
    if (name.find("color") != std::string::npos)
        return Color();
    if (name == "text" || name == "tooltip" || name == "userdata")
        return Text();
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
    return OneIn(2) ? Number() : Pick(words);
}

std::string CSkinCaseGenerator::Number() {
    return Pick(kNumbers);
}

std::string CSkinCaseGenerator::Rect() {
    std::string out;
    const char* const separators[] = {",", ",", ",", " ", ";", ""};
    for (size_t i = 1 + Below(4); i > 0; --i)
        out += Number() + (i > 1 ? Pick(separators) : "");
    return out;
}

std::string CSkinCaseGenerator::Color() {
    if (OneIn(3)) {
        char text[16];
        snprintf(text, sizeof(text), "#%08X", static_cast<unsigned>(random_()));
        return text;
    }
    return Pick(kColors);
}

std::string CSkinCaseGenerator::ImageName() {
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
    std::string out = "file='" + ImageName() + "'";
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
        out += (OneIn(10) ? "" : " ") + key + "='" + value + "'";
    }
    return out;
}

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
        const std::string name = OneIn(2) ? Pick(kCommonAttributes) : Pick(kClassAttributes);
        std::string value = Value(name);
        for (char& c : value) {
            if (c == '"')
                c = '\'';
        }
        out += name + "=\"" + value + "\" ";
    }
    if (OneIn(8))
        out += "broken=\"unterminated";
    return out;
}

// Damage ------------------------------------------------------------------------------------------

Bytes CSkinCaseGenerator::Mutate(Bytes bytes) {
    for (size_t i = 1 + Below(8); i > 0 && !bytes.empty(); --i) {
        const size_t at = Below(bytes.size());
        switch (Below(5)) {
            case 0:
                bytes[at] ^= static_cast<unsigned char>(1u << Below(8));
                break;
            case 1:
                bytes[at] = static_cast<unsigned char>(random_());
                break;
            case 2:
                bytes.erase(bytes.begin() + at, bytes.begin() + std::min(bytes.size(), at + 1 + Below(64)));
                break;
            case 3:
                bytes.insert(bytes.begin() + at, static_cast<unsigned char>(random_()));
                break;
            default: {
                // A run of the document copied elsewhere: repeated elements and attributes.
                const size_t from = Below(bytes.size());
                const size_t length = std::min(bytes.size() - from, 1 + Below(200));
                const Bytes run(bytes.begin() + from, bytes.begin() + from + length);
                bytes.insert(bytes.begin() + at, run.begin(), run.end());
                break;
            }
        }
    }
    return bytes;
}

std::string CSkinCaseGenerator::ReplaceNumbers(std::string text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9' || !OneIn(4))
            continue;
        size_t end = i;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        const std::string number = Number();
        text.replace(i, end - i, number);
        i += number.size();
    }
    return text;
}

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
    files.push_back({L"hdr.png", Bytes(hdr, hdr + sizeof(hdr) - 1)});
    Bytes broken = material_.images.empty() ? files[0].second : material_.images[0].second;
    broken.resize(broken.size() / 2);
    files.push_back({L"broken.png", broken});
    return files;
}

Bytes CSkinCaseGenerator::CorruptImage(Bytes image) {
    if (image.size() < 32 || OneIn(4))
        return Mutate(std::move(image));
    switch (Below(3)) {
        case 0:
            // A PNG's width and height, or a BMP's, patched to something large.
            PutU32At(image, OneIn(2) ? 16 : 18, static_cast<uint32_t>(random_()));
            PutU32At(image, OneIn(2) ? 20 : 22, static_cast<uint32_t>(random_()));
            break;
        case 1:
            image.resize(Below(image.size()));
            break;
        default:
            return Mutate(std::move(image));
    }
    return image;
}

Bytes CSkinCaseGenerator::CorruptArchive(Bytes archive) {
    const uint32_t signatures[] = {0x04034b50, 0x02014b50, 0x06054b50};
    // Sizes, offsets and counts of local headers, the directory and its end record.
    for (size_t i = 1 + Below(4); i > 0; --i) {
        const uint32_t signature = Pick(signatures);
        for (size_t at = 0; at + 4 <= archive.size(); ++at) {
            if (memcmp(&archive[at], &signature, 4) != 0 || !OneIn(2))
                continue;
            const uint32_t values[] = {0xFFFFFFFFu, 0x7FFFFFFFu, 0x40000000u,
                                       0u,          1u,          static_cast<uint32_t>(random_())};
            PutU32At(archive, at + 4 + 2 * Below(14), Pick(values));
        }
    }
    return OneIn(3) ? Mutate(std::move(archive)) : archive;
}

}  // namespace SkinKitFuzz
