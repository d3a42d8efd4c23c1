/*
 * Generates the markup text of a skin whose control count comes close to a target, and the bitmap
 * that its buttons draw from. A target first becomes a grid of rows and cells, then the grid
 * becomes text along with its pixel size and exact control count. The layout constants drive the
 * size arithmetic while the markup repeats several of them as literals, so the two must change
 * together. The bitmap and the image strings share the face size and the stacking order of the
 * states.
 */
#include "ControlsSkin.h"

#include <math.h>

#include <algorithm>

namespace ControlsBench {

namespace {

constexpr int kRowsPerGroup = 8;
// A label of 40, a gap of 4 and a button of 32, the widths AppendCell writes as literals.
constexpr int kCellWidth = 76;
constexpr int kCellGap = 4;
constexpr int kRowHeight = 18;
constexpr int kRowGap = 2;
constexpr int kGroupPadding = 4;
constexpr int kHeaderHeight = 24;
constexpr int kFaceWidth = 32;
constexpr int kFaceHeight = 18;
// The root, the header layout, its label and its progress bar.
constexpr int kHeaderControls = 4;

// Gaps lie only between rows, so 8 rows take 8 + 144 + 14 = 166 pixels and a single row takes 26.
int GroupHeight(int rows) {
    return 2 * kGroupPadding + rows * kRowHeight + (rows - 1) * kRowGap;
}

// The source holds edges, not a size: state 1 gives '0,18,32,36'.
std::wstring FaceImage(int state) {
    const int top = state * kFaceHeight;
    return std::wstring(L"file='") + kButtonFaceFile + L"' source='0," + std::to_wstring(top) + L"," +
           std::to_wstring(kFaceWidth) + L"," + std::to_wstring(top + kFaceHeight) + L"' corner='4,4,4,4'";
}

// The image strings sit in quotes inside an already quoted attribute, hence the &quot; escapes
// around them and the single quotes within.
std::wstring Header(int width, int height) {
    return L"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
           L"<Window size=\"" +
           std::to_wstring(width) + L"," + std::to_wstring(height) +
           L"\">\r\n"
           L"  <Font name=\"Tahoma\" size=\"12\" default=\"true\" />\r\n"
           L"  <Default name=\"Button\" value=\"normalimage=&quot;" +
           FaceImage(0) + L"&quot; hotimage=&quot;" + FaceImage(1) + L"&quot; pushedimage=&quot;" +
           FaceImage(2) +
           L"&quot; textcolor=&quot;#FF202020&quot; align=&quot;center&quot;\" />\r\n"
           L"  <VerticalLayout bkcolor=\"#FFF4F6F8\">\r\n"
           L"    <HorizontalLayout height=\"24\" childpadding=\"8\" padding=\"4,0,4,0\">\r\n"
           L"      <Label name=\"status\" text=\"Downloading: 0 of 1000\" width=\"160\" "
           L"textcolor=\"#FF333333\" />\r\n"
           L"      <Progress name=\"progress\" width=\"160\" bkcolor=\"#FFDDE1E6\" "
           L"foreimage=\"color='#FF2E7BD6'\" min=\"0\" max=\"1000\" value=\"0\" />\r\n"
           L"    </HorizontalLayout>\r\n";
}

// The index runs on across rows and groups, which keeps every label and button name unique in the
// skin.
void AppendCell(std::wstring& text, int index) {
    const std::wstring id = std::to_wstring(index);
    text += L"          <HorizontalLayout width=\"76\" childpadding=\"4\">\r\n";
    text += L"            <Label name=\"label" + id + L"\" text=\"#" + id +
            L"\" width=\"40\" textcolor=\"#FF333333\" />\r\n";
    text += L"            <Button name=\"button" + id + L"\" text=\"OK\" width=\"32\" />\r\n";
    text += L"          </HorizontalLayout>\r\n";
}

}  // namespace

TSkinShape ShapeFor(int target) {
    TSkinShape shape;
    // Cells are about four times as wide as rows are high: four times as many rows as cells in a
    // row make a square, and every cell is three controls.
    shape.cellsPerRow = std::max(2, static_cast<int>(lround(sqrt(target / 12.0))));
    // Controls one row adds: its own layout, three per cell, and an eighth of the group layout it
    // shares. A target of 100 gives 3 cells, 10.125 per row and so 9 rows, 96 controls in all.
    const double perRow = 1 + 3 * shape.cellsPerRow + 1.0 / kRowsPerGroup;
    shape.rows = std::max(1, static_cast<int>(lround((target - kHeaderControls) / perRow)));
    return shape;
}

TSkin GenerateSkin(const TSkinShape& shape) {
    // Rounds up, so 9 rows make two groups, the last holding one row.
    const int groups = (shape.rows + kRowsPerGroup - 1) / kRowsPerGroup;
    TSkin skin;
    skin.width = 2 * kGroupPadding + shape.cellsPerRow * kCellWidth + (shape.cellsPerRow - 1) * kCellGap;
    skin.height = kHeaderHeight;
    // The height is summed before any text is written because the header states the window size.
    for (int group = 0; group < groups; ++group)
        skin.height += GroupHeight(std::min(kRowsPerGroup, shape.rows - group * kRowsPerGroup));
    skin.text = Header(skin.width, skin.height);
    skin.controls = kHeaderControls;
    int cell = 0;
    for (int group = 0; group < groups; ++group) {
        const int rows = std::min(kRowsPerGroup, shape.rows - group * kRowsPerGroup);
        skin.text += L"    <VerticalLayout height=\"" + std::to_wstring(GroupHeight(rows)) +
                     L"\" padding=\"4,4,4,4\" childpadding=\"2\" bkcolor=\"#FFFFFFFF\">\r\n";
        for (int row = 0; row < rows; ++row) {
            skin.text += L"        <HorizontalLayout height=\"18\" childpadding=\"4\">\r\n";
            for (int column = 0; column < shape.cellsPerRow; ++column)
                AppendCell(skin.text, cell++);
            skin.text += L"        </HorizontalLayout>\r\n";
        }
        skin.text += L"    </VerticalLayout>\r\n";
        skin.controls += 1 + rows * (1 + 3 * shape.cellsPerRow);
    }
    skin.text += L"  </VerticalLayout>\r\n</Window>\r\n";
    return skin;
}

std::string ButtonFaceBitmap() {
    const int width = kFaceWidth;
    const int height = 3 * kFaceHeight;
    const int stride = width * 3;
    std::string out = "BM";
    // Writes the low byte first, the order bitmap headers use.
    const auto put = [&out](unsigned value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>(value >> (8 * i)));
    };
    // The pixels start after 54 header bytes, 14 for the file and 40 for the image.
    put(54 + stride * height, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(width, 4);
    put(height, 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(stride * height, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 8);
    // Rows run bottom-up; each state is a grey face with a darker one-pixel frame.
    for (int y = height - 1; y >= 0; --y) {
        // y counts from the top of the picture, so state 0 ends up topmost, where FaceImage looks
        // for it.
        const int state = y / kFaceHeight;
        const int inner = y % kFaceHeight;
        for (int x = 0; x < width; ++x) {
            const bool frame = x == 0 || x == width - 1 || inner == 0 || inner == kFaceHeight - 1;
            const int shade = frame ? 0x80 : 0xE8 - 0x10 * state - inner;
            // Repeats the shade in all three channels. A row is 96 bytes, already a multiple of
            // four, so no padding follows it; another face width could need some.
            put(static_cast<unsigned>(shade * 0x010101), 3);
        }
    }
    return out;
}

}  // namespace ControlsBench
