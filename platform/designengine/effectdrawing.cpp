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

// One pass along rows (or columns) of a sliding window of radius: its largest value or its mean.
template <bool Largest> AlphaMask Pass(const AlphaMask& mask, int radius, bool rows)
{
    AlphaMask out{mask.width, mask.height, std::vector<float>(mask.alpha.size())};
    const int lines = rows ? mask.height : mask.width;
    const int length = rows ? mask.width : mask.height;
    const auto at = [&](int line, int i) { return rows ? std::size_t(line) * mask.width + i : std::size_t(i) * mask.width + line; };
    for (int line = 0; line < lines; ++line) {
        for (int i = 0; i < length; ++i) {
            float value = 0.0f;
            for (int k = std::max(0, i - radius); k <= std::min(length - 1, i + radius); ++k)
                value = Largest ? std::max(value, mask.alpha[at(line, k)]) : value + mask.alpha[at(line, k)];
            out.alpha[at(line, i)] = Largest ? value : value / float(2 * radius + 1);
        }
    }
    return out;
}

} // namespace

LengthScale::LengthScale(const PageExtent& extent, const QRectF& target)
    : m_extent(extent)
    , m_target(target)
{
}

double LengthScale::Pixels(float length, std::int32_t unit) const
{
    if (!Physical(unit))
        return double(length) * std::max(m_target.width(), m_target.height());
    if (Physical(m_extent.unit) && m_extent.width > 0.0)
        return qyvImage::ConvertUnits(double(length), unit, m_extent.unit) * m_target.width() / m_extent.width;
    return qyvImage::ConvertUnits(double(length), unit, qyvImage::kUnitInches) * kPixelsPerInchFallback;
}

AlphaMask Spread(const AlphaMask& mask, int radius)
{
    return radius <= 0 ? mask : Pass<true>(Pass<true>(mask, radius, true), radius, false);
}

// Three box passes each way come close to a gaussian blur.
AlphaMask Blur(const AlphaMask& mask, int radius)
{
    if (radius <= 0)
        return mask;
    const int box = std::max(1, radius / 3);
    AlphaMask out = mask;
    for (int i = 0; i < 3; ++i)
        out = Pass<false>(Pass<false>(out, box, true), box, false);
    return out;
}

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
    const int margin = int(std::ceil(std::clamp(reach, 0.0, double(kLargestReach)))) + 1;
    const QRect area = target.toAlignedRect().adjusted(-margin, -margin, margin, margin);
    if (area.isEmpty())
        return content(painter, target);

    QImage own(area.size(), QImage::Format_ARGB32_Premultiplied);
    own.fill(Qt::transparent);
    QPainter ownPainter(&own);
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
    clip.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    clip.drawImage(0, 0, own);
    clip.end();

    painter->drawImage(area.topLeft(), behind);
    painter->drawImage(area.topLeft(), own);
    painter->drawImage(area.topLeft(), over);
    return hr;
}

} // namespace designEngine
