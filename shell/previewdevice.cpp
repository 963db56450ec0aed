/*
 * Turns engine images into QImages and paints them through a replaceable device. Callers get the
 * device from GetPreviewDevice, which falls back to a built-in plain copy while none is installed.
 * That copy takes its pixels from PreviewPixels, or from MaskedPixels where the background is to
 * show through, and paints nothing when they come back null.
 */
#include "shell/previewdevice.h"

#include "foundation/graphics/bmptoimage.h"
#include "imaging/imagerender.h"
#include "shell/shelllog.h"

#include <QPainter>
#include <QRect>

namespace {

// The picture's pixels of exactly colour made clear.
void ClearColour(QImage& pixels, QRgb colour)
{
    for (int y = 0; y < pixels.height(); ++y) {
        // Needs 32-bit pixels, which MaskedPixels ensures by converting to ARGB32 first.
        auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            if ((line[x] & RGB_MASK) == (colour & RGB_MASK))
                line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), 0);
    }
}

// The grey levels of mask, stretched to the picture's size, as the picture's opacity.
void ApplyMask(QImage& pixels, const QImage& mask)
{
    // Scaled to the picture's exact size, so that the same x and y address both images below. The
    // grey level replaces whatever alpha the pixel had.
    const QImage levels =
        mask.scaled(pixels.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < pixels.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        const std::uint8_t* alpha = levels.constScanLine(y);
        for (int x = 0; x < pixels.width(); ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), alpha[x]);
    }
}

} // namespace

namespace {

class PlainCopy final : public PreviewDevice {
public:
    void DrawImage(QPainter* dc, const QRect& target, qyvImage::IImage* image) override
    {
        const QImage pixels = PreviewPixels(image);
        if (!pixels.isNull())
            dc->drawImage(target, pixels);
    }

    void DrawMaskedImage(QPainter* dc, const QRect& target, qyvImage::IImage* image, std::int32_t transparentColour,
        qyvImage::IImage* mask) override
    {
        const QImage pixels = MaskedPixels(image, transparentColour, mask);
        if (!pixels.isNull())
            dc->drawImage(target, pixels);
    }

    bool DrawVector(QPainter* dc, const QRect& target, IUnknown* drawing) override
    {
        ComPtr<qyvImage::IDrawingRender> render;
        HRESULT hr = drawing->QueryInterface(qyvImage::IID_IDrawingRender, reinterpret_cast<void**>(render.ReleaseAndGetAddressOf()));
        // One hr carries both steps, so a missing interface and a failed Draw end in the same
        // warning and false.
        if (SUCCEEDED(hr))
            hr = render->Draw(dc, target);
        if (FAILED(hr))
            qCWarning(lcShell) << "a vector drawing cannot be drawn for display:" << Qt::hex << hr;
        return SUCCEEDED(hr);
    }
};

PreviewDevice* g_installed = nullptr;

} // namespace

PreviewDevice::~PreviewDevice() = default;

PreviewDevice& GetPreviewDevice()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static PlainCopy plain;
    return g_installed ? *g_installed : plain;
}

void SetPreviewDevice(PreviewDevice* device)
{
    g_installed = device;
}

QImage PreviewPixels(qyvImage::IImage* image)
{
    QImage pixels = BitmapToQImage(ComPtr<qyvImage::IImage>(image));
    if (pixels.isNull())
        qCWarning(lcShell) << "an image cannot be read for display";
    return pixels;
}

QImage MaskedPixels(qyvImage::IImage* image, std::int32_t transparentColour, qyvImage::IImage* mask)
{
    QImage pixels = PreviewPixels(image);
    if (pixels.isNull())
        return pixels;
    pixels = pixels.convertToFormat(QImage::Format_ARGB32);
    // The colour takes precedence: with 0 or more the mask is ignored, and 0 itself is black. Red
    // sits in the low byte, so 0x000080FF gives red 255, green 128, blue 0.
    if (transparentColour >= 0) {
        ClearColour(pixels, qRgb(transparentColour & 0xFF, transparentColour >> 8 & 0xFF, transparentColour >> 16 & 0xFF));
    } else if (mask) {
        const QImage levels = PreviewPixels(mask);
        if (!levels.isNull())
            ApplyMask(pixels, levels);
    }
    return pixels;
}
