#include "designengine/holderelements.h"

#include "designengine/elementbase_p.h"
#include "designengine/factories_p.h"
#include "designengine/handout_p.h"
#include "designengine/heldelement_p.h"
#include "designengine/pictures_p.h"
#include "designengine/tone_p.h"
#include "oleauto/bstr.h"
#include "oleauto/variantvalue.h"

#include <QImage>
#include <QPainter>
#include <QRectF>

#include <cstring>

FittingRecord MakeFittingRecord(std::int32_t mode)
{
    FittingRecord record{};
    std::memcpy(record.data(), &mode, sizeof mode);
    return record;
}

std::int32_t FittingMode(const FittingRecord& record)
{
    std::int32_t mode = 0;
    std::memcpy(&mode, record.data(), sizeof mode);
    return mode;
}

namespace designEngine {
namespace {

bool ValidFitting(const FittingRecord& record)
{
    const std::int32_t mode = FittingMode(record);
    return mode >= kHolderFit && mode <= kHolderStretch;
}

std::int32_t ElementFit(std::int32_t holderMode)
{
    if (holderMode == kHolderFit)
        return kFitInside;
    return holderMode == kHolderFill ? kFitCover : kFitStretch;
}

bool IsToneProcess(IDesignElement* process)
{
    ComPtr<IToneApply> tone;
    return SUCCEEDED(process->QueryInterface(IID_IToneApply, reinterpret_cast<void**>(tone.ReleaseAndGetAddressOf())));
}

// An empty holder: grey, crossed, with its label (if any) written in the middle.
void DrawHolderPlaceholder(QPainter* painter, const QRectF& target, const QString& label)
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

// The held image and the process, read back from the stored form before any of it is taken.
struct HolderContent {
    FittingRecord fitting = MakeFittingRecord(kHolderFit);
    ComPtr<qyvImage::IImage> image;
    ComPtr<IDesignElement> process;
};

// The part holes and labeled holders share. Stored after the common state:
//   64-byte fitting record; u32 byte count and the image as a lossless file (0: none);
//   16-byte class id of the process (all zero: none), u32 byte count and its data.
template <class... Kind>
class HolderBase : public ElementBase<IImageHolder, IProcessHolder, Kind...> {
public:
    HRESULT GetFitting(FittingRecord* record) override { return this->Answer(record, m_content.fitting); }
    HRESULT PutFitting(const FittingRecord& record) override
    {
        if (!ValidFitting(record))
            return E_INVALIDARG;
        return this->Change([&] { m_content.fitting = record; });
    }
    HRESULT GetImage(qyvImage::IImage** image) override { return HandOutHeld(m_content.image.Get(), image); }
    HRESULT PutImage(qyvImage::IImage* image) override
    {
        return this->Change([&] { m_content.image = ComPtr<qyvImage::IImage>(image); });
    }
    HRESULT GetProcess(IDesignElement** process) override { return HandOutHeld(m_content.process.Get(), process); }
    HRESULT PutProcess(IDesignElement* process) override
    {
        if (process && !IsToneProcess(process))
            return E_INVALIDARG;
        return this->Change([&] { m_content.process = ComPtr<IDesignElement>(process); });
    }

    HRESULT DrawContent(QPainter* painter, const QRectF& target) override
    {
        if (!painter)
            return E_POINTER;
        painter->save();
        painter->setClipRect(target, Qt::IntersectClip);
        const HRESULT hr = m_content.image ? DrawImage(painter, target) : S_OK;
        if (!m_content.image)
            DrawHolderPlaceholder(painter, target, Label());
        painter->restore();
        return hr;
    }

protected:
    ~HolderBase() override = default;

    // The text the placeholder shows.
    virtual QString Label() const { return {}; }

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
        return WriteKind(writer);
    }

    std::function<void()> ReadContent(RecordReader& reader) override
    {
        HolderContent content;
        content.fitting = reader.Get<FittingRecord>();
        const QByteArray image = reader.GetBytes();
        const auto clsid = reader.Get<CLSID>();
        const QByteArray process = reader.GetBytes();
        std::function<void()> kind = ReadKind(reader);
        if (reader.Failed() || !kind || !ValidFitting(content.fitting))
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
        return riid == IID_IProcessHolder ? static_cast<IProcessHolder*>(this) : nullptr;
    }

private:
    template <class T> static HRESULT HandOutHeld(T* held, T** out)
    {
        if (!out)
            return E_POINTER;
        *out = held;
        if (!held)
            return S_FALSE;
        held->AddRef();
        return S_OK;
    }

    HRESULT DrawImage(QPainter* painter, const QRectF& target)
    {
        QImage pixels;
        const HRESULT hr = PixelsOf(m_content.image.Get(), &pixels);
        if (FAILED(hr))
            return hr;
        ComPtr<IToneApply> tone;
        if (m_content.process
            && SUCCEEDED(m_content.process->QueryInterface(IID_IToneApply, reinterpret_cast<void**>(tone.ReleaseAndGetAddressOf()))))
            tone->Apply(&pixels);
        const QRectF place = Fitted(target, QSizeF(pixels.size()), ElementFit(FittingMode(m_content.fitting)));
        painter->drawImage(place, pixels);
        return S_OK;
    }

    HolderContent m_content;
};

class CHoleElement final : public HolderBase<> {
private:
    ~CHoleElement() override = default;
    CLSID ClassId() const override { return CLSID_HoleElement; }
    void* KindQuery(REFIID riid) override { return HolderQuery(riid); }
};

// Stored after the holder's part: the label and the name as texts.
class CLabeledHolderElement final : public HolderBase<ILabeledHolder> {
public:
    HRESULT GetLabel(VARIANT* label) override
    {
        if (!label)
            return E_POINTER;
        *label = oleauto::Variant(m_label).Detach();
        return S_OK;
    }
    HRESULT PutLabel(const VARIANT& label) override
    {
        oleauto::Variant text(label);
        const HRESULT hr = text.ChangeType(VT_BSTR);
        if (FAILED(hr))
            return hr;
        return Change([&] { m_label = oleauto::ToQString(text.get().bstrVal); });
    }
    HRESULT GetName(BSTR* name) override
    {
        if (!name)
            return E_POINTER;
        *name = oleauto::AllocBstr(m_name);
        return *name ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT PutName(const char16_t* name) override
    {
        return Change([&] { m_name = name ? QString::fromUtf16(name) : QString(); });
    }

private:
    ~CLabeledHolderElement() override = default;
    CLSID ClassId() const override { return CLSID_LabeledHolderElement; }
    void* KindQuery(REFIID riid) override
    {
        return riid == IID_ILabeledHolder ? static_cast<ILabeledHolder*>(this) : HolderQuery(riid);
    }
    QString Label() const override { return m_label; }
    HRESULT WriteKind(RecordWriter& writer) override
    {
        writer.PutText(m_label);
        writer.PutText(m_name);
        return S_OK;
    }
    std::function<void()> ReadKind(RecordReader& reader) override
    {
        QString label = reader.GetText();
        QString name = reader.GetText();
        return [this, label = std::move(label), name = std::move(name)] {
            m_label = label;
            m_name = name;
        };
    }

    QString m_label;
    QString m_name;
};

} // namespace

HRESULT CreateHoleElement(REFIID riid, void** ppv)
{
    return CreateObject<CHoleElement>(riid, ppv);
}

HRESULT CreateLabeledHolderElement(REFIID riid, void** ppv)
{
    return CreateObject<CLabeledHolderElement>(riid, ppv);
}

} // namespace designEngine
