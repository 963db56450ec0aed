/*
 * Draws previews through a colour-matched screen device and falls back to the bare painter.
 * DrawMatched turns both failed results and exceptions into false. The two image draws answer that
 * with an unmatched copy, while the vector draw has no pixels to copy and returns the false to its
 * caller.
 */
#include "render/colorpreviewdevice.h"

#include "foundation/errors/capturedexception.h"
#include "icm/painterdc.h"
#include "imaging/imagerender.h"
#include "render/devicecontexts.h"
#include "render/icmsourcespace.h"
#include "render/renderdevice.h"
#include "render/renderlog.h"

#include <QPainter>
#include <QRect>

namespace {

// Runs the matched draw; false, logged, when it fails or throws.
template <class Draw>
bool DrawMatched(QPainter* dc, Draw draw)
{
    try {
        // Declared before the device, which works on its raw pointer: locals are destroyed in
        // reverse order, so the device goes first.
        const std::unique_ptr<icm::PainterDc> screen = MakeScreenDc(dc);
        DisplayDevice device(screen.get());
        sRgbSourceSpace source;
        const HRESULT hr = draw(device, source);
        if (SUCCEEDED(hr))
            return true;
        qCWarning(lcRender) << "a preview cannot be drawn colour-matched:" << Qt::hex << hr;
    } catch (...) {
        qCWarning(lcRender) << "a preview cannot be drawn colour-matched:" << DescribeCurrentException();
    }
    return false;
}

} // namespace

void ColorPreviewDevice::DrawImage(QPainter* dc, const QRect& target, qyvImage::IImage* image)
{
    const bool drawn = DrawMatched(dc, [&](DisplayDevice& device, IcmSourceSpace& source) {
        return device.DrawImage(source, image, target, QRect(), qyvImage::kSrcCopy);
    });
    if (!drawn) {
        // Converted only once the matched draw has failed; a null result leaves the target as it
        // is.
        const QImage pixels = PreviewPixels(image);
        if (!pixels.isNull())
            dc->drawImage(target, pixels);
    }
}

void ColorPreviewDevice::DrawMaskedImage(QPainter* dc, const QRect& target, qyvImage::IImage* image,
    std::int32_t transparentColour, qyvImage::IImage* mask)
{
    // Made up front because the matched draw and the plain copy both use these pixels.
    const QImage pixels = MaskedPixels(image, transparentColour, mask);
    if (pixels.isNull())
        return;
    const bool drawn = DrawMatched(dc, [&](DisplayDevice& device, IcmSourceSpace& source) {
        return device.DrawPixels(source, pixels, target);
    });
    if (!drawn)
        dc->drawImage(target, pixels);
}

bool ColorPreviewDevice::DrawVector(QPainter* dc, const QRect& target, IUnknown* drawing)
{
    return DrawMatched(dc, [&](DisplayDevice& device, IcmSourceSpace&) { return device.DrawSRgbImage(drawing, target); });
}
