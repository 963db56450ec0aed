#include "foundation/graphics/colorcorrection.h"

#include "foundation/archive/archive.h"
#include "imaging/lutobject.h"
#include "oleauto/safearray.h"
#include "oleauto/variant.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr int kLevels = 256;
constexpr int kCurves = 4;

constexpr double kLowestStep = std::numeric_limits<std::int32_t>::min();
constexpr double kHighestStep = std::numeric_limits<std::int32_t>::max();

// Whether the value rounds to a step an integer holds; never for infinities and NaN.
bool RoundsToStep(double value)
{
    return value > kLowestStep - 0.5 && value < kHighestStep + 0.5;
}

// Saturates: a factor given from outside never overflows the cast; NaN is no step at all.
std::int32_t RoundHalfAway(double value)
{
    if (std::isnan(value))
        return 0;
    if (!RoundsToStep(value))
        return value > 0 ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value > 0 ? value + 0.5 : value - 0.5);
}

double ScaledGamma(double factor)
{
    return factor >= 1 ? (factor - 1) * 20 : (factor - 1) * 80;
}

double ScaledFactor(double factor)
{
    return factor * 50;
}

// A stored factor is taken as it stands, however far past the editing limits, as long as its
// step is a number an integer holds: anything else (huge, infinite, NaN) is a damaged record.
std::int32_t StoredStep(double scaled)
{
    if (!RoundsToStep(scaled))
        throw Archive::Exception("Bad record", __FILE__, __LINE__);
    return RoundHalfAway(scaled);
}

// The channel gamma of a mixed value; a gamma of 0 would have no curve, so it becomes 1.
double CurveGamma(double value)
{
    const double gamma = CColorCorrection::GammaFactor(value);
    return gamma == 0 ? 1.0 : gamma;
}

// Maps the input range onto the output range with the gamma; levels outside the input
// range take the nearer end of the output range.
void MakeCurve(std::uint8_t* curve, double gamma, int inLow, int inHigh, int outLow, int outHigh)
{
    for (int n = 0; n < kLevels; ++n) {
        int level;
        if (n < inLow) {
            level = outLow;
        } else if (n > inHigh) {
            level = outHigh;
        } else {
            const float ratio = static_cast<float>(n - inLow) / static_cast<float>(inHigh - inLow);
            const double p = std::pow(static_cast<double>(ratio), 1.0 / gamma);
            level = outLow + static_cast<int>(p * (outHigh - outLow) + 0.5);
        }
        curve[n] = static_cast<std::uint8_t>(std::clamp(level, 0, kLevels - 1));
    }
}

} // namespace

double CColorCorrection::GammaFactor(double step)
{
    return step >= 0 ? 1 + step / 20 : 1 + step / 80;
}

double CColorCorrection::ContrastFactor(std::int32_t step)
{
    return step / 20.0 * 0.4;
}

double CColorCorrection::SaturationFactor(std::int32_t step)
{
    return step >= 0 ? step / 40.0 * 0.8 : step / 20.0 * 0.4;
}

std::int32_t CColorCorrection::StepOfGamma(double factor)
{
    return RoundHalfAway(ScaledGamma(factor));
}

std::int32_t CColorCorrection::StepOfFactor(double factor)
{
    return RoundHalfAway(ScaledFactor(factor));
}

void CColorCorrection::Read(Archive& archive)
{
    const std::uint16_t schema = archive.ReadWord();
    const int version = schema >> 8;
    if (version != 1 && version != 2)
        throw Archive::BadSchema(__FILE__, __LINE__);
    float red = 0, green = 0, blue = 0, intensity = 0, contrast = 0, saturation = 0;
    archive.Read32(red);
    archive.Read32(green);
    archive.Read32(blue);
    archive.Read32(intensity);
    archive.Read32(contrast);
    if (version == 2)
        archive.Read32(saturation);
    // All steps first: a damaged record leaves the correction as it was.
    CColorCorrection read;
    read.Red = StoredStep(ScaledGamma(red));
    read.Green = StoredStep(ScaledGamma(green));
    read.Blue = StoredStep(ScaledGamma(blue));
    read.Intensity = StoredStep(ScaledGamma(intensity));
    read.Contrast = StoredStep(ScaledFactor(contrast));
    // A version 1 record has no saturation: it is neutral, not whatever came before.
    read.Saturation = version == 2 ? StoredStep(ScaledFactor(saturation)) : 0;
    *this = read;
}

void CColorCorrection::Write(Archive& archive) const
{
    archive.WriteWord(Saturation != 0 ? 0x0200 : 0x0100);
    archive.Write32(static_cast<float>(GammaFactor(Red)));
    archive.Write32(static_cast<float>(GammaFactor(Green)));
    archive.Write32(static_cast<float>(GammaFactor(Blue)));
    archive.Write32(static_cast<float>(GammaFactor(Intensity)));
    archive.Write32(static_cast<float>(ContrastFactor(Contrast)));
    if (Saturation != 0)
        archive.Write32(static_cast<float>(SaturationFactor(Saturation)));
}

void CColorCorrection::GetValues(double* red, double* green, double* blue, double* intensity, double* contrast,
                                 double* saturation) const
{
    *red = GammaFactor(Red / 2.0 - Green / 4.0 - Blue / 4.0);
    *green = GammaFactor(Green / 2.0 - Red / 4.0 - Blue / 4.0);
    *blue = GammaFactor(Blue / 2.0 - Red / 4.0 - Green / 4.0);
    *intensity = GammaFactor(Intensity);
    *contrast = ContrastFactor(Contrast);
    *saturation = SaturationFactor(Saturation);
}

namespace {

bool InRange(std::int32_t step, std::int32_t low, std::int32_t high)
{
    return step >= low && step <= high;
}

} // namespace

bool CColorCorrection::Set(std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t intensity,
                           std::int32_t contrast, std::int32_t saturation)
{
    if (!InRange(intensity, -kBalanceLimit, kBalanceLimit) || !InRange(contrast, -kContrastLimit, kContrastLimit)
        || !InRange(saturation, kSaturationLow, kSaturationHigh) || !InRange(red, -kBalanceLimit, kBalanceLimit)
        || !InRange(green, -kBalanceLimit, kBalanceLimit) || !InRange(blue, -kBalanceLimit, kBalanceLimit))
        return false;
    Red = red;
    Green = green;
    Blue = blue;
    Intensity = intensity;
    Contrast = contrast;
    Saturation = saturation;
    return true;
}

CColorCorrection CColorCorrection::Add(const CColorCorrection& other) const
{
    CColorCorrection sum;
    sum.Red = std::clamp(Red + other.Red, -kBalanceLimit, kBalanceLimit);
    sum.Green = std::clamp(Green + other.Green, -kBalanceLimit, kBalanceLimit);
    sum.Blue = std::clamp(Blue + other.Blue, -kBalanceLimit, kBalanceLimit);
    sum.Intensity = std::clamp(Intensity + other.Intensity, -kBalanceLimit, kBalanceLimit);
    sum.Contrast = std::clamp(Contrast + other.Contrast, -kContrastLimit, kContrastLimit);
    sum.Saturation = std::clamp(Saturation + other.Saturation, kSaturationLow, kSaturationHigh);
    return sum;
}

void CColorCorrection::SetValues(double intensity, double contrast, double saturation)
{
    Red = 0;
    Green = 0;
    Blue = 0;
    Intensity = std::clamp(StepOfGamma(intensity), -kBalanceLimit, kBalanceLimit);
    Contrast = std::clamp(StepOfFactor(contrast), -kContrastLimit, kContrastLimit);
    Saturation = std::clamp(StepOfFactor(saturation), kSaturationLow, kSaturationHigh);
}

double CColorCorrection::GetSaturation() const
{
    return SaturationFactor(Saturation);
}

void CColorCorrection::MakeLut(VARIANT* lut) const
{
    std::uint8_t curves[kLevels * kCurves];

    // More contrast narrows the input range, less contrast the output range.
    const double contrast = ContrastFactor(Contrast);
    const int narrowing = static_cast<int>(contrast * 255) / 2;
    if (contrast >= 0)
        MakeCurve(curves, CurveGamma(Intensity), narrowing, 255 - narrowing, 0, 255);
    else
        MakeCurve(curves, CurveGamma(Intensity), 0, 255, -narrowing, 255 + narrowing);
    MakeCurve(curves + kLevels, CurveGamma(Red / 2.0 - Green / 4.0 - Blue / 4.0), 0, 255, 0, 255);
    MakeCurve(curves + 2 * kLevels, CurveGamma(Green / 2.0 - Red / 4.0 - Blue / 4.0), 0, 255, 0, 255);
    MakeCurve(curves + 3 * kLevels, CurveGamma(Blue / 2.0 - Red / 4.0 - Green / 4.0), 0, 255, 0, 255);
    qyvImage::MakeLutTable(curves, lut);
}


namespace {

// The step after its letter, with a sign in front of a positive one.
QString CorrectionStep(char letter, std::int32_t step)
{
    return QLatin1Char(letter) + (step > 0 ? QStringLiteral("+%1").arg(step) : QString::number(step));
}

} // namespace

QString CColorCorrection::Text() const
{
    return QStringList{CorrectionStep('I', Intensity), CorrectionStep('C', Contrast), CorrectionStep('R', Red),
                       CorrectionStep('G', Green),     CorrectionStep('B', Blue),     CorrectionStep('S', Saturation)}
        .join(QLatin1Char('/'));
}
