#pragma once

#include "oleauto/variant.h"
#include "win/hresult.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The chroma-key engine: it holds one keying profile (an 8-bit settings text of its own) and
// moves its settings by colour samples taken from an image. A sample is a VARIANT holding a
// colour (VT_I4 or VT_UI4, 0x00BBGGRR) or a two-dimensional SAFEARRAY of such 4-byte pixels,
// either possibly by reference. Callers make an engine for one operation and drop it after;
// making one can fail (CreateChromaKeyEngine answers null), and then nothing is keyed.
class ChromaKeyEngine {
public:
    virtual ~ChromaKeyEngine() = default;

    // Loads the profile; the empty text is the engine's starting profile. E_INVALIDARG for a
    // text the engine cannot read, which leaves the loaded profile as it was.
    virtual HRESULT SetProfile(const std::string& profile) = 0;
    // The text of the loaded profile, with every change since SetProfile folded in.
    virtual HRESULT GetProfile(std::string* profile) = 0;
    // First settings made from the picture alone: its border is taken as the backing. The
    // factors (-0.5..0.5) widen (positive) or narrow the cleared and the fading distance.
    virtual HRESULT AutoCompute(const QImage& image, float backgroundFactor, float foregroundFactor) = 0;
    // The operations by a sample; E_INVALIDARG for a sample without a pixel.
    virtual HRESULT SampleBackground(const VARIANT& sample) = 0;
    virtual HRESULT CleanBackground(const VARIANT& sample) = 0;
    virtual HRESULT CleanForeground(const VARIANT& sample) = 0;
    virtual HRESULT MatteSponge(const VARIANT& sample) = 0;
    virtual HRESULT SpillSponge(const VARIANT& sample) = 0;
    virtual HRESULT MakeForegroundTransparent(const VARIANT& sample) = 0;
    virtual HRESULT RestoreDetail(const VARIANT& sample) = 0;
    virtual HRESULT AdjustMatte(const VARIANT& sample, bool more) = 0;
    virtual HRESULT AdjustSpill(const VARIANT& sample, bool more) = 0;
    virtual HRESULT AdjustDetail(const VARIANT& sample, bool more) = 0;
    // Adjusts the loaded profile by l (spill), m (transparency) and s (detail), each -1..1,
    // and reports what the colour (VT_I4) becomes keyed by the adjusted profile and its
    // opacity (0 clear .. 1 opaque). GetProfile then gives the adjusted profile.
    virtual HRESULT FineTune(const VARIANT& colour, float l, float m, float s, std::uint32_t* keyed,
                             float* opacity) = 0;
    // 0, 1 or 2; E_INVALIDARG otherwise.
    virtual HRESULT SetAlgorithm(std::int32_t algorithm) = 0;
    // The spill is replaced by the colour (0x00BBGGRR; a value above 0xFFFFFF, such as -1,
    // keeps the profile's own colour), by the backing's complement, or by the backing
    // defocused.
    virtual HRESULT SetSpillColor(std::uint32_t colour) = 0;
    virtual HRESULT SetSpillComplement() = 0;
    virtual HRESULT SetSpillDefocus() = 0;
    // 0 complement, 1 solid colour, 2 defocus.
    virtual HRESULT GetSpillMode(std::int32_t* mode) = 0;
};

// How engines are made; tests install their own (one that fails, one that records).
using ChromaKeyEngineFactory = std::function<std::unique_ptr<ChromaKeyEngine>()>;

// A new engine for one operation; null (logged) when the factory fails.
std::unique_ptr<ChromaKeyEngine> CreateChromaKeyEngine();
// Installs the factory; an empty one brings back our own engine.
void SetChromaKeyEngineFactory(ChromaKeyEngineFactory factory);
// Our own engine, over the keyer's profile (chromakey/profile.h).
std::unique_ptr<ChromaKeyEngine> CreateProfileKeyEngine();
