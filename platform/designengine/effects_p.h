#pragma once

#include "com/unknown.h"
#include "designengine/designelement.h"
#include "designengine/effects.h"
#include "storage/comptr.h"

#include <QRectF>

#include <functional>
#include <vector>

class QImage;
class QPainter;

namespace designEngine {

// Effect lengths in device pixels for one element drawn into one frame.
class LengthScale {
public:
    LengthScale(const PageExtent& extent, const QRectF& target);
    double Pixels(float length, std::int32_t unit) const;

private:
    PageExtent m_extent;
    QRectF m_target;
};

// The alpha of a drawn element, one float 0 … 1 per pixel.
struct AlphaMask {
    int width = 0;
    int height = 0;
    std::vector<float> alpha;
};

// What the drawing asks of an effect.
class IEffectPaint : public IUnknown {
public:
    // How far beyond the shape the effect paints, in pixels.
    virtual double Reach(const LengthScale& scale) = 0;
    // Behind the element (shadow, outer glow, outline) or on it (inner glow, bevel).
    virtual bool Behind() = 0;
    // Paints the effect of the shape into layer (premultiplied ARGB, the mask's size).
    virtual void Paint(const AlphaMask& shape, const LengthScale& scale, QImage* layer) = 0;

protected:
    ~IEffectPaint() override = default;
};

constexpr IID IID_IEffectPaint = {0x305D0CBC, 0xB6B2, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};

using EffectList = std::vector<ComPtr<IDesignEffect>>;

// No effect reaches further than this many pixels, so that a wild length cannot size a huge
// picture.
constexpr int kLargestReach = 400;

// Draws content (the element's own drawing) into target with the effects around it.
HRESULT DrawWithEffects(QPainter* painter, const QRectF& target, const PageExtent& extent, const EffectList& effects,
                        const std::function<HRESULT(QPainter*, const QRectF&)>& content);

// The shape operations the effects are made of.
AlphaMask Spread(const AlphaMask& mask, int radius);
AlphaMask Blur(const AlphaMask& mask, int radius);
AlphaMask Shifted(const AlphaMask& mask, int dx, int dy);
// Paints colour (an OLE colour) where the mask is, at opacity, into layer.
void Tint(const AlphaMask& mask, std::uint32_t colour, float opacity, QImage* layer);

} // namespace designEngine
