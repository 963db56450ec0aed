/*
 * Implements an element that paints its frame in one colour or in a linear gradient, at a chosen
 * opacity. The setters check their values and store them through Change in one FillContent, which
 * DrawContent turns into painter calls. WriteContent and ReadContent pass the same five fields in
 * the same order, and reading repeats the setters' limits before anything is replaced.
 */
#include "designengine/fillelement.h"

#include "designengine/elementbase_p.h"
#include "designengine/factories_p.h"
#include "designengine/handout_p.h"
#include "designengine/pictures_p.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRectF>

#include <cmath>
#include <numbers>

namespace designEngine {
namespace {

bool ValidOpacity(float opacity)
{
    // NaN fails both comparisons, so it is refused along with values outside the range.
    return opacity >= 0.0f && opacity <= 1.0f;
}

bool ValidType(std::int32_t type)
{
    return type == kFillNormal || type == kFillFountain;
}

// Stored after the common state: float opacity, int32 type, float angle, u32 "from" colour,
// u32 "to" colour.
struct FillContent {
    float opacity = 1.0f;
    std::int32_t type = kFillNormal;
    float angle = 0.0f;
    std::uint32_t from = 0;
    std::uint32_t to = 0xFFFFFF;
};

class CFillElement final : public ElementBase<IFillElement> {
public:
    HRESULT PutOpacity(float opacity) override
    {
        if (!ValidOpacity(opacity))
            return E_INVALIDARG;
        return Change([&] { m_fill.opacity = opacity; });
    }
    HRESULT GetOpacity(float* opacity) override { return Answer(opacity, m_fill.opacity); }
    HRESULT PutType(std::int32_t type) override
    {
        if (!ValidType(type))
            return E_INVALIDARG;
        return Change([&] { m_fill.type = type; });
    }
    HRESULT GetType(std::int32_t* type) override { return Answer(type, m_fill.type); }
    HRESULT PutAngle(float angle) override
    {
        if (!std::isfinite(angle))
            return E_INVALIDARG;
        // Keeps the fraction of a turn: 1.25 becomes 0.25 and -0.25 becomes 0.75. For a tiny
        // negative angle the float subtraction can round up to exactly 1, which the next line
        // stores as 0 to stay below a full turn.
        const float turn = angle - std::floor(angle);
        return Change([&] { m_fill.angle = turn < 1.0f ? turn : 0.0f; });
    }
    HRESULT GetAngle(float* angle) override { return Answer(angle, m_fill.angle); }
    HRESULT PutColours(std::uint32_t from, std::uint32_t to) override
    {
        return Change([&] {
            m_fill.from = from;
            m_fill.to = to;
        });
    }
    HRESULT GetFromColour(std::uint32_t* colour) override { return Answer(colour, m_fill.from); }
    HRESULT GetToColour(std::uint32_t* colour) override { return Answer(colour, m_fill.to); }

    HRESULT DrawContent(QPainter* painter, const QRectF& target) override
    {
        if (!painter)
            return E_POINTER;
        painter->save();
        // Multiplied with the painter's own opacity, so a fill of 0.5 inside a drawing at 0.5
        // comes out at 0.25.
        painter->setOpacity(painter->opacity() * double(m_fill.opacity));
        if (m_fill.type == kFillNormal) {
            painter->fillRect(target, FromOleColour(m_fill.from));
        } else {
            const double turn = double(m_fill.angle) * 2.0 * std::numbers::pi;
            // The sine is negated because y grows downwards in the painter while the angle runs
            // counter-clockwise.
            const QPointF direction(std::cos(turn), -std::sin(turn));
            // Half the frame's extent along the direction, so the end colours fall on its
            // outermost edges or corners. A frame of 200 by 100 gives 100 at angle 0 and 50 at
            // angle 0.25.
            const double half = (std::abs(target.width() * direction.x()) + std::abs(target.height() * direction.y())) / 2.0;
            QLinearGradient gradient(target.center() - direction * half, target.center() + direction * half);
            gradient.setColorAt(0.0, FromOleColour(m_fill.from));
            gradient.setColorAt(1.0, FromOleColour(m_fill.to));
            painter->fillRect(target, gradient);
        }
        painter->restore();
        return S_OK;
    }

private:
    ~CFillElement() override = default;
    CLSID ClassId() const override { return CLSID_FillElement; }
    void* KindQuery(REFIID riid) override { return riid == IID_IFillElement ? static_cast<IFillElement*>(this) : nullptr; }

    HRESULT WriteContent(RecordWriter& writer) override
    {
        writer.Put(m_fill.opacity);
        writer.Put(m_fill.type);
        writer.Put(m_fill.angle);
        writer.Put(m_fill.from);
        writer.Put(m_fill.to);
        return S_OK;
    }
    std::function<void()> ReadContent(RecordReader& reader) override
    {
        FillContent fill;
        fill.opacity = reader.Get<float>();
        fill.type = reader.Get<std::int32_t>();
        fill.angle = reader.Get<float>();
        fill.from = reader.Get<std::uint32_t>();
        fill.to = reader.Get<std::uint32_t>();
        // Written as a negated range so that a NaN angle is refused too.
        if (!ValidOpacity(fill.opacity) || !ValidType(fill.type) || !(fill.angle >= 0.0f && fill.angle < 1.0f))
            return {};
        // The element changes only when this function is called; an empty function means the data
        // was refused.
        return [this, fill] { m_fill = fill; };
    }

    FillContent m_fill;
};

} // namespace

HRESULT CreateFillElement(REFIID riid, void** ppv)
{
    return CreateObject<CFillElement>(riid, ppv);
}

} // namespace designEngine
