#include <stdint.h>
#include <wchar.h>

#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "toolkit/skin/SkinMarkup.h"

using SkinKit::CSkinMarkup;
using SkinKit::CSkinMarkupNode;

namespace {

const wchar_t* const kSeeds[] = {
    L"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
    L"<!-- The update window. -->\r\n"
    L"<Window size=\"480,390\" caption=\"0,0,0,30\" roundcorner=\"4,4\">\r\n"
    L"  <Font name=\"Tahoma\" size=\"12\" bold=\"true\" default=\"true\"/>\r\n"
    L"  <Image name=\"bk\" file=\"bk.png\" restype=\"png\" />\r\n"
    L"  <Default name=\"Button\" value=\"textcolor=&quot;#FF000000&quot;\"/>\r\n"
    L"  <VerticalLayout bkimage=\"file='bk.png' corner='2,2,2,2'\">\r\n"
    L"    <Label name=\"title\" text=\"&lt;b&gt;\u5347\u7ea7&lt;/b&gt; &amp; more\" />\r\n"
    L"    <Progress name=\"progress\" min=\"0\" max=\"100\" value=\"0\"></Progress>\r\n"
    L"    <HorizontalLayout><Button name=\"ok\" text=\"OK\"/><Button name=\"cancel\"\ttext = \"Cancel\" />"
    L"</HorizontalLayout>\r\n"
    L"  </VerticalLayout>\r\n"
    L"</Window>\r\n",
    L"<a>text &amp; more<b x=\"1\"y=\"&gt;\"/><?pi ?><c><!-- c --></c></a>",
    L"<Window><Font>",
};

const wchar_t* const kParseMessages[] = {
    L"Expected start tag",         L"Error parsing element name",
    L"Expected start-tag closing", L"Expected end-tag start",
    L"Unmatched closing tag",      L"Error while parsing attributes",
    L"Expected attribute value",   L"Error while parsing attribute string",
};

// Characters that steer the parser, plus a few that no rule names.
const wchar_t kSpecials[] = {L'<', L'>',  L'"', L'&', L'/',  L'!', L'?',      L'\0',     L'=',
                             L'-', L'\'', L';', L' ', L'\t', L'a', L'\u00e9', L'\u5347', L'\xFFFF'};

bool IsParseMessage(const wchar_t* text) {
    for (const wchar_t* message : kParseMessages) {
        if (wcscmp(message, text) == 0)
            return true;
    }
    return false;
}

bool StringWithin(const wchar_t* s, size_t limit) {
    return s && wcslen(s) <= limit;
}

// Walks the whole tree without recursion and checks that everything it returns is plausible for
// a text of the given length.
testing::AssertionResult TreeIsSound(const CSkinMarkup& markup, size_t length) {
    std::vector<CSkinMarkupNode> pending;
    if (markup.RootNode().Exists())
        pending.push_back(markup.RootNode());
    size_t visited = 0;
    while (!pending.empty()) {
        const CSkinMarkupNode node = pending.back();
        pending.pop_back();
        if (++visited > length)
            return testing::AssertionFailure() << "more elements than characters";
        if (!StringWithin(node.TagName(), length))
            return testing::AssertionFailure() << "bad tag name";
        const int count = node.AttributeCount();
        if (count < 0 || count > 64)
            return testing::AssertionFailure() << "attribute count " << count;
        for (int i = 0; i < count; ++i) {
            if (!StringWithin(node.AttributeNameAt(i), length) ||
                !StringWithin(node.AttributeValueAt(i), length))
                return testing::AssertionFailure() << "bad attribute " << i;
        }
        if (node.NextSibling().Exists())
            pending.push_back(node.NextSibling());
        if (node.FirstChild().Exists())
            pending.push_back(node.FirstChild());
    }
    return testing::AssertionSuccess();
}

// Parses text, embedded zeros included, as UTF-16 bytes; the outcome must be a sound document or
// a failure with one of the parser's own messages.
testing::AssertionResult ParsesOrFailsCleanly(const std::wstring& text) {
    std::string bytes = "\xFF\xFE";
    bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    CSkinMarkup markup;
    if (markup.ParseBytes(bytes.data(), bytes.size(), SkinKit::MARKUP_ENC_UTF16)) {
        testing::AssertionResult sound = TreeIsSound(markup, text.size());
        if (!sound)
            return sound << " in: " << text.c_str();
        return testing::AssertionSuccess();
    }
    if (markup.IsLoaded() || markup.RootNode().Exists())
        return testing::AssertionFailure() << "failed but loaded: " << text.c_str();
    if (!IsParseMessage(markup.ErrorText()))
        return testing::AssertionFailure()
               << "unknown message '" << markup.ErrorText() << "' for: " << text.c_str();
    if (wcslen(markup.ErrorContext()) > 49)
        return testing::AssertionFailure() << "context too long";
    return testing::AssertionSuccess();
}

class Mutator {
public:
    explicit Mutator(uint32_t seed) : random_(seed) {}

    std::wstring Mutate(std::wstring text) {
        const uint32_t operations = 1 + Below(4);
        for (uint32_t i = 0; i < operations; ++i)
            MutateOnce(text);
        return text;
    }

private:
    // mt19937's sequence is fixed by the standard, unlike the distributions, so plain modulo keeps
    // the run the same everywhere.
    uint32_t Below(uint32_t bound) { return bound ? static_cast<uint32_t>(random_() % bound) : 0; }
    size_t Position(const std::wstring& text) { return Below(static_cast<uint32_t>(text.size() + 1)); }
    wchar_t Special() { return kSpecials[Below(std::size(kSpecials))]; }

    void MutateOnce(std::wstring& text) {
        const size_t at = Position(text);
        switch (Below(6)) {
            case 0:
                if (at < text.size())
                    text[at] = Special();
                break;
            case 1:
                if (at < text.size())
                    text[at] = static_cast<wchar_t>(random_());
                break;
            case 2:
                text.insert(at, 1, Special());
                break;
            case 3:
                text.erase(at, Below(9));
                break;
            case 4:
                text.insert(Position(text), text.substr(at, Below(17)));
                break;
            case 5:
                text.insert(at, std::wstring(1 + Below(3000), Below(2) ? L'n' : L'"'));
                break;
        }
    }

    std::mt19937 random_;
};

std::wstring Repeat(const wchar_t* piece, int times) {
    std::wstring out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

}  // namespace

TEST(SkinMarkupMutation, EveryTruncation) {
    for (const wchar_t* seed : kSeeds) {
        const std::wstring text(seed);
        for (size_t length = 0; length <= text.size(); ++length)
            ASSERT_TRUE(ParsesOrFailsCleanly(text.substr(0, length))) << "length " << length;
    }
}

TEST(SkinMarkupMutation, SeededRandomMutations) {
    Mutator mutator(20261231);
    for (int round = 0; round < 20000; ++round) {
        const std::wstring seed = kSeeds[round % std::size(kSeeds)];
        ASSERT_TRUE(ParsesOrFailsCleanly(mutator.Mutate(seed))) << "round " << round;
    }
}

TEST(SkinMarkupMutation, VeryLongNamesAndValues) {
    const std::wstring name(1000000, L'n');
    const std::wstring value(1000000, L'v');
    CSkinMarkup markup;
    ASSERT_TRUE(markup.ParseText((L"<" + name + L" " + name + L"=\"" + value + L"\"/>").c_str()));
    EXPECT_EQ(name, markup.RootNode().TagName());
    EXPECT_EQ(value, markup.RootNode().AttributeValueAt(0));
    EXPECT_FALSE(markup.ParseText((L"<a v=\"" + value).c_str()));
    EXPECT_STREQ(L"Error while parsing attribute string", markup.ErrorText());
    EXPECT_FALSE(markup.ParseText((L"<" + name).c_str()));
    EXPECT_STREQ(L"Error parsing element name", markup.ErrorText());
}

// Nesting depth is bounded by memory only: the parser does not recurse per level.
TEST(SkinMarkupMutation, DeepNesting) {
    constexpr int kDepth = 10000;
    CSkinMarkup markup;
    ASSERT_TRUE(markup.ParseText((Repeat(L"<a x=\"1\">", kDepth) + Repeat(L"</a>", kDepth)).c_str()));
    int depth = 0;
    for (CSkinMarkupNode node = markup.RootNode(); node.Exists(); node = node.FirstChild())
        ++depth;
    EXPECT_EQ(kDepth, depth);

    EXPECT_FALSE(markup.ParseText(Repeat(L"<a>", kDepth).c_str()));
    EXPECT_STREQ(L"Expected end-tag start", markup.ErrorText());
    EXPECT_FALSE(markup.ParseText((Repeat(L"<a>", kDepth) + L"<b/>").c_str()));
    EXPECT_STREQ(L"Expected start tag", markup.ErrorText());
    EXPECT_TRUE(markup.ParseText((Repeat(L"<a>", 1000000) + Repeat(L"</a>", 1000000)).c_str()));

    Mutator mutator(7);
    const std::wstring nested = Repeat(L"<a><b/>", kDepth) + Repeat(L"</a>", kDepth);
    for (int round = 0; round < 50; ++round)
        ASSERT_TRUE(ParsesOrFailsCleanly(mutator.Mutate(nested))) << "round " << round;
}
