/*
 * Draws a window and the thread's other visible top-level windows into one memory bitmap, then
 * encodes it as a PNG. The main window is printed first and the others after it, so they land on
 * top. Each is placed by its screen position relative to the main window's client origin, and
 * whatever falls outside the bitmap is cut off. The call belongs on the thread that owns the
 * window, because the overlays are looked for among the calling thread's windows.
 */
#include "WindowShot.h"

#include <windows.h>

#include <vector>

#include "ScopedHandle.h"
#include "toolkit/draw/GdiHandles.h"
#include "toolkit/ground/MessageParam.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include "stb_image_write.h"

using SkinKit::CBitmapHandle;
using SkinKit::CMemoryDC;
using SkinKit::CSelectScope;
using SkinKit::PointerLParam;
using SkinKit::PointerWParam;

namespace {

// Travels through the enumeration's LPARAM; main is there to be skipped, as it is printed
// separately.
struct TOverlays {
    HWND main;
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectOverlay(HWND window, LPARAM data) {
    auto* const overlays = reinterpret_cast<TOverlays*>(data);
    if (window != overlays->main && IsWindowVisible(window))
        overlays->windows.push_back(window);
    // FALSE would end the enumeration at this window.
    return TRUE;
}

// Prints window's client area into target at its place relative to origin (screen coordinates).
// Each window prints into a bitmap of its own: a window clips its painting in device coordinates,
// which no viewport origin moves.
void PrintAt(HDC target, HWND window, POINT origin) {
    RECT client;
    GetClientRect(window, &client);
    void* bits = nullptr;
    const CBitmapHandle bitmap(SkinKit::CreateTopDownSection(target, client.right, client.bottom, &bits));
    const CMemoryDC dc(target);
    if (!bitmap || !dc)
        return;
    const CSelectScope select(dc.Get(), bitmap.Get());
    // SendMessageW returns only once the window has handled the message, so the copy below finds
    // the painting done.
    SendMessageW(window, WM_PRINTCLIENT, PointerWParam(dc.Get()), PRF_CLIENT | PRF_CHILDREN);
    POINT place = {0, 0};
    ClientToScreen(window, &place);
    // With the origin at (100, 200) and a drop-down's client area at (120, 230) on the screen, the
    // copy lands at (20, 30).
    BitBlt(target, place.x - origin.x, place.y - origin.y, client.right, client.bottom, dc.Get(), 0, 0,
           SRCCOPY);
}

// Blue, green, red, unused alpha (GDI leaves it 0) to red, green, blue.
std::vector<unsigned char> ToRgb(const unsigned char* bgra, int width, int height) {
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    // Four bytes a pixel leave no padding between rows, so one running index covers the whole
    // picture.
    for (size_t pixel = 0, count = static_cast<size_t>(width) * height; pixel < count; ++pixel) {
        rgb[pixel * 3] = bgra[pixel * 4 + 2];
        rgb[pixel * 3 + 1] = bgra[pixel * 4 + 1];
        rgb[pixel * 3 + 2] = bgra[pixel * 4];
    }
    return rgb;
}

// The PNG writer's callback; context is the vector. Appending keeps the bytes in order however
// many pieces they come in.
void AppendBytes(void* context, void* data, int size) {
    auto* const out = static_cast<std::vector<unsigned char>*>(context);
    const auto* const bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

CScopedHandle CreateForWriting(const wchar_t* path) {
    const HANDLE file =
        CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // CreateFileW reports failure as INVALID_HANDLE_VALUE, not null; mapping it to null lets the
    // caller's plain test catch it.
    return CScopedHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

bool WriteFileBytes(const wchar_t* path, const std::vector<unsigned char>& bytes) {
    const CScopedHandle file = CreateForWriting(path);
    if (!file)
        return false;
    DWORD written = 0;
    // A short write counts as a failure too.
    return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

}  // namespace

bool WriteWindowShot(HWND window, const wchar_t* path) {
    RECT client;
    // An empty client area, as a minimized window has, gives no picture.
    if (!GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0)
        return false;
    const int width = client.right;
    const int height = client.bottom;
    void* bits = nullptr;
    const CBitmapHandle bitmap(SkinKit::CreateTopDownSection(nullptr, width, height, &bits));
    const CMemoryDC dc(nullptr);
    if (!bitmap || !dc || !bits)
        return false;
    {
        const CSelectScope select(dc.Get(), bitmap.Get());
        POINT origin = {0, 0};
        ClientToScreen(window, &origin);
        PrintAt(dc.Get(), window, origin);
        TOverlays overlays = {window, {}};
        EnumThreadWindows(GetCurrentThreadId(), CollectOverlay, PointerLParam(&overlays));
        for (const HWND overlay : overlays.windows)
            PrintAt(dc.Get(), overlay, origin);
    }
    // GDI may batch drawing calls; they must be carried out before the bitmap's memory is read
    // directly.
    GdiFlush();
    const std::vector<unsigned char> rgb = ToRgb(static_cast<const unsigned char*>(bits), width, height);
    // Encoded in memory first, so a failed encoding leaves an existing file at path untouched.
    std::vector<unsigned char> png;
    if (!stbi_write_png_to_func(AppendBytes, &png, width, height, 3, rgb.data(), width * 3))
        return false;
    return WriteFileBytes(path, png);
}
