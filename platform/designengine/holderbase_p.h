#pragma once

#include "designengine/elementbase_p.h"
#include "designengine/handout_p.h"
#include "designengine/holderelements.h"
#include "designengine/imageitem.h"
#include "designengine/pictures_p.h"
#include "designengine/tone_p.h"

#include <QImage>
#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <functional>

namespace designEngine {

inline bool ValidFitting(const FittingRecord& record)
{
    const std::int32_t mode = FittingMode(record);
    return mode >= kHolderFit && mode <= kHolderStretch;
}

inline std::int32_t ElementFit(std::int32_t holderMode)
{
    if (holderMode == kHolderFit)
        return kFitInside;
    return holderMode == kHolderFill ? kFitCover : kFitStretch;
}

inline bool IsToneProcess(IDesignElement* process)
{
    ComPtr<IToneApply> tone;
    return SUCCEEDED(process->QueryInterface(IID_IToneApply, reinterpret_cast<void**>(tone.ReleaseAndGetAddressOf())));
}

// An empty holder: grey, crossed, with its label (if any) written in the middle.
inline void DrawHolderPlaceholder(QPainter* painter, const QRectF& target, const QString& label)
{
    painter->fillRect(target, QColor(0xD8, 0xD8, 0xD8));
    painter->setPen(QPen(QColor(0x80, 0x80, 0x80), 0));
    painter->drawRect(target);
    painter->drawLine(target.topLeft(), target.bottomRight());
    painter->drawLine(target.topRight(), target.bottomLeft());
    if (!label.isEmpty()) {
        painter->setPen(Qt::black);
        painter->drawText(target, Qt::AlignCenter | Qt::TextWordWrap, label);
    }
}

// The held image, the process and the mask, read back from the stored form before any of it
// is taken.
struct HolderContent {
    FittingRecord fitting = MakeFittingRecord(kHolderFit);
    ComPtr<qyvImage::IImage> image;
    ComPtr<IDesignElement> process;
    ComPtr<qyvImage::IImage> mask;
};

// The part the holder kinds share. The content a page's data fills in (SetContent) draws in
// place of the image and is never stored: it belongs to one page. A mask (a grey picture)
// makes what the holder shows transparent where it is dark. Stored after the common state:
//   64-byte fitting record; u32 byte count and the image as a lossless file (0: none);
//   16-byte class id of the process (all zero: none), u32 byte count and its data;
//   the kind's own part; then, only when there is a mask, u32 byte count and the mask as a
//   lossless file (so that a holder without one is stored as before).
template <class... Kind>
class HolderBase : public ElementBase<IImageHolder, IProcessHolder, IMaskHolder, Kind...> {
public:
    HRESULT GetFitting(FittingRecord* record) override { return this->Answer(record, m_content.fitting); }
    HRESULT PutFitting(const FittingRecord& record) override
    {
        if (!ValidFitting(record))
            return E_INVALIDARG;
        return this->Change([&] { m_content.fitting = record; });
    }
    HRESULT GetImage(qyvImage::IImage** image) override { return HandOutHeldOrNone(m_content.image.Get(), image); }
    HRESULT PutImage(qyvImage::IImage* image) override
    {
        return this->Change([&] { m_content.image = ComPtr<qyvImage::IImage>(image); });
    }
    HRESULT GetProcess(IDesignElement** process) override { return HandOutHeldOrNone(m_content.process.Get(), process); }
    HRESULT PutProcess(IDesignElement* process) override
    {
        if (process && !IsToneProcess(process))
            return E_INVALIDARG;
        return this->Change([&] { m_content.process = ComPtr<IDesignElement>(process); });
    }

    HRESULT GetMask(IUnknown** mask) override
    {
        if (!mask)
            return E_POINTER;
        *mask = m_content.mask.Get();
        if (*mask)
            (*mask)->AddRef();
        return S_OK;
    }
    // Anything but a picture of the imaging engine is E_INVALIDARG.
    HRESULT PutMask(IUnknown* mask) override
    {
        ComPtr<qyvImage::IImage> picture;
        if (mask
            && FAILED(mask->QueryInterface(qyvImage::IID_IImage, reinterpret_cast<void**>(picture.ReleaseAndGetAddressOf()))))
            return E_INVALIDARG;
        return this->Change([&] { m_content.mask = picture; });
    }

    HRESULT SetContent(IDesignElement* content) override
    {
        return this->Change([&] { m_bound = ComPtr<IDesignElement>(content); });
    }
    HRESULT GetContent(IDesignElement** content) override { return HandOutHeldOrNone(m_bound.Get(), content); }

    HRESULT DrawContent(QPainter* painter, const QRectF& target) override
    {
        if (!painter)
            return E_POINTER;
        painter->save();
        painter->setClipRect(target, Qt::IntersectClip);
        HRESULT hr = S_OK;
        if (m_bound)
            hr = DrawBound(painter, target);
        else if (m_content.image)
            hr = DrawImage(painter, target);
        else
            DrawEmpty(painter, target);
        painter->restore();
        return hr;
    }

protected:
    ~HolderBase() override = default;

    // What the holder shows while it has neither content nor image.
    virtual void DrawEmpty(QPainter* painter, const QRectF& target) { DrawHolderPlaceholder(painter, target, QString()); }

    HRESULT WriteContent(RecordWriter& writer) override
    {
        writer.Put(m_content.fitting);
        QByteArray image;
        HRESULT hr = m_content.image ? EncodeBitmap(m_content.image.Get(), &image) : S_OK;
        if (FAILED(hr))
            return hr;
        writer.PutBytes(image);
        CLSID clsid{};
        QByteArray process;
        if (m_content.process && FAILED(hr = SaveHeldElement(m_content.process.Get(), &clsid, &process)))
            return hr;
        writer.Put(clsid);
        writer.PutBytes(process);
        if (FAILED(hr = WriteKind(writer)) || !m_content.mask)
            return hr;
        QByteArray mask;
        if (FAILED(hr = EncodeBitmap(m_content.mask.Get(), &mask)))
            return hr;
        writer.PutBytes(mask);
        return S_OK;
    }

    std::function<void()> ReadContent(RecordReader& reader) override
    {
        HolderContent content;
        content.fitting = reader.Get<FittingRecord>();
        const QByteArray image = reader.GetBytes();
        const auto clsid = reader.Get<CLSID>();
        const QByteArray process = reader.GetBytes();
        std::function<void()> kind = ReadKind(reader);
        const QByteArray mask = reader.AtEnd() ? QByteArray() : reader.GetBytes();
        if (reader.Failed() || !kind || !ValidFitting(content.fitting))
            return {};
        if (!mask.isEmpty() && FAILED(DecodeBitmap(mask, &content.mask)))
            return {};
        if (!image.isEmpty() && FAILED(DecodeBitmap(image, &content.image)))
            return {};
        if (clsid != CLSID{}
            && (FAILED(LoadHeldElement(clsid, process, &content.process)) || !IsToneProcess(content.process.Get())))
            return {};
        return [this, content = std::move(content), kind = std::move(kind)] {
            m_content = content;
            kind();
        };
    }

    HRESULT FreezeContent() override
    {
        FreezeHeldElement(m_content.process.Get());
        return S_OK;
    }

    // What a kind stores after the holder's part.
    virtual HRESULT WriteKind(RecordWriter&) { return S_OK; }
    virtual std::function<void()> ReadKind(RecordReader&)
    {
        return [] {};
    }

    void* HolderQuery(REFIID riid)
    {
        if (riid == IID_IImageHolder)
            return static_cast<IImageHolder*>(this);
        if (riid == IID_IMaskHolder)
            return static_cast<IMaskHolder*>(this);
        return riid == IID_IProcessHolder ? static_cast<IProcessHolder*>(this) : nullptr;
    }

private:
    HRESULT DrawImage(QPainter* painter, const QRectF& target)
    {
        QImage pixels;
        HRESULT hr = PixelsOf(m_content.image.Get(), &pixels);
        if (FAILED(hr))
            return hr;
        if (const ComPtr<IToneApply> tone = Tone())
            tone->Apply(&pixels);
        const QRectF place = Fitted(target, QSizeF(pixels.size()), ElementFit(FittingMode(m_content.fitting)));
        if (FAILED(hr = Masked(&pixels)))
            return hr;
        painter->drawImage(place, pixels);
        return S_OK;
    }

    // The content fitted into the frame by its own extent's proportions (one without a usable
    // extent fills the frame), through the holder's tone process as an image would be.
    HRESULT DrawBound(QPainter* painter, const QRectF& target)
    {
        PageExtent extent;
        const bool sized = SUCCEEDED(m_bound->GetExtent(&extent)) && extent.width > 0.0 && extent.height > 0.0;
        const QRectF place = sized ? Fitted(target, QSizeF(extent.width, extent.height), ElementFit(FittingMode(m_content.fitting)))
                                   : target;
        const ComPtr<IToneApply> tone = Tone();
        if (!tone && !m_content.mask)
            return m_bound->Draw(painter, place);
        QImage pixels(std::max(1, int(std::ceil(place.width()))), std::max(1, int(std::ceil(place.height()))),
                      QImage::Format_ARGB32);
        pixels.fill(Qt::transparent);
        QPainter into(&pixels);
        HRESULT hr = m_bound->Draw(&into, QRectF(QPointF(0.0, 0.0), QSizeF(pixels.size())));
        into.end();
        if (FAILED(hr))
            return hr;
        if (tone)
            tone->Apply(&pixels);
        if (FAILED(hr = Masked(&pixels)))
            return hr;
        painter->drawImage(place, pixels);
        return S_OK;
    }

    HRESULT Masked(QImage* pixels) const
    {
        if (!m_content.mask)
            return S_OK;
        QImage mask;
        const HRESULT hr = PixelsOf(m_content.mask.Get(), &mask);
        if (SUCCEEDED(hr))
            *pixels = MaskedPicture(*pixels, mask);
        return hr;
    }

    ComPtr<IToneApply> Tone() const
    {
        ComPtr<IToneApply> tone;
        if (m_content.process)
            m_content.process->QueryInterface(IID_IToneApply, reinterpret_cast<void**>(tone.ReleaseAndGetAddressOf()));
        return tone;
    }

    HolderContent m_content;
    ComPtr<IDesignElement> m_bound;
};

} // namespace designEngine
