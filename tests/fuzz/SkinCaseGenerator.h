#pragma once

#include <windows.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "TestFiles.h"

namespace SkinKitFuzz {

using SkinKitTest::Bytes;

// What a case builds: a skin document (as UTF-8 bytes) in a skin folder or a skin archive, with
// the files it names beside it.
struct TSkinCase {
    enum class Kind { Grammar, MutatedSkin, CorruptImages, CorruptArchive };
    Kind kind = Kind::Grammar;
    // Files of the skin folder, mainframe.xml among them.
    std::vector<std::pair<std::wstring, Bytes>> files;
    // When not empty, the skin is read from this archive (one of files) instead of the folder.
    std::wstring archive;
    // The keys pressed and characters typed after the mouse has gone over the window, in order:
    // a virtual key, or a character with kTypedCharacter added.
    std::vector<unsigned> inputs;
};

constexpr unsigned kTypedCharacter = 0x10000;

// The option group names the grammar gives, for the check that every member is in the tree.
const std::vector<std::wstring>& GroupNames();

// The inputs of a case as the text of its written-out "input.txt", one number a line, and back.
std::string InputsText(const std::vector<unsigned>& inputs);
std::vector<unsigned> ParseInputs(const std::string& text);

const char* KindName(TSkinCase::Kind kind);

// The material cases are made from: the shipped skin's document, images and archive.
struct TSkinMaterial {
    std::string document;
    std::vector<std::pair<std::wstring, Bytes>> images;
    Bytes archive;
};

// Makes case number index of the run seeded with seed; the same pair always gives the same case.
class CSkinCaseGenerator {
public:
    explicit CSkinCaseGenerator(const TSkinMaterial& material) : material_(material) {}
    TSkinCase Make(unsigned seed, unsigned index);

private:
    // Grammar ---
    std::string Document();
    void Resources(std::string& out);
    void Element(std::string& out, int depth, int& budget);
    std::string AttributeName(unsigned families);
    std::string Attributes(unsigned families);
    std::string Value(const std::string& name);
    const char* SpecialValue(const std::string& name);
    std::string DateFormat();
    std::string Number();
    std::string Rect();
    std::string Color();
    std::string ImageDescriptor();
    std::string ImageName();
    std::string Text();
    std::string AttributeList();

    // Input ---
    std::vector<unsigned> Inputs();

    // Damage ---
    Bytes Mutate(Bytes bytes);
    std::string ReplaceNumbers(std::string text);
    std::vector<std::pair<std::wstring, Bytes>> Images();
    Bytes CorruptImage(Bytes image);
    Bytes CorruptArchive(Bytes archive);

    size_t Below(size_t bound) {
        return bound ? std::uniform_int_distribution<size_t>(0, bound - 1)(random_) : 0;
    }
    bool OneIn(unsigned n) { return Below(n) == 0; }
    template <typename T, size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[Below(N)];
    }

    const TSkinMaterial& material_;
    std::mt19937 random_;
};

}  // namespace SkinKitFuzz
