#include "design/editors/designeffects.h"

#include "design/editors/elementcalls.h"

#include "com/errorinfo.h"
#include "designengine/engineobject.h"
#include "imaging/units.h"

namespace {

// The engine object of the class with its own interface; none when the class answers
// E_NOINTERFACE to its creation, so that the effect is left out.
template <class Interface>
ComPtr<Interface> NewEngineEffect(REFCLSID clsid, REFIID iid)
{
    try {
        return MakeEngineObject<Interface>(clsid, iid);
    } catch (const ComError& error) {
        if (error.Error() == E_NOINTERFACE)
            return {};
        throw;
    }
}

// The new effect as the list takes it.
ComPtr<IDesignEffect> AsListEffect(IUnknown* effect)
{
    if (!effect)
        return {};
    auto listed = QueryElement<IDesignEffect>(effect, IID_IDesignEffect);
    if (!listed)
        throw ComError(E_POINTER);
    return listed;
}

} // namespace

CDesignEffects::CDesignEffects(const PageExtent& extent)
    : m_extent(extent)
{
    for (Effect* effect : Effects())
        effect->SetDefaults(*this);
}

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

std::array<CDesignEffects::Effect*, 5> CDesignEffects::Effects()
{
    return {&dropShadow, &outerGlow, &innerGlow, &outline, &bevelEmboss};
}

std::array<const CDesignEffects::Effect*, 5> CDesignEffects::Effects() const
{
    return {&dropShadow, &outerGlow, &innerGlow, &outline, &bevelEmboss};
}

void CDesignEffects::Load(IEffectList* list)
{
    for (Effect* effect : Effects())
        effect->on = false;
    std::int32_t count = 0;
    CheckCall(list->GetEffectCount(&count));
    for (std::int32_t index = 0; index < count; ++index) {
        ComPtr<IDesignEffect> item;
        CheckCall(list->GetEffect(index, item.ReleaseAndGetAddressOf()));
        for (Effect* effect : Effects()) {
            if (effect->ReadEngineEffect(item.Get())) {
                effect->on = true;
                break;
            }
        }
    }
}

void CDesignEffects::Apply(IEffectList* list) const
{
    CheckCall(list->RemoveAllEffects());
    for (const Effect* effect : Effects()) {
        if (!effect->on)
            continue;
        if (const ComPtr<IDesignEffect> made = effect->CreateEngineEffect())
            CheckCall(list->AddEffect(made.Get()));
    }
}

void CDesignEffects::DropShadow::SetDefaults(const CDesignEffects& effects)
{
    opacity = 0.5f;
    angle = -0.125f;
    colour = 0x000000;
    unit = effects.Extent().unit;
    distance = effects.DefaultLength();
    size = effects.DefaultLength();
    spread = 0.0f;
}

ComPtr<IDesignEffect> CDesignEffects::DropShadow::CreateEngineEffect() const
{
    const auto made = NewEngineEffect<IDropShadowEffect>(CLSID_DropShadowEffect, IID_IDropShadowEffect);
    if (!made)
        return {};
    CheckCall(made->PutOpacity(opacity));
    CheckCall(made->PutAngle(angle));
    CheckCall(made->PutColour(colour));
    CheckCall(made->PutUnit(unit));
    CheckCall(made->PutDistance(distance));
    CheckCall(made->PutSize(size));
    CheckCall(made->PutSpread(spread));
    return AsListEffect(made.Get());
}

bool CDesignEffects::DropShadow::ReadEngineEffect(IDesignEffect* effect)
{
    const auto own = QueryElement<IDropShadowEffect>(effect, IID_IDropShadowEffect);
    if (!own)
        return false;
    CheckCall(own->GetOpacity(&opacity));
    CheckCall(own->GetAngle(&angle));
    CheckCall(own->GetColour(&colour));
    CheckCall(own->GetUnit(&unit));
    CheckCall(own->GetDistance(&distance));
    CheckCall(own->GetSize(&size));
    CheckCall(own->GetSpread(&spread));
    return true;
}

void CDesignEffects::OuterGlow::SetDefaults(const CDesignEffects& effects)
{
    opacity = 0.8f;
    colour = 0xE0FFFF;
    unit = effects.Extent().unit;
    size = effects.DefaultLength();
    spread = effects.DefaultSpread();
}

ComPtr<IDesignEffect> CDesignEffects::OuterGlow::CreateEngineEffect() const
{
    const auto made = NewEngineEffect<IOuterGlowEffect>(CLSID_OuterGlowEffect, IID_IOuterGlowEffect);
    if (!made)
        return {};
    CheckCall(made->PutOpacity(opacity));
    CheckCall(made->PutColour(colour));
    CheckCall(made->PutUnit(unit));
    CheckCall(made->PutSize(size));
    CheckCall(made->PutSpread(spread));
    return AsListEffect(made.Get());
}

bool CDesignEffects::OuterGlow::ReadEngineEffect(IDesignEffect* effect)
{
    const auto own = QueryElement<IOuterGlowEffect>(effect, IID_IOuterGlowEffect);
    if (!own)
        return false;
    CheckCall(own->GetOpacity(&opacity));
    CheckCall(own->GetColour(&colour));
    CheckCall(own->GetUnit(&unit));
    CheckCall(own->GetSize(&size));
    CheckCall(own->GetSpread(&spread));
    return true;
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
    const auto made = NewEngineEffect<IInnerGlowEffect>(CLSID_InnerGlowEffect, IID_IInnerGlowEffect);
    if (!made)
        return {};
    CheckCall(made->PutOpacity(opacity));
    CheckCall(made->PutColour(colour));
    CheckCall(made->PutMode(mode));
    CheckCall(made->PutUnit(unit));
    CheckCall(made->PutSize(size));
    CheckCall(made->PutChoke(choke));
    return AsListEffect(made.Get());
}

bool CDesignEffects::InnerGlow::ReadEngineEffect(IDesignEffect* effect)
{
    const auto own = QueryElement<IInnerGlowEffect>(effect, IID_IInnerGlowEffect);
    if (!own)
        return false;
    CheckCall(own->GetOpacity(&opacity));
    CheckCall(own->GetColour(&colour));
    CheckCall(own->GetMode(&mode));
    CheckCall(own->GetUnit(&unit));
    CheckCall(own->GetSize(&size));
    CheckCall(own->GetChoke(&choke));
    return true;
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
    const auto made = NewEngineEffect<IOutlineEffect>(CLSID_OutlineEffect, IID_IOutlineEffect);
    if (!made)
        return {};
    CheckCall(made->PutOpacity(opacity));
    CheckCall(made->PutColour(colour));
    CheckCall(made->PutUnit(unit));
    CheckCall(made->PutSize(size));
    return AsListEffect(made.Get());
}

bool CDesignEffects::Outline::ReadEngineEffect(IDesignEffect* effect)
{
    const auto own = QueryElement<IOutlineEffect>(effect, IID_IOutlineEffect);
    if (!own)
        return false;
    CheckCall(own->GetOpacity(&opacity));
    CheckCall(own->GetColour(&colour));
    CheckCall(own->GetUnit(&unit));
    CheckCall(own->GetSize(&size));
    return true;
}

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
    const auto made = NewEngineEffect<IBevelEmbossEffect>(CLSID_BevelEmbossEffect, IID_IBevelEmbossEffect);
    if (!made)
        return {};
    CheckCall(made->PutFirstWord(firstWord));
    CheckCall(made->PutOpacity(opacity));
    CheckCall(made->PutHighlightColour(highlightColour));
    CheckCall(made->PutShadowColour(shadowColour));
    CheckCall(made->PutSecondWord(secondWord));
    CheckCall(made->PutUnit(unit));
    CheckCall(made->PutFirstLength(firstLength));
    CheckCall(made->PutSecondLength(secondLength));
    CheckCall(made->PutThirdLength(thirdLength));
    return AsListEffect(made.Get());
}

bool CDesignEffects::BevelEmboss::ReadEngineEffect(IDesignEffect* effect)
{
    const auto own = QueryElement<IBevelEmbossEffect>(effect, IID_IBevelEmbossEffect);
    if (!own)
        return false;
    CheckCall(own->GetFirstWord(&firstWord));
    CheckCall(own->GetOpacity(&opacity));
    CheckCall(own->GetHighlightColour(&highlightColour));
    CheckCall(own->GetShadowColour(&shadowColour));
    CheckCall(own->GetSecondWord(&secondWord));
    CheckCall(own->GetUnit(&unit));
    CheckCall(own->GetFirstLength(&firstLength));
    CheckCall(own->GetSecondLength(&secondLength));
    CheckCall(own->GetThirdLength(&thirdLength));
    return true;
}
