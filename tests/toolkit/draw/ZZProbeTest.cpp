/*
 * Times CDrawEngine::DrawImageGrid over combinations of image size, destination, corners, mode
 * bits and fade, and prints a line for each call above 40 ms. It holds no expectations, so a slow
 * call shows in the output and not as a failure.
 */
#include <windows.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include "toolkit/draw/DrawEngine.h"
using SkinKit::CDrawEngine;
namespace {
// The negative height makes the bitmap top-down, with row 0 first in memory. Each pixel becomes
// 0x80808080; bits stays null when the creation fails, and then there is nothing to fill.
HBITMAP Section(int w, int h) {
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = w; bi.bmiHeader.biHeight = -h; bi.bmiHeader.biPlanes = 1; bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP b = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bits) memset(bits, 0x80, (size_t)w * h * 4);
    return b;
}
TEST(ZZProbe, Shapes) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP target = Section(1024, 1024);
    SelectObject(dc, target);
    const RECT paint = {0, 0, 1024, 1024};
    IntersectClipRect(dc, 0, 0, 1024, 1024);
    struct { int w, h; } sizes[] = {{1,1},{1,3},{4096,1},{1,4096},{4096,4096},{3,4096},{4096,3},{300,300}};
    RECT dests[] = {{0,0,1024,1024},{0,0,100000,100000},{-50000,-50000,100000,100000},{0,0,16777216,16777216},{0,0,1024,1},{0,0,1,1024}};
    RECT corners[] = {{0,0,0,0},{1,1,1,1},{0,0,0,1},{100,100,100,100}};
    for (auto sz : sizes) {
        HBITMAP img = Section(sz.w, sz.h);
        // 8 sizes, 6 destinations, 4 corners, 8 modes and 2 fades make 3072 calls. Mode 5, binary
        // 101, sets alpha and yt and leaves xt off.
        for (const RECT& d : dests) for (const RECT& c : corners) for (int mode = 0; mode < 8; ++mode) {
            bool alpha = mode & 1, xt = mode & 2, yt = mode & 4;
            for (int fade : {255, 100}) {
                DWORD t0 = GetTickCount();
                CDrawEngine::DrawImageGrid(dc, img, d, paint, RECT{0,0,sz.w,sz.h}, c, alpha, (BYTE)fade, false, xt, yt);
                DWORD t = GetTickCount() - t0;
                if (t > 40) printf("SLOW %lu ms: img %dx%d dest %ld,%ld,%ld,%ld corner %ld alpha %d fade %d xt %d yt %d\n", t, sz.w, sz.h, d.left,d.top,d.right,d.bottom, c.left, alpha, fade, xt, yt);
            }
        }
        DeleteObject(img);
    }
}
}
