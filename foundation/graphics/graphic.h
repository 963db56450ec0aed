#pragma once

#include "designengine/graphicelements.h"
#include "designengine/vectordrawing.h"
#include "imaging/interfaces.h"
#include "storage/comptr.h"

#include <QString>

#include <array>
#include <cstdint>

// The content id of a graphic: the MD5 digest of its saved content; all zero until known.
using GraphicId = ElementIdentity;

// A picture that the user places in designs and composites: a bitmap of the imaging engine
// (optionally with a transparent colour or a mask bitmap, or both) or a vector drawing,
// wrapped in a render element of the design rendering engine. Copies share the pictures
// (each holding its own references) and copy the kind, colour and id.
//
// The constructors build the render element at once: they create the element class for
// the kind (CoCreateInstance, then OleRun), hand it the picture through its graphic
// interface, and keep its IDesignElement. A failure to create the element or to hand it
// the picture is raised as a ComError (E_POINTER when the element lacks its graphic
// interface); an element without IDesignElement leaves the render element null.
class CGraphic {
public:
    enum Kind : std::uint32_t { Empty = 0, Bitmap = 1, Vector = 2 };

    static constexpr std::int32_t kNoColor = -1;

    // Kind 0: no pictures.
    CGraphic() = default;
    CGraphic(qyvImage::IImage* bitmap, const GraphicId& id);
    CGraphic(qyvImage::IImage* bitmap, std::int32_t transparentColor, const GraphicId& id);
    CGraphic(qyvImage::IImage* bitmap, qyvImage::IImage* mask, const GraphicId& id);
    CGraphic(qyvImage::IImage* bitmap, std::int32_t transparentColor, qyvImage::IImage* mask, const GraphicId& id);
    CGraphic(IVectorDrawing* vector, const GraphicId& id);

    std::uint32_t GetKind() const { return m_kind; }
    IDesignElement* GetRenderElement() const { return m_renderElement.Get(); }
    qyvImage::IImage* GetBitmap() const { return m_bitmap.Get(); }
    IVectorDrawing* GetVector() const { return m_vector.Get(); }
    // The COLORREF shown as transparent; kNoColor for none.
    std::int32_t GetTransparentColor() const { return m_transparentColor; }
    qyvImage::IImage* GetMask() const { return m_mask.Get(); }

    // The id, computed from the content and kept when it is still all zero: for a bitmap
    // the digest of the element's bitmap saved as a JPEG (format 10, quality 2), the
    // transparent colour as 4 little-endian bytes and the mask saved as it is (format 75);
    // for a vector graphic the digest of the drawing's saved bytes. Equal content gives
    // equal ids. An empty graphic, or one whose element or picture lacks the interface to
    // save it, keeps the zero id; a picture that fails to save raises a ComError, so that
    // no id is made from part of the content.
    const GraphicId& GetId();

private:
    void MakeBitmapElement();
    void MakeVectorElement();
    void ComputeId();

    // Declared in this order so that the mask, the vector, the bitmap and then the render
    // element are released, as the engines expect.
    std::uint32_t m_kind = Empty;
    ComPtr<IDesignElement> m_renderElement;
    ComPtr<qyvImage::IImage> m_bitmap;
    ComPtr<IVectorDrawing> m_vector;
    std::int32_t m_transparentColor = kNoColor;
    ComPtr<qyvImage::IImage> m_mask;
    GraphicId m_id{};
};

// A graphic with a name and the path of the file it was read from (either may be empty),
// as the back ends and the graphics cache hand graphics out.
struct CGraphicEntry {
    CGraphic Graphic;
    QString Name;
    QString Path;

    CGraphicEntry() = default;
    explicit CGraphicEntry(const CGraphic& graphic);
    CGraphicEntry(const CGraphic& graphic, const QString& name, const QString& path);
};
