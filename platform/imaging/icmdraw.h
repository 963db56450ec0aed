#pragma once

#include "com/unknown.h"

class QPainter;
class QRectF;

// Colour-managed drawing of a composite: the composite draws its items one by one and, before
// each image among them, asks the render device to set up the conversion from that image's
// colour space (IRenderIcmCallback). A composite without this interface is drawn plainly.
namespace qyvImage {

class IRenderIcmCallback : public IUnknown {
public:
    // Called before item (the element about to be drawn) is drawn on painter; a failure
    // stops the drawing and is returned by the draw. Never throws.
    virtual HRESULT PrepareItem(QPainter* painter, IUnknown* item) = 0;

protected:
    ~IRenderIcmCallback() override = default;
};

class IColorManagedDraw : public IUnknown {
public:
    // Draws the composite into target as its own draw does, calling callback before each
    // image it draws.
    virtual HRESULT DrawColorManaged(QPainter* painter, const QRectF& target, IRenderIcmCallback* callback) = 0;

protected:
    ~IColorManagedDraw() override = default;
};

constexpr IID IID_IColorManagedDraw = {0xB76EA64E, 0x9725, 0x4FBB, {0xBD, 0xD9, 0x09, 0x5B, 0x4C, 0x0E, 0x9B, 0xD6}};
constexpr IID IID_IRenderIcmCallback = {0xB76EA64F, 0x9725, 0x4FBB, {0xBD, 0xD9, 0x09, 0x5B, 0x4C, 0x0E, 0x9B, 0xD6}};

} // namespace qyvImage
