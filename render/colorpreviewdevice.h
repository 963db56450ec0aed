#pragma once

#include "shell/previewdevice.h"

// The previews' device once the program runs: each draw goes through a screen render device,
// so that images and vector drawings are matched from sRGB to the screen as the colour
// settings ask. A draw that fails is logged and drawn as a plain copy.
class ColorPreviewDevice final : public PreviewDevice {
public:
    void DrawImage(QPainter* dc, const QRect& target, qyvImage::IImage* image) override;
    void DrawMaskedImage(QPainter* dc, const QRect& target, qyvImage::IImage* image, std::int32_t transparentColour,
        qyvImage::IImage* mask) override;
    bool DrawVector(QPainter* dc, const QRect& target, IUnknown* drawing) override;
};
