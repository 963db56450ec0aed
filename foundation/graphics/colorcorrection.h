#pragma once

#include <QString>

#include <cstdint>

class Archive;
struct VARIANT;

// One value type for every colour correction, of images and of design elements alike, so
// that the sliders, the stored factors and the engine's 4 × 256 look-up table cannot drift
// apart. Saturation cannot be expressed per channel and level, so it stays out of the table
// and renderers ask for it on its own (GetSaturation).
class CColorCorrection {
public:
    // Ranges of the steps; 0 is neutral for every one.
    static constexpr int kBalanceLimit = 40;     // red, green, blue and intensity: -40..40
    static constexpr int kContrastLimit = 20;    // -20..20
    static constexpr int kSaturationLow = -20;   // -20..40
    static constexpr int kSaturationHigh = 40;

    std::int32_t Red = 0;
    std::int32_t Green = 0;
    std::int32_t Blue = 0;
    std::int32_t Intensity = 0;
    std::int32_t Contrast = 0;
    std::int32_t Saturation = 0;

    bool operator==(const CColorCorrection& other) const = default;

    // Stores the six steps when each lies in its range (limits included); false, and nothing
    // changed, otherwise.
    bool Set(std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t intensity, std::int32_t contrast,
             std::int32_t saturation);
    // The step-by-step sum of both, each step held at its end of its range when the sum
    // leaves it: several images stepped together keep moving where each one can.
    CColorCorrection Add(const CColorCorrection& other) const;

    // The record: u16 schema word (0x0200 when the saturation step is not 0, else 0x0100),
    // then as f32 the gamma factors of red, green, blue and intensity, the contrast factor
    // and, in version 2 only, the saturation factor. Reading takes versions 1 and 2, turns
    // the factors back into steps without clamping, and sets the saturation step to 0 for a
    // version 1 record, which has none.
    void Read(Archive& archive);
    void Write(Archive& archive) const;

    // The steps as printed texts and backprints show them: "I", intensity, "/C", contrast,
    // "/R", red, "/G", green, "/B", blue, "/S", saturation, a positive step with its "+".
    QString Text() const;

    // What the design-element dialogs show: the gamma factors of the mixed red, green and
    // blue channels, the intensity gamma factor, the contrast and the saturation factor.
    void GetValues(double* red, double* green, double* blue, double* intensity, double* contrast,
                   double* saturation) const;
    // For sources that only know the three factors: the colour balance goes back to neutral,
    // and a factor beyond what the sliders can show is held at the end of its range.
    void SetValues(double intensity, double contrast, double saturation);
    double GetSaturation() const;

    // The look-up table as VT_ARRAY | VT_UI1: a SAFEARRAY of bytes 256 (first dimension) by
    // 4, curve k's 256 bytes lying together; curve 0 is the common curve (intensity and
    // contrast), 1 to 3 the red, green and blue curves. The output is cleared first and left
    // empty when the array cannot be addressed; std::bad_alloc when it cannot be made.
    void MakeLut(VARIANT* lut) const;

    // The factor forms of a step and back (rounded half away from zero).
    static double GammaFactor(double step);
    static double ContrastFactor(std::int32_t step);
    static double SaturationFactor(std::int32_t step);
    static std::int32_t StepOfGamma(double factor);
    static std::int32_t StepOfFactor(double factor);
};
