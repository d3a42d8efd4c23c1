#pragma once

#include <string>

namespace ControlsBench {

// The size of the cell grid of one generated skin.
struct TSkinShape {
    int cellsPerRow = 0;
    int rows = 0;
};

// A generated skin document and what it holds.
struct TSkin {
    std::wstring text;
    int controls = 0;
    int width = 0;
    int height = 0;
};

// About as many cells as make target controls, in a roughly square window.
TSkinShape ShapeFor(int target);

// A window of a header (a "status" label and a "progress" bar) above groups of eight rows; each
// row is a horizontal layout of cells, and each cell a horizontal layout holding a named label
// and a named button. Every control keeps the same size whatever the count, so the window grows
// with the count and every control is on it.
TSkin GenerateSkin(const TSkinShape& shape);

// The nine-grid button face the skin names, as a bitmap file of three stacked states.
std::string ButtonFaceBitmap();

constexpr const wchar_t* kButtonFaceFile = L"button.bmp";

}  // namespace ControlsBench
