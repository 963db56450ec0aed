#include "designengine/graphicelements.h"

#include "designengine/elementbase_p.h"
#include "designengine/handout_p.h"
#include "designengine/imageitem.h"
#include "designengine/pictures_p.h"
#include "designengine/vectordrawing.h"
#include "imaging/streambytes.h"
#include "storage/hglobal.h"

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QScopedValueRollback>

#include <cmath>
#include <utility>

namespace designEngine {
namespace {

HRESULT SaveDrawing(IVectorDrawing* drawing, QByteArray* bytes)
{
    ComPtr<IVectorPersist> persist;
    HRESULT hr = drawing->QueryInterface(IID_IVectorPersist, reinterpret_cast<void**>(persist.ReleaseAndGetAddressOf()));
    if (FAILED(hr))
        return hr;
    ComPtr<IStream> stream;
    if (FAILED(hr = MemoryStream(&stream)) || FAILED(hr = persist->SaveToStream(stream.Get(), 0)))
        return hr;
    LARGE_INTEGER start{};
    if (FAILED(hr = stream->Seek(start, STREAM_SEEK_SET, nullptr)))
        return hr;
    return qyvImage::ReadToEnd(stream.Get(), bytes);
}

HRESULT LoadDrawing(const QByteArray& bytes, ComPtr<IVectorDrawing>* drawing)
{
    ComPtr<IVectorPersist> persist;
    HRESULT hr = CreateVectorDrawing(IID_IVectorPersist, reinterpret_cast<void**>(persist.ReleaseAndGetAddressOf()));
    if (FAILED(hr))
        return hr;
    ComPtr<IStream> stream;
    if (FAILED(hr = MemoryStream(&stream)) || FAILED(hr = qyvImage::WriteAll(stream.Get(), bytes)))
        return hr;
    LARGE_INTEGER start{};
    if (FAILED(hr = stream->Seek(start, STREAM_SEEK_SET, nullptr)) || FAILED(hr = persist->LoadFromStream(stream.Get(), 0)))
        return hr;
    return persist->QueryInterface(IID_IVectorDrawing, reinterpret_cast<void**>(drawing->ReleaseAndGetAddressOf()));
}

// An element holding one picture of the interface Content; stored as a u32 byte count
// (0 for no picture) and the picture's bytes.
template <class Graphic, IID GraphicId, class Content, const CLSID& Class, class... Extra>
class ContentElement : public ElementBase<Graphic, Extra...> {
protected:
    HRESULT GetContent(Content** content) { return HandOutHeld(m_content, content); }

    HRESULT SetContent(Content* content)
    {
        return this->Change([&] { m_content = ComPtr<Content>(content); });
    }

    Content* Held() const { return m_content.Get(); }
    // Set while a copy is made through the stored form without the content.
    bool ContentLeftOut() const { return m_contentLeftOut; }

    CLSID ClassId() const override { return Class; }
    void* KindQuery(REFIID riid) override { return riid == GraphicId ? static_cast<Graphic*>(this) : nullptr; }

    HRESULT WriteContent(RecordWriter& writer) override
    {
        QByteArray bytes;
        if (m_content && !m_contentLeftOut) {
            const HRESULT hr = Encode(m_content.Get(), &bytes);
            if (FAILED(hr))
                return hr;
        }
        writer.PutBytes(bytes);
        return S_OK;
    }

    std::function<void()> ReadContent(RecordReader& reader) override
    {
        const QByteArray bytes = reader.GetBytes();
        ComPtr<Content> content;
        if (reader.Failed() || (!bytes.isEmpty() && FAILED(Decode(bytes, &content))))
            return {};
        return [this, content] { m_content = content; };
    }

    virtual HRESULT Encode(Content* content, QByteArray* bytes) = 0;
    virtual HRESULT Decode(const QByteArray& bytes, ComPtr<Content>* content) = 0;

    // A copy through the stored form with no content, for a kind that gives the copy a copy
    // of its content in a cheaper way.
    HRESULT CloneWithoutContent(IDesignElement** copy)
    {
        const QScopedValueRollback<bool> leftOut(m_contentLeftOut, true);
        return ElementBase<Graphic, Extra...>::Clone(copy);
    }

    ~ContentElement() override = default;

private:
    ComPtr<Content> m_content;
    bool m_contentLeftOut = false;
};

// The part of the bitmap an image item shows: its centre moved by fractions of the bitmap's
// size, its size a fraction of the bitmap's, and an aspect ratio it keeps while switched on.
// Stored after the picture only when it is not the whole bitmap, so that the elements a
// designer places keep the bytes they always had.
struct BitmapWindow {
    double offsetX = 0.0;
    double offsetY = 0.0;
    double scale = 1.0;
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    std::int32_t aspect = 0;

    template <class Visit> void Each(Visit visit)
    {
        visit(offsetX);
        visit(offsetY);
        visit(scale);
        visit(first);
        visit(second);
        visit(aspect);
    }
    bool IsWhole() const
    {
        return offsetX == 0.0 && offsetY == 0.0 && scale == 1.0 && first == 0 && second == 0 && aspect == 0;
    }
    // The window in pixels of a bitmap of that size.
    QRectF In(const QSizeF& size) const
    {
        QSizeF shown = size * scale;
        if (aspect != 0 && first > 0 && second > 0)
            shown = QSizeF(first, second).scaled(shown, Qt::KeepAspectRatio);
        const QPointF centre(size.width() * (0.5 + offsetX), size.height() * (0.5 + offsetY));
        return QRectF(centre.x() - shown.width() / 2, centre.y() - shown.height() / 2, shown.width(), shown.height());
    }
};

class CBitmapElement final
    : public ContentElement<IBitmapGraphic, IID_IBitmapGraphic, qyvImage::IImage, CLSID_BitmapElement, IImageCropScale,
          IImageAspectFit, IMaskHolder, IImageAttachment> {
public:
    HRESULT GetBitmap(qyvImage::IImage** bitmap) override { return GetContent(bitmap); }
    HRESULT SetBitmap(qyvImage::IImage* bitmap) override { return SetContent(bitmap); }

    HRESULT GetMask(IUnknown** mask) override { return HandOutHeld(m_mask, mask); }
    HRESULT PutMask(IUnknown* mask) override
    {
        return Change([&] { m_mask = ComPtr<IUnknown>(mask); });
    }
    HRESULT GetAttachment(IUnknown** object) override { return HandOutHeld(m_attachment, object); }
    HRESULT PutAttachment(IUnknown* object) override
    {
        return Change([&] { m_attachment = ComPtr<IUnknown>(object); });
    }

    // The picture goes to the copy as pixels, not through its lossless file: encoding and
    // decoding a large photograph would take longer than drawing the page it is on. The mask
    // goes the same way, and the attachment, which the stored form never carries, is given to
    // the copy here too: a copy of an image item is still masked and still carries what was
    // attached to it.
    HRESULT Clone(IDesignElement** copy) override
    {
        ComPtr<qyvImage::IImage> picture;
        HRESULT hr = Held() ? CopyOfBitmap(Held(), &picture) : S_OK;
        if (FAILED(hr))
            return hr;
        if (FAILED(hr = CloneWithoutContent(copy)))
            return hr;
        ComPtr<IDesignElement> made;
        made.Attach(std::exchange(*copy, nullptr));
        ComPtr<IBitmapGraphic> graphic;
        if (picture
            && (FAILED(hr = made->QueryInterface(IID_IBitmapGraphic, reinterpret_cast<void**>(graphic.ReleaseAndGetAddressOf())))
                || FAILED(hr = graphic->SetBitmap(picture.Get()))))
            return hr;
        if (!m_mask && !m_attachment) {
            *copy = made.Detach();
            return S_OK;
        }
        ComPtr<IMaskHolder> holder;
        ComPtr<IImageAttachment> attached;
        if (FAILED(hr = made->QueryInterface(IID_IMaskHolder, reinterpret_cast<void**>(holder.ReleaseAndGetAddressOf())))
            || FAILED(hr = holder->PutMask(m_mask.Get()))
            || FAILED(hr = made->QueryInterface(IID_IImageAttachment, reinterpret_cast<void**>(attached.ReleaseAndGetAddressOf())))
            || FAILED(hr = attached->PutAttachment(m_attachment.Get())))
            return hr;
        *copy = made.Detach();
        return S_OK;
    }

    HRESULT PutOffsetX(double offset) override
    {
        return std::isfinite(offset) ? Change([&] { m_window.offsetX = offset; }) : E_INVALIDARG;
    }
    HRESULT PutOffsetY(double offset) override
    {
        return std::isfinite(offset) ? Change([&] { m_window.offsetY = offset; }) : E_INVALIDARG;
    }
    HRESULT PutScale(double scale) override
    {
        return std::isfinite(scale) && scale > 0.0 ? Change([&] { m_window.scale = scale; }) : E_INVALIDARG;
    }
    HRESULT PutFirstSide(std::uint32_t side) override { return Change([&] { m_window.first = side; }); }
    HRESULT PutSecondSide(std::uint32_t side) override { return Change([&] { m_window.second = side; }); }
    HRESULT PutAspect(std::int32_t on) override { return Change([&] { m_window.aspect = on != 0 ? 1 : 0; }); }

    HRESULT DrawContent(QPainter* painter, const QRectF& target) override
    {
        if (!painter)
            return E_POINTER;
        if (!Held())
            return S_FALSE;
        QImage pixels;
        HRESULT hr = PixelsOf(Held(), &pixels);
        if (FAILED(hr))
            return hr;
        // An item given an attached background is masked to let that background show, and the
        // background is not drawn here: cut alone, the photo would print blank where its own
        // background was, so such an item draws the whole photo.
        const ComPtr<qyvImage::IImage> mask = m_attachment ? nullptr : PictureMask();
        if (mask) {
            QImage levels;
            if (FAILED(hr = PixelsOf(mask.Get(), &levels)))
                return hr;
            pixels = MaskedPicture(pixels, levels);
        }
        std::int32_t fit = kFitStretch;
        GetFitMode(&fit);
        const QRectF window = m_window.In(QSizeF(pixels.size()));
        const QRectF place = Fitted(target, window.size(), fit);
        // A window reaching past the bitmap shows nothing there: only the part inside is drawn,
        // at its place in the window.
        const QRectF inside = window.intersected(QRectF(QPointF(0, 0), QSizeF(pixels.size())));
        if (inside.isEmpty())
            return S_OK;
        const double sx = place.width() / window.width();
        const double sy = place.height() / window.height();
        const QRectF drawn(place.left() + (inside.left() - window.left()) * sx, place.top() + (inside.top() - window.top()) * sy,
            inside.width() * sx, inside.height() * sy);
        painter->save();
        painter->setClipRect(target, Qt::IntersectClip);
        painter->drawImage(drawn, pixels, inside);
        painter->restore();
        return S_OK;
    }

private:
    void* KindQuery(REFIID riid) override
    {
        if (riid == IID_IImageCropScale)
            return static_cast<IImageCropScale*>(this);
        if (riid == IID_IImageAspectFit)
            return static_cast<IImageAspectFit*>(this);
        if (riid == IID_IMaskHolder)
            return static_cast<IMaskHolder*>(this);
        if (riid == IID_IImageAttachment)
            return static_cast<IImageAttachment*>(this);
        return ContentElement::KindQuery(riid);
    }
    // The mask when it is a picture of the imaging engine, which the stored form keeps; any
    // other object is only held for whoever reads the element.
    ComPtr<qyvImage::IImage> PictureMask() const
    {
        ComPtr<qyvImage::IImage> picture;
        if (m_mask)
            m_mask->QueryInterface(qyvImage::IID_IImage, reinterpret_cast<void**>(picture.ReleaseAndGetAddressOf()));
        return picture;
    }
    // After the picture: the window, and then, only with a picture mask, u32 byte count and
    // the mask as a lossless file. The window is written when it is not the whole bitmap or a
    // mask follows it, so that an element without a mask keeps the bytes it always had.
    HRESULT WriteContent(RecordWriter& writer) override
    {
        HRESULT hr = ContentElement::WriteContent(writer);
        if (FAILED(hr))
            return hr;
        const ComPtr<qyvImage::IImage> mask = ContentLeftOut() ? nullptr : PictureMask();
        if (!m_window.IsWhole() || mask)
            PutFields(writer, m_window);
        if (!mask)
            return S_OK;
        QByteArray bytes;
        if (FAILED(hr = EncodeBitmap(mask.Get(), &bytes)))
            return hr;
        writer.PutBytes(bytes);
        return S_OK;
    }
    std::function<void()> ReadContent(RecordReader& reader) override
    {
        std::function<void()> content = ContentElement::ReadContent(reader);
        if (!content)
            return {};
        const BitmapWindow window = reader.AtEnd() ? BitmapWindow() : GetFields<BitmapWindow>(reader);
        const QByteArray maskBytes = reader.AtEnd() ? QByteArray() : reader.GetBytes();
        if (reader.Failed() || !(window.scale > 0.0))
            return {};
        ComPtr<qyvImage::IImage> mask;
        if (!maskBytes.isEmpty() && FAILED(DecodeBitmap(maskBytes, &mask)))
            return {};
        return [this, content, window, mask] {
            content();
            m_window = window;
            m_mask = ComPtr<IUnknown>(mask.Get());
        };
    }
    HRESULT Encode(qyvImage::IImage* content, QByteArray* bytes) override { return EncodeBitmap(content, bytes); }
    HRESULT Decode(const QByteArray& bytes, ComPtr<qyvImage::IImage>* content) override
    {
        return DecodeBitmap(bytes, content);
    }
    ~CBitmapElement() override = default;

    BitmapWindow m_window;
    ComPtr<IUnknown> m_mask;
    ComPtr<IUnknown> m_attachment;
};

class CMetafileElement final
    : public ContentElement<IMetafileGraphic, IID_IMetafileGraphic, IVectorDrawing, CLSID_MetafileElement> {
public:
    HRESULT GetMetafile(IVectorDrawing** drawing) override { return GetContent(drawing); }
    HRESULT SetMetafile(IVectorDrawing* drawing) override { return SetContent(drawing); }

    // Vector drawings are kept as their bytes only (vectordrawing.h).
    HRESULT DrawContent(QPainter* painter, const QRectF&) override { return painter ? S_FALSE : E_POINTER; }

private:
    HRESULT Encode(IVectorDrawing* content, QByteArray* bytes) override { return SaveDrawing(content, bytes); }
    HRESULT Decode(const QByteArray& bytes, ComPtr<IVectorDrawing>* content) override
    {
        return LoadDrawing(bytes, content);
    }
    ~CMetafileElement() override = default;
};

} // namespace
} // namespace designEngine

void RegisterGraphicElements()
{
    RegisterClassFactory(CLSID_BitmapElement, &designEngine::CreateObject<designEngine::CBitmapElement>);
    RegisterClassFactory(CLSID_MetafileElement, &designEngine::CreateObject<designEngine::CMetafileElement>);
    RegisterClassFactory(CLSID_VectorDrawing, &CreateVectorDrawing);
}
