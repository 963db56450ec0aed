#pragma once

#include "designengine/designelement.h"
#include "designengine/effects.h"
#include "storage/comptr.h"

#include <array>
#include <cstdint>

// The five effects an element may carry, as the editor keeps them while the user works on
// them: read from an element's effect list, edited, and written back as new engine effects.
// Lengths are in each effect's own unit kind, angles in fractions of a turn, colours OLE
// colours, opacities 0 … 1. A copy is a full copy, so the caller can keep one to restore.
class CDesignEffects {
public:
    class Effect {
    public:
        virtual ~Effect() = default;
        virtual void SetDefaults(const CDesignEffects& effects) = 0;
        // A new engine effect with these parameters; none when the engine has no such effect.
        virtual ComPtr<IDesignEffect> CreateEngineEffect() const = 0;
        // Takes the parameters of an engine effect of this kind; false for another kind.
        virtual bool ReadEngineEffect(IDesignEffect* effect) = 0;

        bool on = false;

    protected:
        Effect() = default;
        Effect(const Effect&) = default;
        Effect& operator=(const Effect&) = default;
    };

    struct DropShadow final : Effect {
        void SetDefaults(const CDesignEffects& effects) override;
        ComPtr<IDesignEffect> CreateEngineEffect() const override;
        bool ReadEngineEffect(IDesignEffect* effect) override;
        float opacity = 0;
        float angle = 0;
        std::uint32_t colour = 0;
        std::int32_t unit = 0;
        float distance = 0;
        float size = 0;
        float spread = 0;
    };
    struct OuterGlow final : Effect {
        void SetDefaults(const CDesignEffects& effects) override;
        ComPtr<IDesignEffect> CreateEngineEffect() const override;
        bool ReadEngineEffect(IDesignEffect* effect) override;
        float opacity = 0;
        std::uint32_t colour = 0;
        std::int32_t unit = 0;
        float size = 0;
        float spread = 0;
    };
    struct InnerGlow final : Effect {
        void SetDefaults(const CDesignEffects& effects) override;
        ComPtr<IDesignEffect> CreateEngineEffect() const override;
        bool ReadEngineEffect(IDesignEffect* effect) override;
        std::uint16_t mode = 0;
        float opacity = 0;
        std::uint32_t colour = 0;
        std::int32_t unit = 0;
        float size = 0;
        float choke = 0;
    };
    struct Outline final : Effect {
        void SetDefaults(const CDesignEffects& effects) override;
        ComPtr<IDesignEffect> CreateEngineEffect() const override;
        bool ReadEngineEffect(IDesignEffect* effect) override;
        float opacity = 0;
        std::uint32_t colour = 0;
        std::int32_t unit = 0;
        float size = 0;
    };
    // No page shows it: its parameters are carried as the element had them.
    struct BevelEmboss final : Effect {
        void SetDefaults(const CDesignEffects& effects) override;
        ComPtr<IDesignEffect> CreateEngineEffect() const override;
        bool ReadEngineEffect(IDesignEffect* effect) override;
        std::uint16_t firstWord = 0;
        float opacity = 0;
        std::uint32_t highlightColour = 0;
        std::uint32_t shadowColour = 0;
        std::uint16_t secondWord = 0;
        std::int32_t unit = 0;
        float firstLength = 0;
        float secondLength = 0;
        float thirdLength = 0;
    };

    // The element's size (its frame's unit kind, width and height) gives every effect its
    // default unit and the largest length worth offering. All effects start off, at their
    // defaults.
    explicit CDesignEffects(const PageExtent& extent);

    const PageExtent& Extent() const { return m_extent; }
    // The default length of a size or distance, and of a spread or choke, in the extent's unit.
    float DefaultLength() const;
    float DefaultSpread() const;

    // Every effect off, then each effect of the list taken by the first of ours of its kind
    // (a later one of a kind wins); effects of other kinds are skipped.
    void Load(IEffectList* list);
    // Empties the list, then adds each effect that is on, in the order of Effects().
    void Apply(IEffectList* list) const;

    // One fixed order for loading and applying, so a list written back always comes out in
    // the same order whatever order it was read in.
    std::array<Effect*, 5> Effects();
    std::array<const Effect*, 5> Effects() const;

    DropShadow dropShadow;
    OuterGlow outerGlow;
    InnerGlow innerGlow;
    Outline outline;
    BevelEmboss bevelEmboss;

private:
    PageExtent m_extent;
};
