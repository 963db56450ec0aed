/*
 * Moves the parameters of five effects between plain members and engine objects. A tuple of slots
 * per effect pairs the engine's put and get calls with the member they serve; CreateWith walks it
 * to fill a new engine object and ReadWith to read one back, so both directions share one list.
 * Load and Apply work through the virtual calls of Effect and need not know the kinds.
 */
#include "design/editors/designeffects.h"

#include "design/editors/elementcalls.h"

#include "com/errorinfo.h"
#include "designengine/engineobject.h"
#include "imaging/units.h"

#include <tuple>

namespace {

// The engine object of the class with its own interface; none when the class answers
// E_NOINTERFACE to its creation, so that the effect is left out.
template <class Interface>
ComPtr<Interface> NewEngineEffect(REFCLSID clsid, REFIID iid)
{
    // A missing effect is told apart from a failure here: E_NOINTERFACE becomes an empty pointer,
    // which Apply passes over, while another error code goes on to the caller.
    try {
        return MakeEngineObject<Interface>(clsid, iid);
    } catch (const ComError& error) {
        if (error.Error() == E_NOINTERFACE)
            return {};
        throw;
    }
}

// One parameter of an effect: the engine interface's put and get calls and the member that
// keeps it.
template <class Interface, class Effect, class Value>
struct Slot {
    HRESULT (Interface::*put)(Value);
    HRESULT (Interface::*get)(Value*);
    Value Effect::*member;
};

// Value is deduced from all three pointers, so put, get and member must agree on the type or the
// slot does not compile. Parameters of one type are not told apart: a size call paired with a
// spread member would compile and mix them up.
template <class Interface, class Effect, class Value>
constexpr Slot<Interface, Effect, Value> MakeSlot(HRESULT (Interface::*put)(Value), HRESULT (Interface::*get)(Value*),
                                                  Value Effect::*member)
{
    return {put, get, member};
}

// A new engine effect of the class with the parameters put in the order of the slots, as the
// list takes it; none when the engine has no such effect.
template <class Interface, class Effect, class... Slots>
ComPtr<IDesignEffect> CreateWith(const Effect& effect, REFCLSID clsid, REFIID iid, const std::tuple<Slots...>& slots)
{
    const auto made = NewEngineEffect<Interface>(clsid, iid);
    if (!made)
        return {};
    // The comma fold runs left to right, so the tuple's order is the call order: a drop shadow
    // gets its opacity first and its spread last.
    std::apply([&](const auto&... slot) { (CheckCall((made.Get()->*slot.put)(effect.*slot.member)), ...); }, slots);
    // The list takes IDesignEffect, not the effect's own interface. An object without it is an
    // error rather than a missing effect, hence the throw instead of an empty pointer.
    auto listed = QueryElement<IDesignEffect>(made.Get(), IID_IDesignEffect);
    if (!listed)
        throw ComError(E_POINTER);
    return listed;
}

// Reads every parameter of an engine effect of this kind; false for another kind.
template <class Interface, class Effect, class... Slots>
bool ReadWith(Effect& effect, IDesignEffect* engineEffect, REFIID iid, const std::tuple<Slots...>& slots)
{
    // Having the interface is the test of kind. It comes before the first read, so an effect of
    // another kind leaves the members as they were and Load can try the next one on the same
    // object.
    const auto own = QueryElement<Interface>(engineEffect, iid);
    if (!own)
        return false;
    std::apply([&](const auto&... slot) { (CheckCall((own.Get()->*slot.get)(&(effect.*slot.member))), ...); }, slots);
    return true;
}

using DropShadow = CDesignEffects::DropShadow;
using OuterGlow = CDesignEffects::OuterGlow;
using InnerGlow = CDesignEffects::InnerGlow;
using Outline = CDesignEffects::Outline;
using BevelEmboss = CDesignEffects::BevelEmboss;

// The parameters of each effect in the order the engine takes them.
const auto kDropShadowSlots = std::make_tuple(
    MakeSlot(&IDropShadowEffect::PutOpacity, &IDropShadowEffect::GetOpacity, &DropShadow::opacity),
    MakeSlot(&IDropShadowEffect::PutAngle, &IDropShadowEffect::GetAngle, &DropShadow::angle),
    MakeSlot(&IDropShadowEffect::PutColour, &IDropShadowEffect::GetColour, &DropShadow::colour),
    MakeSlot(&IDropShadowEffect::PutUnit, &IDropShadowEffect::GetUnit, &DropShadow::unit),
    MakeSlot(&IDropShadowEffect::PutDistance, &IDropShadowEffect::GetDistance, &DropShadow::distance),
    MakeSlot(&IDropShadowEffect::PutSize, &IDropShadowEffect::GetSize, &DropShadow::size),
    MakeSlot(&IDropShadowEffect::PutSpread, &IDropShadowEffect::GetSpread, &DropShadow::spread));
const auto kOuterGlowSlots = std::make_tuple(
    MakeSlot(&IOuterGlowEffect::PutOpacity, &IOuterGlowEffect::GetOpacity, &OuterGlow::opacity),
    MakeSlot(&IOuterGlowEffect::PutColour, &IOuterGlowEffect::GetColour, &OuterGlow::colour),
    MakeSlot(&IOuterGlowEffect::PutUnit, &IOuterGlowEffect::GetUnit, &OuterGlow::unit),
    MakeSlot(&IOuterGlowEffect::PutSize, &IOuterGlowEffect::GetSize, &OuterGlow::size),
    MakeSlot(&IOuterGlowEffect::PutSpread, &IOuterGlowEffect::GetSpread, &OuterGlow::spread));
// The mode sits between colour and unit although the struct declares it first: the tuple, not the
// struct, sets the call order.
const auto kInnerGlowSlots = std::make_tuple(
    MakeSlot(&IInnerGlowEffect::PutOpacity, &IInnerGlowEffect::GetOpacity, &InnerGlow::opacity),
    MakeSlot(&IInnerGlowEffect::PutColour, &IInnerGlowEffect::GetColour, &InnerGlow::colour),
    MakeSlot(&IInnerGlowEffect::PutMode, &IInnerGlowEffect::GetMode, &InnerGlow::mode),
    MakeSlot(&IInnerGlowEffect::PutUnit, &IInnerGlowEffect::GetUnit, &InnerGlow::unit),
    MakeSlot(&IInnerGlowEffect::PutSize, &IInnerGlowEffect::GetSize, &InnerGlow::size),
    MakeSlot(&IInnerGlowEffect::PutChoke, &IInnerGlowEffect::GetChoke, &InnerGlow::choke));
const auto kOutlineSlots = std::make_tuple(
    MakeSlot(&IOutlineEffect::PutOpacity, &IOutlineEffect::GetOpacity, &Outline::opacity),
    MakeSlot(&IOutlineEffect::PutColour, &IOutlineEffect::GetColour, &Outline::colour),
    MakeSlot(&IOutlineEffect::PutUnit, &IOutlineEffect::GetUnit, &Outline::unit),
    MakeSlot(&IOutlineEffect::PutSize, &IOutlineEffect::GetSize, &Outline::size));
// All nine parameters need a slot, since no page supplies them: one left out would be neither read
// by Load nor put by Apply, and the element's value would be lost.
const auto kBevelEmbossSlots = std::make_tuple(
    MakeSlot(&IBevelEmbossEffect::PutFirstWord, &IBevelEmbossEffect::GetFirstWord, &BevelEmboss::firstWord),
    MakeSlot(&IBevelEmbossEffect::PutOpacity, &IBevelEmbossEffect::GetOpacity, &BevelEmboss::opacity),
    MakeSlot(&IBevelEmbossEffect::PutHighlightColour, &IBevelEmbossEffect::GetHighlightColour,
             &BevelEmboss::highlightColour),
    MakeSlot(&IBevelEmbossEffect::PutShadowColour, &IBevelEmbossEffect::GetShadowColour, &BevelEmboss::shadowColour),
    MakeSlot(&IBevelEmbossEffect::PutSecondWord, &IBevelEmbossEffect::GetSecondWord, &BevelEmboss::secondWord),
    MakeSlot(&IBevelEmbossEffect::PutUnit, &IBevelEmbossEffect::GetUnit, &BevelEmboss::unit),
    MakeSlot(&IBevelEmbossEffect::PutFirstLength, &IBevelEmbossEffect::GetFirstLength, &BevelEmboss::firstLength),
    MakeSlot(&IBevelEmbossEffect::PutSecondLength, &IBevelEmbossEffect::GetSecondLength, &BevelEmboss::secondLength),
    MakeSlot(&IBevelEmbossEffect::PutThirdLength, &IBevelEmbossEffect::GetThirdLength, &BevelEmboss::thirdLength));

} // namespace

// All members, m_extent included, are built before the body runs, so SetDefaults may ask this
// object for its extent and default lengths.
CDesignEffects::CDesignEffects(const PageExtent& extent)
    : m_extent(extent)
{
    for (Effect* effect : Effects())
        effect->SetDefaults(*this);
}

// The default branch serves inches, where 0.16 is about 4 mm, and also relative lengths and other
// kinds.
float CDesignEffects::DefaultLength() const
{
    switch (m_extent.unit) {
    case qyvImage::kUnitAbstract:
        return 0.1f;
    case qyvImage::kUnitMillimetres:
        return 4.0f;
    default:
        return 0.16f;
    }
}

float CDesignEffects::DefaultSpread() const
{
    switch (m_extent.unit) {
    case qyvImage::kUnitAbstract:
        return 0.2f;
    case qyvImage::kUnitMillimetres:
        return 8.0f;
    default:
        return 0.16f;
    }
}

// Built on each call from this object's own members. A stored array would, after a copy, still
// point into the object copied from.
std::array<CDesignEffects::Effect*, 5> CDesignEffects::Effects()
{
    return {&dropShadow, &outerGlow, &innerGlow, &outline, &bevelEmboss};
}

std::array<const CDesignEffects::Effect*, 5> CDesignEffects::Effects() const
{
    return {&dropShadow, &outerGlow, &innerGlow, &outline, &bevelEmboss};
}

// Parameters of a kind missing from the list are not reset: they keep their defaults or what was
// read or edited before, and just the on flag goes.
void CDesignEffects::Load(IEffectList* list)
{
    for (Effect* effect : Effects())
        effect->on = false;
    std::int32_t count = 0;
    CheckCall(list->GetEffectCount(&count));
    for (std::int32_t index = 0; index < count; ++index) {
        ComPtr<IDesignEffect> item;
        CheckCall(list->GetEffect(index, item.ReleaseAndGetAddressOf()));
        // The search stops at the first effect that accepts the item. With two outlines in the
        // list the second overwrites the values of the first, and Apply later writes one outline.
        for (Effect* effect : Effects()) {
            if (effect->ReadEngineEffect(item.Get())) {
                effect->on = true;
                break;
            }
        }
    }
}

// Emptying first keeps a loaded list from getting its effects twice. A list read as outline, drop
// shadow is written back as drop shadow, outline.
void CDesignEffects::Apply(IEffectList* list) const
{
    CheckCall(list->RemoveAllEffects());
    for (const Effect* effect : Effects()) {
        if (!effect->on)
            continue;
        // An effect that is on but unknown to the engine is passed over; the ones after it are
        // still added.
        if (const ComPtr<IDesignEffect> made = effect->CreateEngineEffect())
            CheckCall(list->AddEffect(made.Get()));
    }
}

// Leaves on alone, as the other SetDefaults do, so going back to the defaults does not switch an
// effect off.
void CDesignEffects::DropShadow::SetDefaults(const CDesignEffects& effects)
{
    opacity = 0.5f;
    // An eighth of a turn backwards, -45 degrees.
    angle = -0.125f;
    colour = 0x000000;
    unit = effects.Extent().unit;
    distance = effects.DefaultLength();
    size = effects.DefaultLength();
    spread = 0.0f;
}

ComPtr<IDesignEffect> CDesignEffects::DropShadow::CreateEngineEffect() const
{
    return CreateWith<IDropShadowEffect>(*this, CLSID_DropShadowEffect, IID_IDropShadowEffect, kDropShadowSlots);
}

bool CDesignEffects::DropShadow::ReadEngineEffect(IDesignEffect* effect)
{
    return ReadWith<IDropShadowEffect>(*this, effect, IID_IDropShadowEffect, kDropShadowSlots);
}

void CDesignEffects::OuterGlow::SetDefaults(const CDesignEffects& effects)
{
    opacity = 0.8f;
    // OLE colours hold red in the lowest byte, so this is red FF, green FF, blue E0: a pale
    // yellow.
    colour = 0xE0FFFF;
    unit = effects.Extent().unit;
    size = effects.DefaultLength();
    spread = effects.DefaultSpread();
}

ComPtr<IDesignEffect> CDesignEffects::OuterGlow::CreateEngineEffect() const
{
    return CreateWith<IOuterGlowEffect>(*this, CLSID_OuterGlowEffect, IID_IOuterGlowEffect, kOuterGlowSlots);
}

bool CDesignEffects::OuterGlow::ReadEngineEffect(IDesignEffect* effect)
{
    return ReadWith<IOuterGlowEffect>(*this, effect, IID_IOuterGlowEffect, kOuterGlowSlots);
}

void CDesignEffects::InnerGlow::SetDefaults(const CDesignEffects& effects)
{
    mode = 0;
    opacity = 0.8f;
    colour = 0xE0FFFF;
    unit = effects.Extent().unit;
    size = effects.DefaultLength();
    choke = effects.DefaultSpread();
}

ComPtr<IDesignEffect> CDesignEffects::InnerGlow::CreateEngineEffect() const
{
    return CreateWith<IInnerGlowEffect>(*this, CLSID_InnerGlowEffect, IID_IInnerGlowEffect, kInnerGlowSlots);
}

bool CDesignEffects::InnerGlow::ReadEngineEffect(IDesignEffect* effect)
{
    return ReadWith<IInnerGlowEffect>(*this, effect, IID_IInnerGlowEffect, kInnerGlowSlots);
}

void CDesignEffects::Outline::SetDefaults(const CDesignEffects& effects)
{
    opacity = 1.0f;
    colour = 0xE0FFFF;
    unit = effects.Extent().unit;
    size = effects.DefaultLength();
}

ComPtr<IDesignEffect> CDesignEffects::Outline::CreateEngineEffect() const
{
    return CreateWith<IOutlineEffect>(*this, CLSID_OutlineEffect, IID_IOutlineEffect, kOutlineSlots);
}

bool CDesignEffects::Outline::ReadEngineEffect(IDesignEffect* effect)
{
    return ReadWith<IOutlineEffect>(*this, effect, IID_IOutlineEffect, kOutlineSlots);
}

// This class switches the effect on only in Load, after ReadWith has taken all nine values, so
// these defaults matter just where other code sets on itself.
void CDesignEffects::BevelEmboss::SetDefaults(const CDesignEffects& effects)
{
    firstWord = 0;
    opacity = 0.8f;
    highlightColour = 0xFFFFFF;
    shadowColour = 0x000000;
    secondWord = 0;
    unit = effects.Extent().unit;
    firstLength = effects.DefaultLength();
    secondLength = effects.DefaultLength();
    thirdLength = 0.0f;
}

ComPtr<IDesignEffect> CDesignEffects::BevelEmboss::CreateEngineEffect() const
{
    return CreateWith<IBevelEmbossEffect>(*this, CLSID_BevelEmbossEffect, IID_IBevelEmbossEffect, kBevelEmbossSlots);
}

bool CDesignEffects::BevelEmboss::ReadEngineEffect(IDesignEffect* effect)
{
    return ReadWith<IBevelEmbossEffect>(*this, effect, IID_IBevelEmbossEffect, kBevelEmbossSlots);
}
