/*
 * Turns the pixels of a held image into black and white, sepia or cross-processed tones. A process
 * keeps its settings in one small parameter struct, which the shared base class checks, changes,
 * stores and reads back, so that a derived class adds its typed accessors, its interface lookup
 * and its Apply. Apply hands a per-pixel function to EachPixel, and that function passes its tone
 * values through Tone with the current gamma and contrast. Tone relies on the ranges Valid
 * enforces, so parameters must go through that check before they reach m_params.
 */
#include "designengine/toneprocesses.h"

#include "designengine/elementbase_p.h"
#include "designengine/factories_p.h"
#include "designengine/handout_p.h"
#include "designengine/tone_p.h"

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace designEngine {
namespace {

double Clamp01(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

// Gamma, then contrast around the middle grey, on one tone value 0..1.
double Tone(double value, float gamma, float contrast)
{
    // Contrast 0 gives a factor of 1, 0.5 gives 2 and -0.5 gives 0.5. At 1 the division would be
    // by zero, and at -1 each tone would collapse to middle grey; ValidContrast excludes both.
    const double spread = contrast >= 0.0f ? 1.0 / (1.0 - double(contrast)) : 1.0 + double(contrast);
    // The inner clamp keeps a negative value from pow, which gives NaN for a fractional gamma; the
    // outer one cuts what the contrast pushes out of range. With value 0.64 and gamma 0.5, pow
    // gives 0.8; contrast 0.5 makes that 1.1, cut to 1, and contrast -0.5 makes it 0.65.
    return Clamp01((std::pow(Clamp01(value), double(gamma)) - 0.5) * spread + 0.5);
}

double Grey(QRgb pixel)
{
    // The weights add up to 1, so white gives 1.0 and pure red 0.299.
    return (0.299 * qRed(pixel) + 0.587 * qGreen(pixel) + 0.114 * qBlue(pixel)) / 255.0;
}

// Runs look over every pixel, keeping its alpha.
template <class Look> void EachPixel(QImage* pixels, Look&& look)
{
    *pixels = pixels->convertToFormat(QImage::Format_ARGB32);
    // The cast below needs the 32-bit layout just converted to, whose colours are not
    // premultiplied by alpha. A null image has height 0 and passes through untouched.
    for (int y = 0; y < pixels->height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(pixels->scanLine(y));
        for (int x = 0; x < pixels->width(); ++x) {
            const QColor colour = look(line[x]);
            line[x] = qRgba(colour.red(), colour.green(), colour.blue(), qAlpha(line[x]));
        }
    }
}

bool ValidGamma(float gamma)
{
    // NaN fails the comparison as well. A gamma of 0 would turn each tone into 1 before the
    // contrast is applied.
    return gamma > 0.0f && std::isfinite(gamma);
}

bool ValidContrast(float contrast)
{
    return contrast > -1.0f && contrast < 1.0f;
}

// The part the three processes share: a process draws nothing by itself; its parameters (a
// struct whose Each visits its fields in their stored order) are checked as a whole and
// stored after the common state, little-endian.
template <class Params, const CLSID& Class, class... Kind>
class ProcessBase : public ElementBase<IToneApply, Kind...> {
public:
    HRESULT DrawContent(QPainter* painter, const QRectF&) override { return painter ? S_FALSE : E_POINTER; }

protected:
    ~ProcessBase() override = default;

    // Takes value into field when the parameters stay valid with it.
    template <class T> HRESULT Put(T Params::*field, T value)
    {
        // The check runs on a copy, so a refused value leaves the current parameters as they were.
        Params changed = m_params;
        changed.*field = value;
        if (!changed.Valid())
            return E_INVALIDARG;
        return this->Change([&] { m_params = changed; });
    }
    template <class T> HRESULT Get(T* out, const T& value) { return this->Answer(out, value); }

    Params m_params;

private:
    CLSID ClassId() const override { return Class; }
    HRESULT WriteContent(RecordWriter& writer) override
    {
        PutFields(writer, m_params);
        return S_OK;
    }
    std::function<void()> ReadContent(RecordReader& reader) override
    {
        // Reading and taking over are separate: m_params changes only when the returned function
        // runs, and invalid parameters give an empty function instead. The function holds a plain
        // this, so it must run while the object lives.
        const auto params = GetFields<Params>(reader);
        if (!params.Valid())
            return {};
        return [this, params] { m_params = params; };
    }
};

struct BlackWhite {
    float gamma = 1.0f;
    float contrast = 0.0f;
    // The order here is the stored layout. Swapping the two floats would misread existing data,
    // often unnoticed: gamma 0.8 and contrast 0.2 are valid either way round.
    template <class F> void Each(F&& f) { f(gamma), f(contrast); }
    bool Valid() const { return ValidGamma(gamma) && ValidContrast(contrast); }
};

class CBlackWhiteProcess final
    : public ProcessBase<BlackWhite, CLSID_BlackWhiteProcess, IBlackWhiteProcess, IBlackWhiteTone> {
public:
    HRESULT PutDensityGamma(float gamma) override { return Put(&BlackWhite::gamma, gamma); }
    HRESULT GetDensityGamma(float* gamma) override { return Get(gamma, m_params.gamma); }
    HRESULT PutContrastFactor(float factor) override { return Put(&BlackWhite::contrast, factor); }
    HRESULT GetContrastFactor(float* factor) override { return Get(factor, m_params.contrast); }

    void Apply(QImage* pixels) override
    {
        EachPixel(pixels, [&](QRgb pixel) {
            const double grey = Tone(Grey(pixel), m_params.gamma, m_params.contrast);
            return QColor::fromRgbF(grey, grey, grey);
        });
    }

private:
    ~CBlackWhiteProcess() override = default;
    void* KindQuery(REFIID riid) override
    {
        // The result is a bare void pointer, so the cast to the requested interface has to happen
        // here, where the type is still known.
        if (riid == IID_IBlackWhiteProcess)
            return static_cast<IBlackWhiteProcess*>(this);
        if (riid == IID_IBlackWhiteTone)
            return static_cast<IBlackWhiteTone*>(this);
        return riid == IID_IToneApply ? static_cast<IToneApply*>(this) : nullptr;
    }
};

struct Sepia {
    std::uint16_t hue = 30;
    float strength = 0.4f;
    float gamma = 1.0f;
    float contrast = 0.0f;
    template <class F> void Each(F&& f) { f(hue), f(strength), f(gamma), f(contrast); }
    bool Valid() const
    {
        // Hue is in whole degrees, with 360 refused because it would repeat 0.
        return hue <= 359 && strength >= 0.0f && strength <= 1.0f && ValidGamma(gamma) && ValidContrast(contrast);
    }
};

class CSepiaProcess final : public ProcessBase<Sepia, CLSID_SepiaProcess, ISepiaProcess, ISepiaTone> {
public:
    HRESULT PutHue(std::uint16_t hue) override { return Put(&Sepia::hue, hue); }
    HRESULT GetHue(std::uint16_t* hue) override { return Get(hue, m_params.hue); }
    HRESULT PutStrength(float strength) override { return Put(&Sepia::strength, strength); }
    HRESULT GetStrength(float* strength) override { return Get(strength, m_params.strength); }
    HRESULT PutDensityGamma(float gamma) override { return Put(&Sepia::gamma, gamma); }
    HRESULT GetDensityGamma(float* gamma) override { return Get(gamma, m_params.gamma); }
    HRESULT PutContrastFactor(float factor) override { return Put(&Sepia::contrast, factor); }
    HRESULT GetContrastFactor(float* factor) override { return Get(factor, m_params.contrast); }

    // The grey becomes the value of a colour of the hue, as saturated as the strength says.
    void Apply(QImage* pixels) override
    {
        EachPixel(pixels, [&](QRgb pixel) {
            const double grey = Tone(Grey(pixel), m_params.gamma, m_params.contrast);
            // Strength 0 leaves a plain grey. With the defaults, hue 30 and strength 0.4, a grey
            // of 0.5 becomes red 0.5, green 0.4, blue 0.3, and white is tinted too, to 1, 0.8,
            // 0.6.
            return QColor::fromHsvF(m_params.hue / 360.0, double(m_params.strength), grey);
        });
    }

private:
    ~CSepiaProcess() override = default;
    void* KindQuery(REFIID riid) override
    {
        if (riid == IID_ISepiaProcess)
            return static_cast<ISepiaProcess*>(this);
        if (riid == IID_ISepiaTone)
            return static_cast<ISepiaTone*>(this);
        return riid == IID_IToneApply ? static_cast<IToneApply*>(this) : nullptr;
    }
};

struct Cross {
    float saturation = 0.0f;
    float contrast = 0.0f;
    float gamma = 1.0f;
    // Contrast is stored before gamma here, unlike in the other two structs.
    template <class F> void Each(F&& f) { f(saturation), f(contrast), f(gamma); }
    bool Valid() const { return std::isfinite(saturation) && ValidContrast(contrast) && ValidGamma(gamma); }
};

class CCrossProcess final : public ProcessBase<Cross, CLSID_CrossProcess, ICrossProcess> {
public:
    HRESULT PutSaturationFactor(float factor) override { return Put(&Cross::saturation, factor); }
    HRESULT GetSaturationFactor(float* factor) override { return Get(factor, m_params.saturation); }
    HRESULT PutContrastFactor(float factor) override { return Put(&Cross::contrast, factor); }
    HRESULT GetContrastFactor(float* factor) override { return Get(factor, m_params.contrast); }
    HRESULT PutDensityGamma(float gamma) override { return Put(&Cross::gamma, gamma); }
    HRESULT GetDensityGamma(float* gamma) override { return Get(gamma, m_params.gamma); }

    // Red and green through a hard S curve, blue flattened and lifted; then the colours
    // spread around their grey, and gamma and contrast per channel.
    void Apply(QImage* pixels) override
    {
        EachPixel(pixels, [&](QRgb pixel) {
            // The curve keeps 0, 0.5 and 1 in place and steepens the middle: 0.25 falls to about
            // 0.16 and 0.75 rises to about 0.84.
            const auto curve = [](double v) { return v * v * (3.0 - 2.0 * v); };
            double red = curve(qRed(pixel) / 255.0);
            double green = curve(qGreen(pixel) / 255.0);
            double blue = 0.15 + 0.7 * (qBlue(pixel) / 255.0);
            const double grey = 0.299 * red + 0.587 * green + 0.114 * blue;
            // Saturation 0 keeps the colours, -1 makes them grey, and below -1 they cross to the
            // other side of the grey. Black arrives here as 0, 0, 0.15 with grey 0.0171; at
            // saturation 1 its red becomes -0.0171, which Tone clamps to 0, and its blue about
            // 0.283.
            const double spread = 1.0 + double(m_params.saturation);
            red = Tone(grey + (red - grey) * spread, m_params.gamma, m_params.contrast);
            green = Tone(grey + (green - grey) * spread, m_params.gamma, m_params.contrast);
            blue = Tone(grey + (blue - grey) * spread, m_params.gamma, m_params.contrast);
            return QColor::fromRgbF(red, green, blue);
        });
    }

private:
    ~CCrossProcess() override = default;
    void* KindQuery(REFIID riid) override
    {
        if (riid == IID_ICrossProcess)
            return static_cast<ICrossProcess*>(this);
        return riid == IID_IToneApply ? static_cast<IToneApply*>(this) : nullptr;
    }
};

} // namespace

// The process classes sit in the unnamed namespace, so other source files can't name them and
// create them through these functions.
HRESULT CreateBlackWhiteProcess(REFIID riid, void** ppv)
{
    return CreateObject<CBlackWhiteProcess>(riid, ppv);
}

HRESULT CreateSepiaProcess(REFIID riid, void** ppv)
{
    return CreateObject<CSepiaProcess>(riid, ppv);
}

HRESULT CreateCrossProcess(REFIID riid, void** ppv)
{
    return CreateObject<CCrossProcess>(riid, ppv);
}

} // namespace designEngine
