/*
 * Shifts colours by converting RGB to hue, saturation and lightness, adjusting those and
 * converting back. ShiftColor handles one colour and keeps its alpha; ShiftPixels applies it to a
 * whole image, reading loadedPixels and writing bits, so repeated shifts do not build on each
 * other.
 */
#include <string.h>

#include "toolkit/draw/DrawEngine.h"

namespace SkinKit {

namespace {

struct THsl {
    double hue;  // degrees, 0 to 360
    // Saturation and lightness run from 0 to 1.
    double saturation;
    double lightness;
};

double Clamp01(double value) {
    return value < 0 ? 0 : (value > 1 ? 1 : value);
}

// Takes channels from 0 to 1. Orange (1, 0.5, 0) has lightness 0.5, saturation 1 and hue 0.5 * 60
// = 30. A grey has no range and returns hue and saturation 0, which also avoids dividing by zero.
THsl ToHsl(double r, double g, double b) {
    const double high = r > g ? (r > b ? r : b) : (g > b ? g : b);
    const double low = r < g ? (r < b ? r : b) : (g < b ? g : b);
    THsl hsl = {0, 0, (high + low) / 2};
    const double range = high - low;
    if (range <= 0)
        return hsl;
    hsl.saturation = hsl.lightness > 0.5 ? range / (2 - high - low) : range / (high + low);
    // The 6 added when g < b keeps reds leaning to blue from getting a negative hue.
    if (high == r)
        hsl.hue = (g - b) / range + (g < b ? 6 : 0);
    else if (high == g)
        hsl.hue = (b - r) / range + 2;
    else
        hsl.hue = (r - g) / range + 4;
    hsl.hue *= 60;
    return hsl;
}

// p is the lowest channel value and q the highest. One wrap is enough, as t is a hue from 0 to 1
// moved by at most a third.
double HueToChannel(double p, double q, double t) {
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (t < 1.0 / 6)
        return p + (q - p) * 6 * t;
    if (t < 0.5)
        return q;
    if (t < 2.0 / 3)
        return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

DWORD ToByte(double channel) {
    return static_cast<DWORD>(Clamp01(channel) * 255 + 0.5);
}

// The top byte is left 0 for the caller to fill with alpha.
DWORD FromHsl(const THsl& hsl) {
    const double l = hsl.lightness;
    const double s = hsl.saturation;
    if (s <= 0)
        return (ToByte(l) << 16) | (ToByte(l) << 8) | ToByte(l);
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    const double h = hsl.hue / 360;
    return (ToByte(HueToChannel(p, q, h + 1.0 / 3)) << 16) | (ToByte(HueToChannel(p, q, h)) << 8) |
           ToByte(HueToChannel(p, q, h - 1.0 / 3));
}

bool IsNeutral(short hue, short saturation, short lightness) {
    return hue == 180 && saturation == 100 && lightness == 100;
}

// The colour of a premultiplied pixel may not exceed its alpha once shifted.
DWORD ShiftPremultiplied(DWORD pixel, short hue, short saturation, short lightness) {
    const DWORD shifted = CDrawEngine::ShiftColor(pixel, hue, saturation, lightness);
    const DWORD alpha = pixel >> 24;
    DWORD out = pixel & 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8) {
        const DWORD channel = (shifted >> shift) & 0xFF;
        // With alpha 0x80 a channel shifted to 0xA0 is cut to 0x80.
        out |= (channel < alpha ? channel : alpha) << shift;
    }
    return out;
}

}  // namespace

DWORD CDrawEngine::ShiftColor(DWORD color, short hue, short saturation, short lightness) {
    // Returns the exact colour, with no rounding from the trip through HSL.
    if (IsNeutral(hue, saturation, lightness))
        return color;
    THsl hsl = ToHsl(((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0);
    // Hue 240 turns 30 into 90; hue 0 gives -150, wrapped to 210. A single wrap covers settings
    // from 0 to 360.
    hsl.hue += hue - 180;
    if (hsl.hue <= 0)
        hsl.hue += 360;
    if (hsl.hue > 360)
        hsl.hue -= 360;
    // Greys stay grey at any setting because their saturation is 0.
    hsl.saturation = Clamp01(hsl.saturation * saturation / 100.0);
    hsl.lightness = Clamp01(hsl.lightness * lightness / 100.0);
    return (color & 0xFF000000) | FromHsl(hsl);
}

void CDrawEngine::ShiftPixels(TImageData* image, short hue, short saturation, short lightness) {
    if (!image || !image->bits || !image->loadedPixels)
        return;
    const size_t count = static_cast<size_t>(image->width) * image->height;
    // Copying the loaded pixels back also undoes an earlier shift.
    if (IsNeutral(hue, saturation, lightness)) {
        memcpy(image->bits, image->loadedPixels, count * 4);
        return;
    }
    const auto* from = reinterpret_cast<const DWORD*>(image->loadedPixels);
    auto* to = reinterpret_cast<DWORD*>(image->bits);
    for (size_t i = 0; i < count; ++i)
        to[i] = ShiftPremultiplied(from[i], hue, saturation, lightness);
}

}  // namespace SkinKit
