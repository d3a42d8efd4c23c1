// Parses generated skin documents with CSkinMarkup::ParseText and with pugixml's in-place parser.
// First the like-for-like table: both parse in place into memory they reuse, then every name and
// value of every attribute is read, at a real skin's size and at 1, 4 and 16 M characters. Then
// the older table at 4 M characters, where only the parse is timed.
//
// Usage: bench_markup [rounds]

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "toolkit/skin/SkinMarkup.h"

namespace {

constexpr size_t kMegaCharacters = 1024 * 1024;

// A window of nested layouts whose controls carry several attributes each; every few controls
// add entities, a comment or text outside ASCII, as real skins do.
std::wstring GenerateDocument(size_t targetCharacters) {
    std::wstring text =
        L"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
        L"<Window size=\"480,390\" caption=\"0,0,0,30\" roundcorner=\"4,4\" mininfo=\"400,300\">\r\n"
        L"  <Font name=\"Tahoma\" size=\"12\" bold=\"false\" default=\"true\" />\r\n";
    for (int group = 0; text.size() < targetCharacters; ++group) {
        const std::wstring g = std::to_wstring(group);
        text += L"  <VerticalLayout name=\"group" + g + L"\" padding=\"4,4,4,4\" bkcolor=\"#FFF0F0F0\">\r\n";
        if (group % 4 == 0)
            text += L"    <!-- Group " + g + L": buttons and labels -->\r\n";
        for (int item = 0; item < 8; ++item) {
            const std::wstring id = g + L"_" + std::to_wstring(item);
            text += L"    <HorizontalLayout height=\"24\" childpadding=\"6\">\r\n";
            text += L"      <Label name=\"label" + id + L"\" text=\"Item " + id +
                    (item % 3 == 0 ? L" &amp; &lt;more&gt;" : L"") +
                    L"\" textcolor=\"#FF333333\" width=\"120\" align=\"left\"/>\r\n";
            text += L"      <Button name=\"button" + id + L"\" text=\"" +
                    (item % 2 ? L"\u5347\u7ea7" : L"&quot;OK&quot;") +
                    L"\" normalimage=\"file='btn.png' source='0,0,80,24'\" hotimage=\"file='btn.png' "
                    L"source='0,24,80,48'\" width=\"80\" />\r\n";
            text += L"    </HorizontalLayout>\r\n";
        }
        text += L"  </VerticalLayout>\r\n";
    }
    text += L"</Window>\r\n";
    return text;
}

double NowMs() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const size_t mid = samples.size() / 2;
    return samples.size() % 2 ? samples[mid] : (samples[mid - 1] + samples[mid]) / 2;
}

struct TCounts {
    size_t elements = 0;
    size_t attributes = 0;
};

// Visits every element and asks each for its attributes, which maps them.
TCounts WalkSkin(const SkinKit::CSkinMarkup& markup) {
    TCounts counts;
    std::vector<SkinKit::CSkinMarkupNode> pending{markup.RootNode()};
    while (!pending.empty()) {
        const SkinKit::CSkinMarkupNode node = pending.back();
        pending.pop_back();
        if (!node.Exists())
            continue;
        ++counts.elements;
        counts.attributes += static_cast<size_t>(node.AttributeCount());
        pending.push_back(node.NextSibling());
        pending.push_back(node.FirstChild());
    }
    return counts;
}

TCounts WalkPugi(const pugi::xml_node& node) {
    TCounts counts;
    std::vector<pugi::xml_node> pending{node.first_child()};
    while (!pending.empty()) {
        const pugi::xml_node current = pending.back();
        pending.pop_back();
        if (!current)
            continue;
        if (current.type() == pugi::node_element) {
            ++counts.elements;
            for (const pugi::xml_attribute& attribute : current.attributes()) {
                (void)attribute;
                ++counts.attributes;
            }
        }
        pending.push_back(current.next_sibling());
        pending.push_back(current.first_child());
    }
    return counts;
}

// What a reader of every attribute does with it: looks at its name and the whole value.
inline size_t Touch(const wchar_t* name, const wchar_t* value) {
    return static_cast<size_t>(name[0]) + wcslen(value);
}

size_t ReadEverySkinAttribute(const SkinKit::CSkinMarkup& markup) {
    size_t sum = 0;
    std::vector<SkinKit::CSkinMarkupNode> pending{markup.RootNode()};
    while (!pending.empty()) {
        const SkinKit::CSkinMarkupNode node = pending.back();
        pending.pop_back();
        if (!node.Exists())
            continue;
        const int count = node.AttributeCount();
        for (int i = 0; i < count; ++i)
            sum += Touch(node.AttributeNameAt(i), node.AttributeValueAt(i));
        pending.push_back(node.NextSibling());
        pending.push_back(node.FirstChild());
    }
    return sum;
}

size_t ReadEveryPugiAttribute(const pugi::xml_node& root) {
    size_t sum = 0;
    std::vector<pugi::xml_node> pending{root.first_child()};
    while (!pending.empty()) {
        const pugi::xml_node current = pending.back();
        pending.pop_back();
        if (!current)
            continue;
        for (const pugi::xml_attribute& attribute : current.attributes())
            sum += Touch(attribute.name(), attribute.value());
        pending.push_back(current.next_sibling());
        pending.push_back(current.first_child());
    }
    return sum;
}

// One like-for-like row: each sample repeats the work often enough to last about 20 ms.
void CompareLikeForLike(const char* label, size_t targetCharacters, int rounds) {
    const std::wstring text = GenerateDocument(targetCharacters);
    const size_t bytes = text.size() * sizeof(wchar_t);
    SkinKit::CSkinMarkup markup;
    pugi::xml_document pugiDocument;
    std::vector<wchar_t> buffer(text.size());
    const auto skinOnce = [&] {
        markup.ParseText(text.data(), text.size());
        return ReadEverySkinAttribute(markup);
    };
    const auto pugiOnce = [&] {
        memcpy(buffer.data(), text.data(), bytes);
        pugiDocument.load_buffer_inplace(buffer.data(), bytes, pugi::parse_default, pugi::encoding_wchar);
        return ReadEveryPugiAttribute(pugiDocument);
    };
    if (skinOnce() != pugiOnce()) {
        printf("%-10s the parsers read different attributes\n", label);
        return;
    }
    double start = NowMs();
    skinOnce();
    const int repeats = std::max(1, static_cast<int>(20.0 / std::max(NowMs() - start, 0.001)));
    std::vector<double> skinTimes, pugiTimes;
    for (int round = 0; round < rounds; ++round) {
        start = NowMs();
        for (int i = 0; i < repeats; ++i)
            skinOnce();
        skinTimes.push_back((NowMs() - start) / repeats);
        start = NowMs();
        for (int i = 0; i < repeats; ++i)
            pugiOnce();
        pugiTimes.push_back((NowMs() - start) / repeats);
    }
    const double skin = Median(skinTimes);
    const double pugi = Median(pugiTimes);
    printf("%-10s %9u chars  skin %9.3f ms  pugixml %9.3f ms  ratio %.2f\n", label,
           static_cast<unsigned>(text.size()), skin, pugi, skin / pugi);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    printf(
        "like for like: given the text and its length, parse in place into reused memory, then read every\n"
        "attribute's name and value\n");
    CompareLikeForLike("real skin", 4 * 1024, rounds);
    CompareLikeForLike("1 M", kMegaCharacters, rounds);
    CompareLikeForLike("4 M", 4 * kMegaCharacters, rounds);
    CompareLikeForLike("16 M", 16 * kMegaCharacters, rounds);
    printf("\nparse only, 4 M characters\n");

    const std::wstring text = GenerateDocument(4 * kMegaCharacters);
    const size_t bytes = text.size() * sizeof(wchar_t);

    SkinKit::CSkinMarkup markup;
    if (!markup.ParseText(text.c_str())) {
        fwprintf(stderr, L"skin parser failed: %ls at '%ls'\n", markup.ErrorText(), markup.ErrorContext());
        return 1;
    }
    const TCounts skinCounts = WalkSkin(markup);
    std::vector<wchar_t> buffer(text.size());
    pugi::xml_document pugiDocument;
    memcpy(buffer.data(), text.data(), bytes);
    if (!pugiDocument.load_buffer_inplace(buffer.data(), bytes, pugi::parse_default, pugi::encoding_wchar)) {
        fprintf(stderr, "pugixml failed\n");
        return 1;
    }
    const TCounts pugiCounts = WalkPugi(pugiDocument);
    if (skinCounts.elements != pugiCounts.elements || skinCounts.attributes != pugiCounts.attributes) {
        fprintf(stderr, "the parsers disagree: %u/%u elements, %u/%u attributes\n",
                static_cast<unsigned>(skinCounts.elements), static_cast<unsigned>(pugiCounts.elements),
                static_cast<unsigned>(skinCounts.attributes), static_cast<unsigned>(pugiCounts.attributes));
        return 1;
    }

    // The rounds alternate, so that all parsers see the same machine state.
    std::vector<double> skinParse, skinFresh, skinParseAndMap, pugiCopying, pugiInPlace, copyAlone;
    for (int round = 0; round < rounds; ++round) {
        double start = NowMs();
        markup.ParseText(text.c_str());
        skinParse.push_back(NowMs() - start);

        {
            // A document parsed once, as the skin builder does: the text lands in fresh memory.
            start = NowMs();
            SkinKit::CSkinMarkup once(text.c_str());
            skinFresh.push_back(NowMs() - start);
        }

        start = NowMs();
        markup.ParseText(text.c_str());
        WalkSkin(markup);
        skinParseAndMap.push_back(NowMs() - start);

        // ParseText's own share of work on a reused buffer: measure the text and copy it.
        start = NowMs();
        const size_t length = wcslen(text.c_str());
        memcpy(buffer.data(), text.c_str(), length * sizeof(wchar_t));
        copyAlone.push_back(NowMs() - start);

        {
            pugi::xml_document document;
            start = NowMs();
            document.load_buffer(text.data(), bytes, pugi::parse_default, pugi::encoding_wchar);
            pugiCopying.push_back(NowMs() - start);
        }

        memcpy(buffer.data(), text.data(), bytes);
        pugi::xml_document document;
        start = NowMs();
        document.load_buffer_inplace(buffer.data(), bytes, pugi::parse_default, pugi::encoding_wchar);
        pugiInPlace.push_back(NowMs() - start);
    }

    const double skin = Median(skinParse);
    const double skinOnce = Median(skinFresh);
    const double skinMapped = Median(skinParseAndMap);
    const double copying = Median(copyAlone);
    const double pugiCopy = Median(pugiCopying);
    const double pugi = Median(pugiInPlace);
    const double megabytes = static_cast<double>(bytes) / (1024.0 * 1024.0);
    printf("document: %u characters (%.2f MiB as UTF-16), %u elements, %u attributes; %d rounds\n",
           static_cast<unsigned>(text.size()), megabytes, static_cast<unsigned>(skinCounts.elements),
           static_cast<unsigned>(skinCounts.attributes), rounds);
    const struct {
        const char* label;
        double ms;
    } rows[] = {
        {"CSkinMarkup::ParseText, reused buffer", skin},
        {"  of which: measuring + copying the text", copying},
        {"CSkinMarkup::ParseText + map every node", skinMapped},
        {"CSkinMarkup, new document (fresh memory)", skinOnce},
        {"pugixml load_buffer (copies the text)", pugiCopy},
        {"pugixml load_buffer_inplace (no copy)", pugi},
    };
    for (const auto& row : rows)
        printf("%-44s median %8.2f ms  %7.1f MiB/s\n", row.label, row.ms, megabytes / row.ms * 1000.0);
    printf("ratio ParseText / pugixml in-place: %.2f\n", skin / pugi);
    printf("ratio new CSkinMarkup / pugixml load_buffer (both copy into fresh memory): %.2f\n",
           skinOnce / pugiCopy);
    printf("ratio ParseText without its copy / pugixml in-place: %.2f (estimate)\n", (skin - copying) / pugi);
    return 0;
}
