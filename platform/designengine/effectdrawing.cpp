/*
 * Draws an element together with its effects. DrawWithEffects first asks the effects how far they
 * reach, since that sets the size of its images, then renders the content into a transparent image
 * and takes its alpha as a mask. The effects work on this mask with Spread, Blur and Shifted,
 * which return a new mask of the same size and so can be chained, and Tint colours the result into
 * a layer. LengthScale turns stored lengths into pixels.
 */
#include "designengine/effects_p.h"

#include "designengine/pictures_p.h"
#include "imaging/units.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace designEngine {
namespace {

// Physical lengths of an element measured in relative units are taken at this density.
constexpr double kPixelsPerInchFallback = 96.0;

bool Physical(std::int32_t unit)
{
    return unit == qyvImage::kUnitInches || unit == qyvImage::kUnitMillimetres || unit == qyvImage::kUnitTwips;
}

AlphaMask MaskOf(const QImage& pixels)
{
    AlphaMask mask{pixels.width(), pixels.height(), std::vector<float>(std::size_t(pixels.width()) * pixels.height())};
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            mask.alpha[std::size_t(y) * mask.width + x] = qAlpha(line[x]) / 255.0f;
    }
    return mask;
}

// The largest value (van Herk / Gil-Werman: running maxima within blocks of the window's
// width, from either end) or the mean of a sliding window of radius over one line of values,
// in time that does not grow with the radius.
void LineLargest(const std::vector<float>& in, int radius, std::vector<float>* out)
{
    // Padded with zeros (no alpha) by radius at either end, every window is whole: it spans
    // the end of one block and the start of the next, or one block exactly.
    const int window = 2 * radius + 1;
    std::vector<float> padded(in.size() + std::size_t(2 * radius), 0.0f);
    std::copy(in.begin(), in.end(), padded.begin() + radius);
    const int length = int(padded.size());
    // forward[i] is the largest value from the start of i's block up to i, backward[i] the largest
    // from i to the block's end. With {0, 1, 0, 0} and radius 1 the padded blocks are {0, 0, 1}
    // and {0, 0, 0}; backward begins 1, 1, 1, 0, forward from index 2 runs 1, 0, 0, 0, and the
    // result is {1, 1, 1, 0}.
    std::vector<float> forward(padded.size()), backward(padded.size());
    for (int i = 0; i < length; ++i)
        forward[i] = i % window == 0 ? padded[i] : std::max(forward[i - 1], padded[i]);
    for (int i = length - 1; i >= 0; --i)
        backward[i] = (i == length - 1 || (i + 1) % window == 0) ? padded[i] : std::max(backward[i + 1], padded[i]);
    for (std::size_t i = 0; i < in.size(); ++i)
        (*out)[i] = std::max(backward[i], forward[i + std::size_t(2 * radius)]);
}

// Running sums make each window's total one subtraction. The divisor stays the full window width
// at the ends, so values past the line count as zero: {1, 1, 1} with radius 1 gives 2/3, 1, 2/3.
void LineMean(const std::vector<float>& in, int radius, std::vector<float>* out)
{
    const int length = int(in.size());
    std::vector<double> sums(in.size() + 1, 0.0);
    for (int i = 0; i < length; ++i)
        sums[i + 1] = sums[i] + in[i];
    for (int i = 0; i < length; ++i) {
        const int first = std::max(0, i - radius);
        const int last = std::min(length - 1, i + radius);
        (*out)[i] = float((sums[last + 1] - sums[first]) / double(2 * radius + 1));
    }
}

// One of the line operations over every row (or every column) of the mask.
template <class Line> AlphaMask Pass(const AlphaMask& mask, int radius, bool rows, Line&& line)
{
    AlphaMask out{mask.width, mask.height, std::vector<float>(mask.alpha.size())};
    const int lines = rows ? mask.height : mask.width;
    const int length = rows ? mask.width : mask.height;
    const auto at = [&](int index, int i) { return rows ? std::size_t(index) * mask.width + i : std::size_t(i) * mask.width + index; };
    std::vector<float> in(static_cast<std::size_t>(length));
    std::vector<float> result(in.size());
    for (int index = 0; index < lines; ++index) {
        for (int i = 0; i < length; ++i)
            in[i] = mask.alpha[at(index, i)];
        line(in, radius, &result);
        for (int i = 0; i < length; ++i)
            out.alpha[at(index, i)] = result[i];
    }
    return out;
}

} // namespace

LengthScale::LengthScale(const PageExtent& extent, const QRectF& target)
    : m_extent(extent)
    , m_target(target)
{
}

// A unit that is not physical makes the length a share of the target's longer side: 0.16 on 200 by
// 100 is 32 pixels. A physical length follows the page's scale if the extent is physical too: one
// inch on a page 8 inches wide, drawn 400 pixels wide, is 50. Otherwise the fallback density
// applies.
double LengthScale::Pixels(float length, std::int32_t unit) const
{
    if (!Physical(unit))
        return double(length) * std::max(m_target.width(), m_target.height());
    if (Physical(m_extent.unit) && m_extent.width > 0.0)
        return qyvImage::ConvertUnits(double(length), unit, m_extent.unit) * m_target.width() / m_extent.width;
    return qyvImage::ConvertUnits(double(length), unit, qyvImage::kUnitInches) * kPixelsPerInchFallback;
}

// Rows first, then the columns of that result: the largest alpha within a square of side 2 *
// radius + 1, so corners grow square, not round.
AlphaMask Spread(const AlphaMask& mask, int radius)
{
    return radius <= 0 ? mask : Pass(Pass(mask, radius, true, LineLargest), radius, false, LineLargest);
}

// Three box passes each way come close to a gaussian blur.
AlphaMask Blur(const AlphaMask& mask, int radius)
{
    if (radius <= 0)
        return mask;
    // From radius 3 up, the three passes together stay within the radius: 20 gives a box of 6 and
    // a total of 18. The minimum of 1 keeps radii 1 and 2 from not blurring at all.
    const int box = std::max(1, radius / 3);
    AlphaMask out = mask;
    for (int i = 0; i < 3; ++i)
        out = Pass(Pass(out, box, true, LineMean), box, false, LineMean);
    return out;
}

// Each pixel fetches its value from where it came: with dx 3, column 5 reads column 2. Uncovered
// pixels stay 0, and what leaves the mask is lost.
AlphaMask Shifted(const AlphaMask& mask, int dx, int dy)
{
    AlphaMask out{mask.width, mask.height, std::vector<float>(mask.alpha.size())};
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            const int fromX = x - dx;
            const int fromY = y - dy;
            if (fromX >= 0 && fromY >= 0 && fromX < mask.width && fromY < mask.height)
                out.alpha[std::size_t(y) * mask.width + x] = mask.alpha[std::size_t(fromY) * mask.width + fromX];
        }
    return out;
}

void Tint(const AlphaMask& mask, std::uint32_t colour, float opacity, QImage* layer)
{
    // Not premultiplied, since qRgba below stores the full colour beside its alpha. Painting
    // blends it over what the layer already holds, so effects can share a layer.
    QImage tinted(mask.width, mask.height, QImage::Format_ARGB32);
    const QColor base = FromOleColour(colour);
    for (int y = 0; y < mask.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(tinted.scanLine(y));
        for (int x = 0; x < mask.width; ++x) {
            const float alpha = std::clamp(mask.alpha[std::size_t(y) * mask.width + x] * opacity, 0.0f, 1.0f);
            line[x] = qRgba(base.red(), base.green(), base.blue(), int(std::lround(alpha * 255.0f)));
        }
    }
    QPainter painter(layer);
    painter.drawImage(0, 0, tinted);
}

HRESULT DrawWithEffects(QPainter* painter, const QRectF& target, const PageExtent& extent, const EffectList& effects,
                        const std::function<HRESULT(QPainter*, const QRectF&)>& content)
{
    const LengthScale scale(extent, target);
    std::vector<ComPtr<IEffectPaint>> paints;
    double reach = 0.0;
    for (const auto& effect : effects) {
        ComPtr<IEffectPaint> paint;
        if (SUCCEEDED(effect->QueryInterface(IID_IEffectPaint, reinterpret_cast<void**>(paint.ReleaseAndGetAddressOf())))) {
            reach = std::max(reach, paint->Reach(scale));
            paints.push_back(paint);
        }
    }
    // The largest reach counts, not the sum, because every effect starts from the element's own
    // shape and not from another effect's result. A reach of 32 gives a margin of 33.
    const int margin = int(std::ceil(std::clamp(reach, 0.0, double(kLargestReach)))) + 1;
    const QRect area = target.toAlignedRect().adjusted(-margin, -margin, margin, margin);
    if (area.isEmpty())
        return content(painter, target);

    QImage own(area.size(), QImage::Format_ARGB32_Premultiplied);
    own.fill(Qt::transparent);
    QPainter ownPainter(&own);
    // Lets content draw in target coordinates although the image starts at the area's corner.
    ownPainter.translate(-area.topLeft());
    const HRESULT hr = content(&ownPainter, target);
    ownPainter.end();
    if (FAILED(hr))
        return hr;

    const AlphaMask shape = MaskOf(own.convertToFormat(QImage::Format_ARGB32));
    QImage behind(area.size(), QImage::Format_ARGB32_Premultiplied);
    behind.fill(Qt::transparent);
    QImage over = behind;
    for (const auto& paint : paints)
        paint->Paint(shape, scale, paint->Behind() ? &behind : &over);
    // What lies on the element stays inside its shape.
    QPainter clip(&over);
    // Multiplies over by the alpha of own, so an effect keeps half its strength where the element
    // is half transparent.
    clip.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    clip.drawImage(0, 0, own);
    clip.end();

    painter->drawImage(area.topLeft(), behind);
    painter->drawImage(area.topLeft(), own);
    painter->drawImage(area.topLeft(), over);
    return hr;
}

} // namespace designEngine
