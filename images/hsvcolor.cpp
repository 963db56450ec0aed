/*
 * Converts between packed colours and hue, saturation and value by splitting the colour circle
 * into six sectors of 60 degrees; fractional results are cut, not rounded.
 */
#include "images/hsvcolor.h"

#include <algorithm>

namespace {

std::uint32_t Rgb(int red, int green, int blue)
{
    return std::uint32_t(red & 0xFF) | std::uint32_t(green & 0xFF) << 8 | std::uint32_t(blue & 0xFF) << 16;
}

} // namespace

std::uint32_t HsvToRgb(std::int32_t hue, float saturation, float value)
{
    if (saturation == 0.0f) {
        const int grey = int(value * 255) % 256;
        return Rgb(grey, grey, grey);
    }
    // Hue -30 becomes 330, in sector 5. The remainder keeps its sign, so -420 stays at -60, in
    // sector -1.
    const int h = (hue + 360) % 360;
    const int sector = h / 60;
    if (sector < 0 || sector > 5)
        return 0;
    const double f = h / 60.0 - sector;
    const double s = saturation;
    const double v = double(value) * 255;
    const int V = int(v);
    const int p = int((1 - s) * v);
    const int q = int((1 - f * s) * v);
    const int t = int((1 - (1 - f) * s) * v);
    switch (sector) {
    case 0: return Rgb(V, t, p);
    case 1: return Rgb(q, V, p);
    case 2: return Rgb(p, V, t);
    case 3: return Rgb(p, q, V);
    case 4: return Rgb(t, p, V);
    default: return Rgb(V, p, q);
    }
}

HsvColor RgbToHsv(std::uint32_t colour)
{
    const int r = int(colour & 0xFF);
    const int g = int((colour >> 8) & 0xFF);
    const int b = int((colour >> 16) & 0xFF);
    const int high = std::max({r, g, b});
    const int low = std::min({r, g, b});
    HsvColor hsv;
    hsv.value = float(high) / 255.0f;
    // Greys keep hue and saturation at 0; leaving here also avoids dividing by a zero range.
    if (high == low)
        return hsv;
    const double range = high - low;
    hsv.saturation = float(range / high);
    double hue = 0.0;
    if (r == high)
        hue = (g - b) * 60 / range;
    else if (g == high)
        hue = ((b - r) / range + 2) * 60;
    else
        hue = ((r - g) / range + 4) * 60;
    // Reds that lean to blue come out negative: red 255, green 0, blue 128 gives -30, stored as
    // 330.
    hsv.hue = (int(hue) + 360) % 360;
    return hsv;
}
