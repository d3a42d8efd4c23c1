#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include "toolkit/draw/GdiHandles.h"

// Whether the window's region, on the window itself, is the width x height rectangle with corners
// rounded by corner x corner. Only the part on the window counts: Wine keeps just that part of the
// region it was given.
inline ::testing::AssertionResult HasRoundedRegion(HWND hwnd, int width, int height, int corner) {
    const SkinKit::CRegionHandle region(CreateRectRgn(0, 0, 0, 0));
    if (GetWindowRgn(hwnd, region.Get()) == ERROR)
        return ::testing::AssertionFailure() << "the window has no region";
    const SkinKit::CRegionHandle expected(CreateRoundRectRgn(0, 0, width + 1, height + 1, corner, corner));
    const SkinKit::CRegionHandle window(CreateRectRgn(0, 0, width, height));
    CombineRgn(expected.Get(), expected.Get(), window.Get(), RGN_AND);
    CombineRgn(region.Get(), region.Get(), window.Get(), RGN_AND);
    if (!EqualRgn(region.Get(), expected.Get()))
        return ::testing::AssertionFailure() << "the region is not the rounded rectangle";
    if (PtInRegion(region.Get(), 0, 0) || !PtInRegion(region.Get(), width / 2, height / 2) ||
        !PtInRegion(region.Get(), width - 1, height / 2))
        return ::testing::AssertionFailure() << "the region misses its corners or its middle";
    return ::testing::AssertionSuccess();
}
