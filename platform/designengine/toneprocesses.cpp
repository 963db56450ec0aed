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
    return Clamp01((std::pow(Clamp01(value), double(gamma)) - 0.5) * double(contrast) + 0.5);
}

double Grey(QRgb pixel)
{
    return (0.299 * qRed(pixel) + 0.587 * qGreen(pixel) + 0.114 * qBlue(pixel)) / 255.0;
}

// Runs look over every pixel, keeping its alpha.
template <class Look> void EachPixel(QImage* pixels, Look&& look)
{
    *pixels = pixels->convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels->height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(pixels->scanLine(y));
        for (int x = 0; x < pixels->width(); ++x) {
            const QColor colour = look(line[x]);
            line[x] = qRgba(colour.red(), colour.green(), colour.blue(), qAlpha(line[x]));
        }
    }
}

// The part the three processes share: a process draws nothing by itself, and its factors
// are stored after the common state as 32-bit floats.
template <class... Kind>
class ProcessBase : public ElementBase<IToneApply, Kind...> {
public:
    HRESULT DrawContent(QPainter* painter, const QRectF&) override { return painter ? S_FALSE : E_POINTER; }

protected:
    ~ProcessBase() override = default;

    HRESULT PutFactor(float* field, float value) { return this->Change([&] { *field = value; }); }
    HRESULT PutGamma(float* field, float value)
    {
        if (!(value > 0.0f) || !std::isfinite(value))
            return E_INVALIDARG;
        return PutFactor(field, value);
    }
    HRESULT GetFactor(const float* field, float* value) { return this->Answer(value, *field); }
    static bool Valid(float gamma) { return gamma > 0.0f && std::isfinite(gamma); }
};

class CBlackWhiteProcess final : public ProcessBase<IBlackWhiteProcess, IBlackWhiteTone> {
public:
    HRESULT PutDensityGamma(float gamma) override { return PutGamma(&m_gamma, gamma); }
    HRESULT GetDensityGamma(float* gamma) override { return GetFactor(&m_gamma, gamma); }
    HRESULT PutContrastFactor(float factor) override { return PutFactor(&m_contrast, factor); }
    HRESULT GetContrastFactor(float* factor) override { return GetFactor(&m_contrast, factor); }

    void Apply(QImage* pixels) override
    {
        EachPixel(pixels, [&](QRgb pixel) {
            const double grey = Tone(Grey(pixel), m_gamma, m_contrast);
            return QColor::fromRgbF(grey, grey, grey);
        });
    }

private:
    ~CBlackWhiteProcess() override = default;
    CLSID ClassId() const override { return CLSID_BlackWhiteProcess; }
    void* KindQuery(REFIID riid) override
    {
        if (riid == IID_IBlackWhiteProcess)
            return static_cast<IBlackWhiteProcess*>(this);
        if (riid == IID_IBlackWhiteTone)
            return static_cast<IBlackWhiteTone*>(this);
        return riid == IID_IToneApply ? static_cast<IToneApply*>(this) : nullptr;
    }
    // float gamma, float contrast.
    HRESULT WriteContent(RecordWriter& writer) override
    {
        writer.Put(m_gamma);
        writer.Put(m_contrast);
        return S_OK;
    }
    std::function<void()> ReadContent(RecordReader& reader) override
    {
        const auto gamma = reader.Get<float>();
        const auto contrast = reader.Get<float>();
        if (!Valid(gamma))
            return {};
        return [this, gamma, contrast] {
            m_gamma = gamma;
            m_contrast = contrast;
        };
    }

    float m_gamma = 1.0f;
    float m_contrast = 1.0f;
};

class CSepiaProcess final : public ProcessBase<ISepiaProcess, ISepiaTone> {
public:
    HRESULT PutHue(std::uint16_t hue) override
    {
        if (hue > 359)
            return E_INVALIDARG;
        return Change([&] { m_hue = hue; });
    }
    HRESULT GetHue(std::uint16_t* hue) override { return Answer(hue, m_hue); }
    HRESULT PutStrength(float strength) override
    {
        if (!(strength >= 0.0f && strength <= 1.0f))
            return E_INVALIDARG;
        return PutFactor(&m_strength, strength);
    }
    HRESULT GetStrength(float* strength) override { return GetFactor(&m_strength, strength); }
    HRESULT PutDensityGamma(float gamma) override { return PutGamma(&m_gamma, gamma); }
    HRESULT GetDensityGamma(float* gamma) override { return GetFactor(&m_gamma, gamma); }
    HRESULT PutContrastFactor(float factor) override { return PutFactor(&m_contrast, factor); }
    HRESULT GetContrastFactor(float* factor) override { return GetFactor(&m_contrast, factor); }

    // The grey becomes the value of a colour of the hue, as saturated as the strength says.
    void Apply(QImage* pixels) override
    {
        EachPixel(pixels, [&](QRgb pixel) {
            const double grey = Tone(Grey(pixel), m_gamma, m_contrast);
            return QColor::fromHsvF(m_hue / 360.0, double(m_strength), grey);
        });
    }

private:
    ~CSepiaProcess() override = default;
    CLSID ClassId() const override { return CLSID_SepiaProcess; }
    void* KindQuery(REFIID riid) override
    {
        if (riid == IID_ISepiaProcess)
            return static_cast<ISepiaProcess*>(this);
        if (riid == IID_ISepiaTone)
            return static_cast<ISepiaTone*>(this);
        return riid == IID_IToneApply ? static_cast<IToneApply*>(this) : nullptr;
    }
    // u16 hue, float strength, float gamma, float contrast.
    HRESULT WriteContent(RecordWriter& writer) override
    {
        writer.Put(m_hue);
        writer.Put(m_strength);
        writer.Put(m_gamma);
        writer.Put(m_contrast);
        return S_OK;
    }
    std::function<void()> ReadContent(RecordReader& reader) override
    {
        const auto hue = reader.Get<std::uint16_t>();
        const auto strength = reader.Get<float>();
        const auto gamma = reader.Get<float>();
        const auto contrast = reader.Get<float>();
        if (hue > 359 || !(strength >= 0.0f && strength <= 1.0f) || !Valid(gamma))
            return {};
        return [=, this] {
            m_hue = hue;
            m_strength = strength;
            m_gamma = gamma;
            m_contrast = contrast;
        };
    }

    std::uint16_t m_hue = 30;
    float m_strength = 0.4f;
    float m_gamma = 1.0f;
    float m_contrast = 1.0f;
};

class CCrossProcess final : public ProcessBase<ICrossProcess> {
public:
    HRESULT PutSaturationFactor(float factor) override { return PutFactor(&m_saturation, factor); }
    HRESULT GetSaturationFactor(float* factor) override { return GetFactor(&m_saturation, factor); }
    HRESULT PutContrastFactor(float factor) override { return PutFactor(&m_contrast, factor); }
    HRESULT GetContrastFactor(float* factor) override { return GetFactor(&m_contrast, factor); }
    HRESULT PutDensityGamma(float gamma) override { return PutGamma(&m_gamma, gamma); }
    HRESULT GetDensityGamma(float* gamma) override { return GetFactor(&m_gamma, gamma); }

    // Red and green through a hard S curve, blue flattened and lifted; then the colours
    // spread around their grey, and gamma and contrast per channel.
    void Apply(QImage* pixels) override
    {
        EachPixel(pixels, [&](QRgb pixel) {
            const auto curve = [](double v) { return v * v * (3.0 - 2.0 * v); };
            double red = curve(qRed(pixel) / 255.0);
            double green = curve(qGreen(pixel) / 255.0);
            double blue = 0.15 + 0.7 * (qBlue(pixel) / 255.0);
            const double grey = 0.299 * red + 0.587 * green + 0.114 * blue;
            const double spread = 1.0 + double(m_saturation);
            red = Tone(grey + (red - grey) * spread, m_gamma, m_contrast);
            green = Tone(grey + (green - grey) * spread, m_gamma, m_contrast);
            blue = Tone(grey + (blue - grey) * spread, m_gamma, m_contrast);
            return QColor::fromRgbF(red, green, blue);
        });
    }

private:
    ~CCrossProcess() override = default;
    CLSID ClassId() const override { return CLSID_CrossProcess; }
    void* KindQuery(REFIID riid) override
    {
        if (riid == IID_ICrossProcess)
            return static_cast<ICrossProcess*>(this);
        return riid == IID_IToneApply ? static_cast<IToneApply*>(this) : nullptr;
    }
    // float saturation, float contrast, float gamma.
    HRESULT WriteContent(RecordWriter& writer) override
    {
        writer.Put(m_saturation);
        writer.Put(m_contrast);
        writer.Put(m_gamma);
        return S_OK;
    }
    std::function<void()> ReadContent(RecordReader& reader) override
    {
        const auto saturation = reader.Get<float>();
        const auto contrast = reader.Get<float>();
        const auto gamma = reader.Get<float>();
        if (!Valid(gamma))
            return {};
        return [=, this] {
            m_saturation = saturation;
            m_contrast = contrast;
            m_gamma = gamma;
        };
    }

    float m_saturation = 0.0f;
    float m_contrast = 1.0f;
    float m_gamma = 1.0f;
};

} // namespace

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
