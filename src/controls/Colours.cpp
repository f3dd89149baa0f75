/*
 * Supplies the grids' colours: the palette's base colour, a fixed colour per tree level, and two
 * changes used on a selected cell. Desaturate takes an RGB colour's lightness and its hue from
 * Hue, then rebuilds it at saturation 0.25 with one HslChannel call per channel, at hue offsets of
 * +120, 0 and -120. ScaleColour multiplies each channel by an integer ratio.
 */
#include "controls/Colours.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kSelectedSaturation = 0.25;

// The hue in degrees of an RGB colour, as the standard RGB-to-HSL conversion gives it.
double Hue(int red, int green, int blue) {
    const int high = std::max({red, green, blue});
    const int low = std::min({red, green, blue});
    // A grey has no hue and gets 0.
    if (high == low) return 0;
    const double range = high - low;
    double hue;
    if (high == red)
        hue = 60 * (green - blue) / range;
    else if (high == green)
        hue = 60 * (blue - red) / range + 120;
    else
        hue = 60 * (red - green) / range + 240;
    if (hue < 0) hue += 360;
    return std::fmod(hue, 360);
}

// One channel of an HSL colour from the hue offset of that channel.
int HslChannel(double m1, double m2, double hue) {
    // The offsets put the hue between -120 and 480; adding 360 before fmod brings each into 0 to
    // 360, e.g. -120 becomes 240.
    hue = std::fmod(hue + 360, 360);
    double value;
    if (hue < 60)
        value = m1 + (m2 - m1) * hue / 60;
    else if (hue < 180)
        value = m2;
    else if (hue < 240)
        value = m1 + (m2 - m1) * (240 - hue) / 60;
    else
        value = m1;
    return int(std::lround(value * 255));
}

}  // namespace

QColor WindowColour() {
    return QGuiApplication::palette().color(QPalette::Base);
}

QColor TreeLevelColour(int level) {
    return level == 0 ? kLightPink : kLightYellow;
}

QColor Desaturate(const QColor& colour) {
    const int red = colour.red(), green = colour.green(), blue = colour.blue();
    const double lightness = (std::min({red, green, blue}) + std::max({red, green, blue})) / 510.0;
    const double hue = Hue(red, green, blue);
    const double s = kSelectedSaturation;
    // m2 and m1 are the upper and lower channel levels at that lightness.
    const double m2 = lightness <= 0.5 ? lightness + s * lightness : lightness + s - s * lightness;
    const double m1 = 2 * lightness - m2;
    return QColor(HslChannel(m1, m2, hue + 120), HslChannel(m1, m2, hue),
                  HslChannel(m1, m2, hue - 120));
}

QColor ScaleColour(const QColor& colour, int a, int b) {
    // Integer arithmetic, e.g. a channel of 200 gives 310, capped to 255, at 31/20, and 129 at
    // 20/31.
    const auto scale = [a, b](int channel) { return std::min(channel * a / b, 255); };
    return QColor(scale(colour.red()), scale(colour.green()), scale(colour.blue()));
}
