#pragma once

#include "imaging/interfaces.h"

#include <QImage>

#include <cstdint>

class QPainter;
class QRect;

// How the previews put engine images and vector drawings on the screen. The rendering level
// installs a device that matches colours at start; until then, and in programs without it,
// a plain copy draws the pixels scaled into the target as they are.
class PreviewDevice {
public:
    virtual ~PreviewDevice();

    // Raises ComError when the image's size cannot be asked; an image that cannot be read
    // draws nothing.
    virtual void DrawImage(QPainter* dc, const QRect& target, qyvImage::IImage* image) = 0;
    // As DrawImage, with what lies below showing through the image's transparency
    // (MaskedPixels).
    virtual void DrawMaskedImage(QPainter* dc, const QRect& target, qyvImage::IImage* image,
        std::int32_t transparentColour, qyvImage::IImage* mask) = 0;
    // A vector drawing (an engine drawing answering IDrawingRender) stretched over target;
    // false, drawing nothing, when it cannot be drawn.
    virtual bool DrawVector(QPainter* dc, const QRect& target, IUnknown* drawing) = 0;
};

// The installed device, else the plain copy.
PreviewDevice& GetPreviewDevice();
// Installs device (not owned; it must outlive the previews); null goes back to the plain copy.
void SetPreviewDevice(PreviewDevice* device);

// A copy of the image's pixels, left as it is: pixels of exactly transparentColour
// (0x00BBGGRR; negative for none) are clear; otherwise the grey levels of mask (null for none),
// stretched over the image, give its opacity, 0 clear and 255 opaque. A mask that cannot be
// read leaves the image opaque. Null when the image cannot be read.
QImage MaskedPixels(qyvImage::IImage* image, std::int32_t transparentColour, qyvImage::IImage* mask);
// The image's pixels; null, logged, when they cannot be read.
QImage PreviewPixels(qyvImage::IImage* image);
