/*
 * Turns a picture into a copy whose alpha channel holds the key. KeyPicture drives the work: it
 * parses both region texts once, then gives each pixel an alpha from KeyAlpha, lets the marked
 * regions override it and takes the spill out of pixels that are not fully cleared. KeyAlpha in
 * turn rests on KeyDistance, and RegionSpace leads a pixel back to the place where the regions
 * were marked. The functions share no state, so a result depends on the arguments alone.
 */
#include "chromakey/keyer.h"

#include <QPointF>
#include <QRectF>
#include <QSize>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <vector>

namespace chromakey {
namespace {

constexpr int kRectangle = 0;
constexpr int kEllipse = 1;
constexpr double kThousandths = 1000.0;

struct Region {
    int shape = kRectangle;
    QRectF area; // in thousandths
};

// Parsing ends at the first text that is not a number or does not fit a long, and what was read
// before it still counts. "1 100 100 500 300 0 5" gives one ellipse; the two numbers left over
// form no group and are dropped.
std::vector<Region> ReadRegions(std::string_view text)
{
    std::vector<long> numbers;
    std::size_t at = 0;
    while (at < text.size()) {
        // from_chars does not skip blanks itself, so they are stepped over here.
        at = text.find_first_not_of(" \t\r\n", at);
        if (at == std::string_view::npos)
            break;
        long value = 0;
        const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
        if (error != std::errc())
            break;
        numbers.push_back(value);
        at = std::size_t(end - text.data());
    }
    std::vector<Region> regions;
    for (std::size_t i = 0; i + 5 <= numbers.size(); i += 5) {
        const long shape = numbers[i];
        if (shape != kRectangle && shape != kEllipse)
            break;
        const QPointF first(double(numbers[i + 1]), double(numbers[i + 2]));
        const QPointF second(double(numbers[i + 3]), double(numbers[i + 4]));
        // Normalizing lets the two corners come in any order; without it a region marked from
        // right to left would have a negative width and the ellipse test would refuse it.
        regions.push_back({int(shape), QRectF(first, second).normalized()});
    }
    return regions;
}

bool Inside(const Region& region, const QPointF& point)
{
    if (region.shape == kRectangle)
        return region.area.contains(point);
    const QPointF centre = region.area.center();
    const double rx = region.area.width() / 2;
    const double ry = region.area.height() / 2;
    // A flat ellipse holds no point, and leaving here keeps the divisions below away from zero.
    if (rx <= 0 || ry <= 0)
        return false;
    const double dx = (point.x() - centre.x()) / rx;
    const double dy = (point.y() - centre.y()) / ry;
    return dx * dx + dy * dy <= 1.0;
}

bool InsideAny(const std::vector<Region>& regions, const QPointF& point)
{
    return std::any_of(regions.begin(), regions.end(), [&](const Region& region) { return Inside(region, point); });
}

// Where a pixel of the turned picture lay on the picture the regions were marked on, in
// thousandths of that picture's size: an odd number of quarter turns swapped its sides, a
// fine angle kept them.
class RegionSpace {
public:
    // The angle is negated because At undoes the clockwise turn. size is that of the turned
    // picture, so for an odd number of quarter turns its sides are swapped back to get the marked
    // one.
    RegionSpace(const QSize& size, double turn)
        : m_centre(size.width() / 2.0, size.height() / 2.0)
        , m_marked(OddQuarterTurns(turn) ? size.transposed() : size)
        , m_cos(std::cos(-turn * 2 * std::numbers::pi))
        , m_sin(std::sin(-turn * 2 * std::numbers::pi))
    {
    }

    // Measures from the pixel's middle (hence the 0.5) to the centre, turns back and scales to
    // thousandths. With a 200 x 400 picture and a turn of 0.25 the marked size is 400 x 200, and
    // pixel (0, 0) comes from (0.5, 199.5), the bottom left corner, which is (1.25, 997.5) in
    // thousandths.
    QPointF At(int x, int y) const
    {
        const double dx = x + 0.5 - m_centre.x();
        const double dy = y + 0.5 - m_centre.y();
        const double sx = m_marked.width() / 2.0 + dx * m_cos - dy * m_sin;
        const double sy = m_marked.height() / 2.0 + dx * m_sin + dy * m_cos;
        return QPointF(sx * kThousandths / m_marked.width(), sy * kThousandths / m_marked.height());
    }

private:
    static bool OddQuarterTurns(double turn)
    {
        // A turn of 0.25 gives 1 and is odd, 0.5 gives 2 and is even, 0.1 gives 0.4 and is no
        // quarter turn at all. The small margin absorbs rounding in the fraction.
        const double quarters = turn * 4.0;
        const double whole = std::round(quarters);
        return std::abs(quarters - whole) < 1e-6 && std::fmod(std::abs(whole), 2.0) == 1.0;
    }

    QPointF m_centre;
    QSize m_marked;
    double m_cos;
    double m_sin;
};

double Clamp(double value, double low, double high)
{
    return std::max(low, std::min(high, value));
}

} // namespace

double KeyDistance(QRgb pixel, const KeyProfile& profile)
{
    const double dr = qRed(pixel) - profile.red;
    const double dg = qGreen(pixel) - profile.green;
    const double db = qBlue(pixel) - profile.blue;
    switch (profile.algorithm) {
    case 1: {
        // The brightness is the mean of the three differences: a shadow on the screen moves
        // all three alike and so stays close to the backing.
        const double mean = (dr + dg + db) / 3.0;
        // The factor brings a difference in a single channel back to its RGB length: 255 in red
        // alone leaves 170, -85 and -85 around the mean, a root of about 208.2, and times 1.2247
        // that is 255 again.
        return std::sqrt(1.5) * std::sqrt((dr - mean) * (dr - mean) + (dg - mean) * (dg - mean) + (db - mean) * (db - mean));
    }
    case 2:
        return std::sqrt(3.0) * std::max({std::abs(dr), std::abs(dg), std::abs(db)});
    default:
        return std::sqrt(dr * dr + dg * dg + db * db);
    }
}

int KeyAlpha(QRgb pixel, const KeyProfile& profile)
{
    // matte and detail act only here, as offsets on the stored settings, and the sums are clamped
    // because either offset may push them below zero or past the limit.
    const double tolerance = Clamp(profile.tolerance + profile.matte, 0, kMaxDistance);
    const double softness = Clamp(profile.softness - profile.detail, 0, kMaxDistance);
    const double distance = KeyDistance(pixel, profile);
    if (distance <= tolerance)
        return 0;
    // With a softness of 0 this catches every distance the test above let through, so the division
    // below never sees a zero.
    if (distance >= tolerance + softness)
        return 255;
    // With tolerance 60 and softness 40, a distance of 70 gives 255 * 10 / 40 = 63.75, rounded to
    // 64.
    return int(std::lround(255.0 * (distance - tolerance) / softness));
}

QRgb SuppressSpill(QRgb pixel, const KeyProfile& profile)
{
    if (profile.spill <= 0)
        return pixel;
    int channels[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
    const int backing[3] = {profile.red, profile.green, profile.blue};
    // On a tie the first channel wins, so a grey backing counts as red.
    const int strongest = int(std::max_element(backing, backing + 3) - backing);
    int others = 0;
    for (int c = 0; c < 3; ++c) {
        if (c != strongest)
            others = std::max(others, channels[c]);
    }
    // Spill is what the backing's strongest channel has above the larger of the other two. For a
    // green backing, (100, 180, 120) has an excess of 60; a strength of 50 removes 30 and leaves
    // (100, 150, 120). Mode 1 with grey 127 then adds 15 to each channel, mode 2 adds 10.
    const int excess = channels[strongest] - others;
    if (excess <= 0)
        return pixel;
    const double removed = excess * double(profile.spill) / kMaxSpill;
    channels[strongest] -= int(std::lround(removed));
    const int spillColour[3] = {profile.spillRed, profile.spillGreen, profile.spillBlue};
    for (int c = 0; c < 3; ++c) {
        double added = 0.0;
        if (profile.spillMode == 1)
            added = removed * spillColour[c] / 255.0;
        else if (profile.spillMode == 2)
            added = removed / 3.0;
        channels[c] = int(Clamp(channels[c] + std::lround(added), 0, 255));
    }
    return qRgba(channels[0], channels[1], channels[2], qAlpha(pixel));
}

QImage KeyPicture(const QImage& picture, const KeyProfile& profile, std::string_view opaque, std::string_view garbage,
                  double turn)
{
    QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
    if (keyed.isNull())
        return keyed;
    const std::vector<Region> kept = ReadRegions(opaque);
    const std::vector<Region> cleared = ReadRegions(garbage);
    // Needs the size of the turned picture, which is the one being keyed.
    const RegionSpace space(keyed.size(), turn);
    const bool anyRegion = !kept.empty() || !cleared.empty();
    for (int y = 0; y < keyed.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x) {
            int alpha = KeyAlpha(line[x], profile);
            if (anyRegion) {
                const QPointF point = space.At(x, y);
                if (InsideAny(cleared, point))
                    alpha = 0;
                else if (InsideAny(kept, point))
                    alpha = 255;
            }
            // A cleared pixel keeps its own colour under alpha 0, while a pixel in an opaque
            // region still loses its spill.
            const QRgb kept = alpha > 0 ? SuppressSpill(line[x], profile) : line[x];
            // Taking the lower alpha means that even an opaque region cannot make a see-through
            // pixel of the source solid: 100 in the picture and 255 from the key stay 100.
            line[x] = qRgba(qRed(kept), qGreen(kept), qBlue(kept), std::min(alpha, qAlpha(line[x])));
        }
    }
    return keyed;
}

} // namespace chromakey
