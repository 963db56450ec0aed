/*
 * Implements the five design effects as objects that hold parameters, save and load them, and
 * paint themselves from an element's alpha mask. EffectBase does the shared work on a parameter
 * struct, which supplies defaults, a Valid check and the field order; each effect class adds typed
 * accessors, which go through Get and Put, and its drawing. For drawing, Reach tells how much room
 * is needed around the element, Behind picks the layer, and Paint shapes the mask and tints it
 * into that layer. Once Freeze has been called, Put and LoadData refuse changes, while reading,
 * saving and painting still work.
 */
#include "designengine/effects.h"

#include "com/interfacetable.h"
#include "com/multiinterfaceobject.h"
#include "designengine/effects_p.h"
#include "designengine/factories_p.h"
#include "designengine/handout_p.h"
#include "designengine/recordbytes_p.h"

#include <QImage>

#include <cmath>
#include <numbers>

namespace designEngine {
namespace {

// NaN fails both comparisons and so is refused along with values out of range.
bool ValidOpacity(float value)
{
    return value >= 0.0f && value <= 1.0f;
}

bool ValidLength(float value)
{
    return std::isfinite(value) && value >= 0.0f;
}

// Relies on the unit constants being consecutive from kUnitAbstract to kUnitTwips; a unit added
// outside that range would be refused here.
bool ValidUnit(std::int32_t unit)
{
    return unit >= qyvImage::kUnitAbstract && unit <= qyvImage::kUnitTwips;
}

// Clamps while the value is still a double, so a huge but valid length cannot overflow the int. It
// is the same limit that DrawWithEffects puts on its margin.
int Radius(const LengthScale& scale, float length, std::int32_t unit)
{
    return int(std::lround(std::clamp(scale.Pixels(length, unit), 0.0, double(kLargestReach))));
}

// The part the five effects share: the parameters (a struct whose Each visits its fields in
// their stored order), their checks, their stored form, and a freeze with the element that
// holds them. Stored: the fields one after the other, little-endian.
template <class Params, const CLSID& Class, class Own, const IID& OwnId>
class EffectBase : public MultiInterfaceObject<IDesignEffect, IElementData, IEffectPaint, Own> {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        // Answers for IUnknown too, so that every query for IUnknown yields the same pointer, as
        // COM's identity rule asks. The casts matter because each interface base has its own
        // address within the object.
        IDesignEffect* effect = this;
        return FindInterface({{IID_IUnknown, effect},
                              {IID_IDesignEffect, effect},
                              {IID_IElementData, static_cast<IElementData*>(this)},
                              {IID_IEffectPaint, static_cast<IEffectPaint*>(this)},
                              {OwnId, static_cast<Own*>(this)}},
                             riid, ppv);
    }

    HRESULT GetClassId(CLSID* clsid) override { return Get(clsid, Class); }
    HRESULT SaveData(QByteArray* data) override
    {
        if (!data)
            return E_POINTER;
        RecordWriter writer;
        PutFields(writer, m_params);
        *data = writer.Bytes();
        return S_OK;
    }
    // Reads into a separate struct and takes it over only when the data was long enough, nothing
    // is left over and the values are valid. Damaged data therefore leaves the present parameters
    // as they were.
    HRESULT LoadData(const QByteArray& data) override
    {
        if (m_frozen)
            return E_ACCESSDENIED;
        RecordReader reader(data);
        const auto params = GetFields<Params>(reader);
        if (reader.Failed() || !reader.AtEnd() || !params.Valid())
            return E_DESIGN_BAD_DATA;
        m_params = params;
        return S_OK;
    }
    // Works one way: nothing in this class clears the flag. Freezing again changes nothing and
    // succeeds.
    HRESULT Freeze() override
    {
        m_frozen = true;
        return S_OK;
    }

protected:
    ~EffectBase() override = default;

    template <class T> static HRESULT Get(T* out, const T& value)
    {
        if (!out)
            return E_POINTER;
        *out = value;
        return S_OK;
    }
    // Takes value into field when the parameters stay valid with it.
    template <class T> HRESULT Put(T Params::*field, T value)
    {
        if (m_frozen)
            return E_ACCESSDENIED;
        // Tries the value on a copy and checks the whole struct, so a refused value leaves no
        // trace: an opacity of 1.2 returns E_INVALIDARG and the old opacity stays.
        Params changed = m_params;
        changed.*field = value;
        if (!changed.Valid())
            return E_INVALIDARG;
        m_params = changed;
        return S_OK;
    }

    Params m_params;
    bool m_frozen = false;
};

// The angle counts in whole turns, so -0.125 is an eighth of a turn, and it may be any finite
// number since sine and cosine wrap. Distance and size are lengths in unit, while spread is a
// share of size from 0 to 1.
struct DropShadow {
    float opacity = 0.5f;
    float angle = -0.125f;
    std::uint32_t colour = 0;
    std::int32_t unit = qyvImage::kUnitRelative;
    float distance = 0.16f;
    float size = 0.16f;
    float spread = 0.0f;
    // This order is the stored layout, for writing and reading alike. Moving, adding or removing a
    // field here, or changing its type, makes data saved earlier unreadable or misread. The same
    // holds for Each in the other parameter structs.
    template <class F> void Each(F&& f) { f(opacity), f(angle), f(colour), f(unit), f(distance), f(size), f(spread); }
    bool Valid() const
    {
        return ValidOpacity(opacity) && std::isfinite(angle) && ValidUnit(unit) && ValidLength(distance) && ValidLength(size)
            && spread >= 0.0f && spread <= 1.0f;
    }
};

class CDropShadow final : public EffectBase<DropShadow, CLSID_DropShadowEffect, IDropShadowEffect, IID_IDropShadowEffect> {
public:
    HRESULT PutOpacity(float value) override { return Put(&DropShadow::opacity, value); }
    HRESULT GetOpacity(float* value) override { return Get(value, m_params.opacity); }
    HRESULT PutAngle(float value) override { return Put(&DropShadow::angle, value); }
    HRESULT GetAngle(float* value) override { return Get(value, m_params.angle); }
    HRESULT PutColour(std::uint32_t value) override { return Put(&DropShadow::colour, value); }
    HRESULT GetColour(std::uint32_t* value) override { return Get(value, m_params.colour); }
    // Changes the unit alone. Distance and size keep their numbers and take on a new meaning: 0.16
    // of the longer side becomes 0.16 inch when the unit turns to inches. The other effects'
    // PutUnit behaves alike.
    HRESULT PutUnit(std::int32_t value) override { return Put(&DropShadow::unit, value); }
    HRESULT GetUnit(std::int32_t* value) override { return Get(value, m_params.unit); }
    HRESULT PutDistance(float value) override { return Put(&DropShadow::distance, value); }
    HRESULT GetDistance(float* value) override { return Get(value, m_params.distance); }
    HRESULT PutSize(float value) override { return Put(&DropShadow::size, value); }
    HRESULT GetSize(float* value) override { return Get(value, m_params.size); }
    HRESULT PutSpread(float value) override { return Put(&DropShadow::spread, value); }
    HRESULT GetSpread(float* value) override { return Get(value, m_params.spread); }

    // Added up because the blurred shadow is also moved. With the defaults on an element 200
    // pixels long this is 32 + 32 = 64, asked for on all four sides whatever the angle.
    double Reach(const LengthScale& scale) override
    {
        return scale.Pixels(m_params.distance, m_params.unit) + scale.Pixels(m_params.size, m_params.unit);
    }
    bool Behind() override { return true; }
    void Paint(const AlphaMask& shape, const LengthScale& scale, QImage* layer) override
    {
        const int size = Radius(scale, m_params.size, m_params.unit);
        const double distance = scale.Pixels(m_params.distance, m_params.unit);
        // Turns become radians. Image rows count downwards, so the sine is negated below for
        // positive angles to point up. At -0.125 the cosine is about 0.71 and the negated sine
        // too, so a distance of 32 moves the shadow 23 pixels right and 23 down.
        const double turn = double(m_params.angle) * 2.0 * std::numbers::pi;
        // Grown before it is blurred, which keeps the shadow's core solid and its rim soft. Size
        // 32 with spread 0.5 grows the shape by 16 pixels; spread 0 leaves it unchanged.
        const AlphaMask spread = Spread(shape, int(std::lround(size * double(m_params.spread))));
        const AlphaMask moved = Shifted(Blur(spread, size), int(std::lround(distance * std::cos(turn))),
                                        int(std::lround(-distance * std::sin(turn))));
        Tint(moved, m_params.colour, m_params.opacity, layer);
    }

private:
    ~CDropShadow() override = default;
};

// Here spread is a length in unit, like size, and may exceed 1, unlike the drop shadow's share of
// size.
struct OuterGlow {
    float opacity = 0.8f;
    std::uint32_t colour = 0xE0FFFF;
    std::int32_t unit = qyvImage::kUnitRelative;
    float size = 0.16f;
    float spread = 0.16f;
    template <class F> void Each(F&& f) { f(opacity), f(colour), f(unit), f(size), f(spread); }
    bool Valid() const { return ValidOpacity(opacity) && ValidUnit(unit) && ValidLength(size) && ValidLength(spread); }
};

class COuterGlow final : public EffectBase<OuterGlow, CLSID_OuterGlowEffect, IOuterGlowEffect, IID_IOuterGlowEffect> {
public:
    HRESULT PutOpacity(float value) override { return Put(&OuterGlow::opacity, value); }
    HRESULT GetOpacity(float* value) override { return Get(value, m_params.opacity); }
    HRESULT PutColour(std::uint32_t value) override { return Put(&OuterGlow::colour, value); }
    HRESULT GetColour(std::uint32_t* value) override { return Get(value, m_params.colour); }
    HRESULT PutUnit(std::int32_t value) override { return Put(&OuterGlow::unit, value); }
    HRESULT GetUnit(std::int32_t* value) override { return Get(value, m_params.unit); }
    HRESULT PutSize(float value) override { return Put(&OuterGlow::size, value); }
    HRESULT GetSize(float* value) override { return Get(value, m_params.size); }
    HRESULT PutSpread(float value) override { return Put(&OuterGlow::spread, value); }
    HRESULT GetSpread(float* value) override { return Get(value, m_params.spread); }

    double Reach(const LengthScale& scale) override
    {
        return scale.Pixels(m_params.size, m_params.unit) + scale.Pixels(m_params.spread, m_params.unit);
    }
    bool Behind() override { return true; }
    void Paint(const AlphaMask& shape, const LengthScale& scale, QImage* layer) override
    {
        // Grows the shape by spread, then softens it by size; Reach adds the same two lengths. The
        // element is drawn over this layer later, so where it is opaque only the part outside its
        // edge shows.
        const AlphaMask spread = Spread(shape, Radius(scale, m_params.spread, m_params.unit));
        Tint(Blur(spread, Radius(scale, m_params.size, m_params.unit)), m_params.colour, m_params.opacity, layer);
    }

private:
    ~COuterGlow() override = default;
};

struct InnerGlow {
    float opacity = 0.8f;
    std::uint32_t colour = 0xE0FFFF;
    std::uint16_t mode = 0;
    std::int32_t unit = qyvImage::kUnitRelative;
    float choke = 0.16f;
    float size = 0.16f;
    template <class F> void Each(F&& f) { f(opacity), f(colour), f(mode), f(unit), f(choke), f(size); }
    bool Valid() const { return ValidOpacity(opacity) && ValidUnit(unit) && ValidLength(choke) && ValidLength(size); }
};

class CInnerGlow final : public EffectBase<InnerGlow, CLSID_InnerGlowEffect, IInnerGlowEffect, IID_IInnerGlowEffect> {
public:
    HRESULT PutOpacity(float value) override { return Put(&InnerGlow::opacity, value); }
    HRESULT GetOpacity(float* value) override { return Get(value, m_params.opacity); }
    HRESULT PutColour(std::uint32_t value) override { return Put(&InnerGlow::colour, value); }
    HRESULT GetColour(std::uint32_t* value) override { return Get(value, m_params.colour); }
    HRESULT PutMode(std::uint16_t value) override { return Put(&InnerGlow::mode, value); }
    HRESULT GetMode(std::uint16_t* value) override { return Get(value, m_params.mode); }
    HRESULT PutUnit(std::int32_t value) override { return Put(&InnerGlow::unit, value); }
    HRESULT GetUnit(std::int32_t* value) override { return Get(value, m_params.unit); }
    HRESULT PutChoke(float value) override { return Put(&InnerGlow::choke, value); }
    HRESULT GetChoke(float* value) override { return Get(value, m_params.choke); }
    HRESULT PutSize(float value) override { return Put(&InnerGlow::size, value); }
    HRESULT GetSize(float* value) override { return Get(value, m_params.size); }

    // Asks for no room, as DrawWithEffects cuts this layer to the element's shape. The one pixel
    // it still adds on each side gives a shape that fills its target some outside for Paint to
    // start from.
    double Reach(const LengthScale&) override { return 0.0; }
    bool Behind() override { return false; }
    // The outside of the shape, choked into it and blurred: strongest at the edges.
    void Paint(const AlphaMask& shape, const LengthScale& scale, QImage* layer) override
    {
        // Inverting keeps soft edges soft: an alpha of 0.25 inside becomes 0.75 outside.
        AlphaMask outside = shape;
        for (float& alpha : outside.alpha)
            alpha = 1.0f - alpha;
        // A quarter of the choke length, in whole pixels: 32 moves the outside 8 pixels into the
        // shape, and anything below 4 gives 0, for which Spread returns the mask unchanged.
        const AlphaMask choked = Spread(outside, Radius(scale, m_params.choke, m_params.unit) / 4);
        Tint(Blur(choked, Radius(scale, m_params.size, m_params.unit)), m_params.colour, m_params.opacity, layer);
    }

private:
    ~CInnerGlow() override = default;
};

struct Outline {
    float opacity = 1.0f;
    std::uint32_t colour = 0xE0FFFF;
    std::int32_t unit = qyvImage::kUnitRelative;
    float size = 0.16f;
    template <class F> void Each(F&& f) { f(opacity), f(colour), f(unit), f(size); }
    bool Valid() const { return ValidOpacity(opacity) && ValidUnit(unit) && ValidLength(size); }
};

// The outline is the shape grown by size and filled with one colour, without blur. Lying behind
// the element, it shows as a rim of that width, and also through any part of the element that is
// not opaque.
class COutline final : public EffectBase<Outline, CLSID_OutlineEffect, IOutlineEffect, IID_IOutlineEffect> {
public:
    HRESULT PutOpacity(float value) override { return Put(&Outline::opacity, value); }
    HRESULT GetOpacity(float* value) override { return Get(value, m_params.opacity); }
    HRESULT PutColour(std::uint32_t value) override { return Put(&Outline::colour, value); }
    HRESULT GetColour(std::uint32_t* value) override { return Get(value, m_params.colour); }
    HRESULT PutUnit(std::int32_t value) override { return Put(&Outline::unit, value); }
    HRESULT GetUnit(std::int32_t* value) override { return Get(value, m_params.unit); }
    HRESULT PutSize(float value) override { return Put(&Outline::size, value); }
    HRESULT GetSize(float* value) override { return Get(value, m_params.size); }

    double Reach(const LengthScale& scale) override { return scale.Pixels(m_params.size, m_params.unit); }
    bool Behind() override { return true; }
    void Paint(const AlphaMask& shape, const LengthScale& scale, QImage* layer) override
    {
        Tint(Spread(shape, Radius(scale, m_params.size, m_params.unit)), m_params.colour, m_params.opacity, layer);
    }

private:
    ~COutline() override = default;
};

// Paint takes firstLength as the bevel's depth and secondLength as the softening. Valid checks the
// opacity, the unit and the three lengths; both words and both colours may hold any value.
struct BevelEmboss {
    std::uint16_t firstWord = 0;
    float opacity = 0.8f;
    std::uint16_t secondWord = 0;
    std::int32_t unit = qyvImage::kUnitRelative;
    float firstLength = 0.16f;
    float secondLength = 0.16f;
    float thirdLength = 0.0f;
    std::uint32_t highlight = 0xFFFFFF;
    std::uint32_t shadow = 0;
    template <class F> void Each(F&& f)
    {
        f(firstWord), f(opacity), f(secondWord), f(unit), f(firstLength), f(secondLength), f(thirdLength), f(highlight), f(shadow);
    }
    bool Valid() const
    {
        return ValidOpacity(opacity) && ValidUnit(unit) && ValidLength(firstLength) && ValidLength(secondLength)
            && ValidLength(thirdLength);
    }
};

class CBevelEmboss final
    : public EffectBase<BevelEmboss, CLSID_BevelEmbossEffect, IBevelEmbossEffect, IID_IBevelEmbossEffect> {
public:
    HRESULT PutFirstWord(std::uint16_t value) override { return Put(&BevelEmboss::firstWord, value); }
    HRESULT GetFirstWord(std::uint16_t* value) override { return Get(value, m_params.firstWord); }
    HRESULT PutOpacity(float value) override { return Put(&BevelEmboss::opacity, value); }
    HRESULT GetOpacity(float* value) override { return Get(value, m_params.opacity); }
    HRESULT PutSecondWord(std::uint16_t value) override { return Put(&BevelEmboss::secondWord, value); }
    HRESULT GetSecondWord(std::uint16_t* value) override { return Get(value, m_params.secondWord); }
    HRESULT PutUnit(std::int32_t value) override { return Put(&BevelEmboss::unit, value); }
    HRESULT GetUnit(std::int32_t* value) override { return Get(value, m_params.unit); }
    HRESULT PutFirstLength(float value) override { return Put(&BevelEmboss::firstLength, value); }
    HRESULT GetFirstLength(float* value) override { return Get(value, m_params.firstLength); }
    HRESULT PutSecondLength(float value) override { return Put(&BevelEmboss::secondLength, value); }
    HRESULT GetSecondLength(float* value) override { return Get(value, m_params.secondLength); }
    HRESULT PutThirdLength(float value) override { return Put(&BevelEmboss::thirdLength, value); }
    HRESULT GetThirdLength(float* value) override { return Get(value, m_params.thirdLength); }
    HRESULT PutHighlightColour(std::uint32_t value) override { return Put(&BevelEmboss::highlight, value); }
    HRESULT GetHighlightColour(std::uint32_t* value) override { return Get(value, m_params.highlight); }
    HRESULT PutShadowColour(std::uint32_t value) override { return Put(&BevelEmboss::shadow, value); }
    HRESULT GetShadowColour(std::uint32_t* value) override { return Get(value, m_params.shadow); }

    double Reach(const LengthScale&) override { return 0.0; }
    bool Behind() override { return false; }
    // The softened shape lit from the top left: its slopes facing the light take the
    // highlight, those facing away the shadow, within the bevel's depth of the edge.
    void Paint(const AlphaMask& shape, const LengthScale& scale, QImage* layer) override
    {
        // At least 1, since the slopes are multiplied by it and a depth of 0 would wipe them out.
        // The blur is never narrower than the depth, which also ensures some slope to light at a
        // hard edge.
        const int depth = std::max(1, Radius(scale, m_params.firstLength, m_params.unit));
        const AlphaMask soft = Blur(shape, std::max(depth, Radius(scale, m_params.secondLength, m_params.unit)));
        AlphaMask lit{soft.width, soft.height, std::vector<float>(soft.alpha.size())};
        AlphaMask dark = lit;
        // Leaves out the outermost rows and columns, where a neighbour would be missing; they stay
        // 0 in both masks.
        for (int y = 1; y + 1 < soft.height; ++y)
            for (int x = 1; x + 1 < soft.width; ++x) {
                const std::size_t i = std::size_t(y) * soft.width + x;
                // Right minus left plus below minus above: positive where the alpha rises towards
                // the bottom right, as at a left or top edge. With 0.4 to the left, 0.6 to the
                // right, equal values above and below and depth 4, the slope is 0.8 and goes to
                // the highlight; the mirrored right edge gives -0.8 and goes to the shadow. The
                // depth makes up for wider blurs having gentler slopes.
                const float slope = (soft.alpha[i + 1] - soft.alpha[i - 1] + soft.alpha[i + soft.width] - soft.alpha[i - soft.width])
                    * float(depth);
                lit.alpha[i] = std::clamp(slope, 0.0f, 1.0f);
                dark.alpha[i] = std::clamp(-slope, 0.0f, 1.0f);
            }
        // A pixel has a value in one of the two masks at most, so highlight and shadow do not mix
        // and the order of these calls does not matter.
        Tint(lit, m_params.highlight, m_params.opacity, layer);
        Tint(dark, m_params.shadow, m_params.opacity, layer);
    }

private:
    ~CBevelEmboss() override = default;
};

} // namespace

// Like the four functions below, makes a new effect that is not frozen and starts with the
// defaults of its parameter struct.
HRESULT CreateDropShadowEffect(REFIID riid, void** ppv)
{
    return CreateObject<CDropShadow>(riid, ppv);
}

HRESULT CreateOuterGlowEffect(REFIID riid, void** ppv)
{
    return CreateObject<COuterGlow>(riid, ppv);
}

HRESULT CreateInnerGlowEffect(REFIID riid, void** ppv)
{
    return CreateObject<CInnerGlow>(riid, ppv);
}

HRESULT CreateOutlineEffect(REFIID riid, void** ppv)
{
    return CreateObject<COutline>(riid, ppv);
}

HRESULT CreateBevelEmbossEffect(REFIID riid, void** ppv)
{
    return CreateObject<CBevelEmboss>(riid, ppv);
}

} // namespace designEngine
