// The second yardstick for the updater's start-up: the update window's first frame as a plain
// Win32 program would draw it. The same window (size, style, no caption, round corners, centred),
// the same images read from skin/update.zip beside it with minizip and decoded with stb_image, the
// same texts in the same fonts and colours at the same places, drawn through one off-screen
// bitmap; nothing of the toolkit. Closing the window ends the program.
#include <windows.h>

#include <unzip.h>

#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace {

// UpdaterBench.cpp looks the window up by this class name, so it must stay equal to
// kSameFrameClass there.
constexpr wchar_t kClassName[] = L"BenchSameFrame";
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
constexpr int kWidth = 480;
constexpr int kHeight = 390;

// A decoded image as a premultiplied 32-bit bitmap, ready for AlphaBlend.
struct TImage {
    // Null when the image could not be read or decoded; DrawImage and DrawGrid then draw nothing.
    HBITMAP bitmap = nullptr;
    int width = 0;
    int height = 0;
};

// Filled once by LoadFrame before the window exists, then only read by DrawFrame on each paint.
// The handles live until the process ends.
struct TFrame {
    TImage close;
    TImage logo;
    TImage track;
    HFONT normal = nullptr;
    HFONT title = nullptr;
    HFONT product = nullptr;
} frame;

// Keeps the trailing separator, so names can be appended directly: C:\b\x.exe has its last
// separator at index 4, and substr(0, 5) gives C:\b\.
std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

// Returns an empty vector when the entry is absent or cannot be opened. unzLocateFile makes the
// entry current, and the calls after it work on that one; the 2 makes the name match ignore case.
std::vector<unsigned char> ReadItem(unzFile archive, const char* name) {
    std::vector<unsigned char> bytes;
    unz_file_info64 info;
    if (unzLocateFile(archive, name, 2) != UNZ_OK ||
        unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzOpenCurrentFile(archive) != UNZ_OK)
        return bytes;
    bytes.resize(static_cast<size_t>(info.uncompressed_size));
    unzReadCurrentFile(archive, bytes.data(), static_cast<unsigned>(bytes.size()));
    unzCloseCurrentFile(archive);
    return bytes;
}

// Turns stb_image's RGBA bytes into the premultiplied BGRA that AlphaBlend expects. Bytes that do
// not decode, an empty vector included, give an image with a null bitmap.
TImage Decode(const std::vector<unsigned char>& bytes) {
    TImage image;
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &image.width,
                                            &image.height, &channels, 4);
    if (!pixels)
        return image;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = image.width;
    // A negative height makes the bitmap top-down, the row order stb_image delivers. Rows of
    // 32-bit pixels have no padding, so one running index covers both buffers.
    info.bmiHeader.biHeight = -image.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    image.bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* out = static_cast<unsigned char*>(bits);
    // Testing the bitmap here skips the copy when CreateDIBSection failed, while the pixels are
    // still freed below.
    for (int i = 0; image.bitmap && i < image.width * image.height; ++i) {
        const unsigned char* in = pixels + i * 4;
        const unsigned alpha = in[3];
        // Red and blue trade places, and each colour is scaled by alpha: 200 at alpha 128 becomes
        // 200 * 128 / 255 = 100.
        out[i * 4 + 0] = static_cast<unsigned char>(in[2] * alpha / 255);
        out[i * 4 + 1] = static_cast<unsigned char>(in[1] * alpha / 255);
        out[i * 4 + 2] = static_cast<unsigned char>(in[0] * alpha / 255);
        out[i * 4 + 3] = static_cast<unsigned char>(alpha);
    }
    stbi_image_free(pixels);
    return image;
}

HFONT MakeFont(int size, bool bold) {
    // The negative height asks for a character height of that size; a positive one would mean the
    // cell height, and smaller glyphs.
    return CreateFontW(-size, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH,
                       L"Microsoft YaHei");
}

void LoadFrame() {
    const std::string archivePath = [] {
        const std::wstring wide = ProgramFolder() + L"skin\\update.zip";
        return std::string(wide.begin(), wide.end());
    }();
    // If the archive does not open, the images keep null bitmaps and the frame is drawn without
    // them; the fonts are made either way.
    if (unzFile archive = unzOpen64(archivePath.c_str())) {
        frame.close = Decode(ReadItem(archive, "close_normal.png"));
        frame.logo = Decode(ReadItem(archive, "logo.png"));
        frame.track = Decode(ReadItem(archive, "progress_bk.png"));
        unzClose(archive);
    }
    frame.normal = MakeFont(13, false);
    frame.title = MakeFont(14, true);
    frame.product = MakeFont(18, true);
}

void Blend(HDC target, HDC source, int x, int y, int w, int h, int sx, int sy, int sw, int sh) {
    // A constant alpha of 255 leaves the transparency to each pixel's own alpha.
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(target, x, y, w, h, source, sx, sy, sw, sh, blend);
}

void DrawImage(HDC target, HDC scratch, const TImage& image, int x, int y) {
    if (!image.bitmap)
        return;
    const HGDIOBJ old = SelectObject(scratch, image.bitmap);
    Blend(target, scratch, x, y, image.width, image.height, 0, 0, image.width, image.height);
    // A bitmap can be selected into only one DC at a time, so it is released here for the next
    // paint's scratch DC.
    SelectObject(scratch, old);
}

// The track stretched over the bar with its 5-pixel corners kept: the nine parts.
void DrawGrid(HDC target, HDC scratch, const TImage& image, const RECT& to, int corner) {
    if (!image.bitmap)
        return;
    const HGDIOBJ old = SelectObject(scratch, image.bitmap);
    // Cut positions in the image (xs, ys) and on the target (xd, yd). For the bar 44-436 by
    // 262-272 with corner 5, xd is 44, 49, 431, 436 and yd is 262, 267, 267, 272.
    const int xs[] = {0, corner, image.width - corner, image.width};
    const int ys[] = {0, corner, image.height - corner, image.height};
    const int xd[] = {to.left, to.left + corner, to.right - corner, to.right};
    const int yd[] = {to.top, to.top + corner, to.bottom - corner, to.bottom};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int w = xd[column + 1] - xd[column];
            const int h = yd[row + 1] - yd[row];
            const int sw = xs[column + 1] - xs[column];
            const int sh = ys[row + 1] - ys[row];
            // Parts without area are skipped; a bar 10 pixels high with corner 5 has no middle
            // row, so only the top and bottom rows are drawn.
            if (w > 0 && h > 0 && sw > 0 && sh > 0)
                Blend(target, scratch, xd[column], yd[row], w, h, xs[column], ys[row], sw, sh);
        }
    }
    SelectObject(scratch, old);
}

// Leaves its font selected in dc; DrawFrame puts the original back at the end. DT_VCENTER takes
// effect only together with DT_SINGLELINE.
void DrawLine(HDC dc, HFONT font, COLORREF colour, const wchar_t* text, RECT box, UINT align) {
    SelectObject(dc, font);
    SetTextColor(dc, colour);
    DrawTextW(dc, text, -1, &box, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// Paints back to front at fixed client coordinates, so the order of the calls decides what covers
// what.
void DrawFrame(HDC dc) {
    const RECT all = {0, 0, kWidth, kHeight};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // The title band: a vertical gradient, its title and the close button.
    TRIVERTEX band[2] = {{0, 0, 0x3A00, 0x7B00, 0xEA00, 0xFF00},
                         {kWidth, 44, 0x2A00, 0x5F00, 0xD000, 0xFF00}};
    // Indices into band: vertex 0 is the upper left corner, vertex 1 the lower right. Vertex
    // colours are 16 bits a channel, so 0x3A00 stands for the 8-bit 0x3A.
    GRADIENT_RECT bandRect = {0, 1};
    GradientFill(dc, band, 2, &bandRect, 1, GRADIENT_FILL_RECT_V);
    // Without this, each text would fill its background with the DC's background colour over the
    // gradient.
    SetBkMode(dc, TRANSPARENT);
    const HGDIOBJ oldFont = SelectObject(dc, frame.normal);
    DrawLine(dc, frame.title, RGB(0xFF, 0xFF, 0xFF), L"升级", {18, 0, 444, 44}, DT_LEFT);
    const HDC scratch = CreateCompatibleDC(dc);
    DrawImage(dc, scratch, frame.close, 444, 8);
    DrawImage(dc, scratch, frame.logo, 192, 70);
    DrawLine(dc, frame.product, RGB(0x1F, 0x2A, 0x3C), L"Kestrova 浏览器", {44, 166, 436, 206}, DT_CENTER);
    DrawLine(dc, frame.normal, RGB(0x4A, 0x55, 0x68), L"正在下载...", {44, 236, 372, 262}, DT_LEFT);
    DrawLine(dc, frame.title, RGB(0x2F, 0x6F, 0xE4), L"0%", {372, 236, 436, 262}, DT_RIGHT);
    DrawGrid(dc, scratch, frame.track, {44, 262, 436, 272}, 5);
    DeleteDC(scratch);
    SelectObject(dc, oldFont);
    // The one-pixel border over everything.
    const HBRUSH border = CreateSolidBrush(RGB(0xD5, 0xDC, 0xE8));
    FrameRect(dc, &all, border);
    DeleteObject(border);
}

// void OnPaint()
void OnPaint(HWND hwnd) {
    PAINTSTRUCT ps = {};
    const HDC dc = BeginPaint(hwnd, &ps);
    const HDC buffer = CreateCompatibleDC(dc);
    // Made from dc, not from buffer: a new memory DC holds a monochrome bitmap, and one compatible
    // with it would be monochrome too.
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, kWidth, kHeight);
    const HGDIOBJ old = SelectObject(buffer, bitmap);
    DrawFrame(buffer);
    BitBlt(dc, 0, 0, kWidth, kHeight, buffer, 0, 0, SRCCOPY);
    // The bitmap must be out of the DC before it can be deleted.
    SelectObject(buffer, old);
    DeleteObject(bitmap);
    DeleteDC(buffer);
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCALCSIZE:
            // The whole window is client area: no frame is ever drawn.
            return 0;
        case WM_PAINT:
            OnPaint(hwnd);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// Centres in the work area, which leaves out the taskbar: in 1920 by 1040 at the origin the window
// lands at 720, 325.
void Centre(HWND hwnd) {
    RECT work = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    SetWindowPos(hwnd, nullptr, work.left + (work.right - work.left - kWidth) / 2,
                 work.top + (work.bottom - work.top - kHeight) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // Runs before the window exists, so the first WM_PAINT finds images and fonts ready.
    LoadFrame();
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kClassName;
    if (!RegisterClassW(&windowClass))
        return 1;
    // Created hidden, so that style, region and position are settled before ShowWindow makes it
    // visible.
    const HWND hwnd = CreateWindowExW(0, kClassName, L"升级", kWindowStyle & ~WS_VISIBLE, 0, 0, kWidth,
                                      kHeight, nullptr, nullptr, instance, nullptr);
    if (!hwnd)
        return 1;
    SetWindowLongPtrW(hwnd, GWL_STYLE, (kWindowStyle & ~WS_CAPTION & ~WS_VISIBLE) | WS_CLIPCHILDREN);
    // The region leaves out its right and bottom edges, hence the + 1. After a successful call the
    // system owns the region, so it is not deleted here.
    SetWindowRgn(hwnd, CreateRoundRectRgn(0, 0, kWidth + 1, kHeight + 1, 10, 10), FALSE);
    Centre(hwnd);
    ShowWindow(hwnd, SW_SHOW);
    MSG msg;
    // Zero means WM_QUIT, posted on WM_DESTROY, and -1 an error; both end the loop.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // TimeStartup accepts a run only when the exit code is 0; the early returns above give 1.
    return 0;
}
