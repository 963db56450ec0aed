#include "designengine/graphicelements.h"

#include "designengine/elementbase_p.h"
#include "designengine/handout_p.h"
#include "designengine/pictures_p.h"
#include "designengine/vectordrawing.h"
#include "imaging/streambytes.h"
#include "storage/hglobal.h"

#include <QImage>
#include <QPainter>
#include <QRectF>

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
template <class Graphic, IID GraphicId, class Content, const CLSID& Class>
class ContentElement : public ElementBase<Graphic> {
protected:
    HRESULT GetContent(Content** content)
    {
        if (!content)
            return E_POINTER;
        *content = m_content.Get();
        if (*content)
            (*content)->AddRef();
        return S_OK;
    }

    HRESULT SetContent(Content* content)
    {
        return this->Change([&] { m_content = ComPtr<Content>(content); });
    }

    Content* Held() const { return m_content.Get(); }

    CLSID ClassId() const override { return Class; }
    void* KindQuery(REFIID riid) override { return riid == GraphicId ? static_cast<Graphic*>(this) : nullptr; }

    HRESULT WriteContent(RecordWriter& writer) override
    {
        QByteArray bytes;
        if (m_content) {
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

    ~ContentElement() override = default;

private:
    ComPtr<Content> m_content;
};

class CBitmapElement final
    : public ContentElement<IBitmapGraphic, IID_IBitmapGraphic, qyvImage::IImage, CLSID_BitmapElement> {
public:
    HRESULT GetBitmap(qyvImage::IImage** bitmap) override { return GetContent(bitmap); }
    HRESULT SetBitmap(qyvImage::IImage* bitmap) override { return SetContent(bitmap); }

    HRESULT DrawContent(QPainter* painter, const QRectF& target) override
    {
        if (!painter)
            return E_POINTER;
        if (!Held())
            return S_FALSE;
        QImage pixels;
        const HRESULT hr = PixelsOf(Held(), &pixels);
        if (FAILED(hr))
            return hr;
        std::int32_t fit = kFitStretch;
        GetFitMode(&fit);
        painter->save();
        painter->setClipRect(target, Qt::IntersectClip);
        painter->drawImage(Fitted(target, QSizeF(pixels.size()), fit), pixels);
        painter->restore();
        return S_OK;
    }

private:
    HRESULT Encode(qyvImage::IImage* content, QByteArray* bytes) override { return EncodeBitmap(content, bytes); }
    HRESULT Decode(const QByteArray& bytes, ComPtr<qyvImage::IImage>* content) override
    {
        return DecodeBitmap(bytes, content);
    }
    ~CBitmapElement() override = default;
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
