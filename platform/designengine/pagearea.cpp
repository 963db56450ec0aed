/*
 * Implements the page area as a holder that also carries a page kind and a page name. HolderBase
 * calls back into the class for its interface lookup, its empty drawing and the two stored fields.
 * The setters hand their assignments to Change, and a load assigns both fields together in a
 * closure.
 */
#include "designengine/pagearea.h"

#include "designengine/factories_p.h"
#include "designengine/holderbase_p.h"
#include "oleauto/variantvalue.h"

#include <QPen>

namespace designEngine {
namespace {

// Stored after the holder's part: the page kind as an int32 and the page name as a text.
class CPageAreaElement final : public HolderBase<IPageArea> {
public:
    HRESULT GetPageKind(VARIANT* kind) override
    {
        if (!kind)
            return E_POINTER;
        *kind = oleauto::Variant(m_kind).Detach();
        return S_OK;
    }
    HRESULT GetPageName(VARIANT* name) override
    {
        if (!name)
            return E_POINTER;
        *name = oleauto::Variant(m_name).Detach();
        return S_OK;
    }
    HRESULT PutPageKind(std::int32_t kind) override
    {
        // Any int32 is taken as the kind; no range is checked.
        return Change([&] { m_kind = kind; });
    }
    HRESULT PutPageName(const char16_t* name) override
    {
        // A null name is accepted and empties the stored one.
        return Change([&] { m_name = name ? QString::fromUtf16(name) : QString(); });
    }

private:
    ~CPageAreaElement() override = default;
    CLSID ClassId() const override { return CLSID_PageAreaElement; }
    void* KindQuery(REFIID riid) override
    {
        return riid == IID_IPageArea ? static_cast<IPageArea*>(this) : HolderQuery(riid);
    }

    // A thin dashed line just inside the frame, dark enough to see on a light page.
    void DrawEmpty(QPainter* painter, const QRectF& target) override
    {
        // Width 0 makes a cosmetic pen, which stays one pixel wide however the painter is scaled.
        QPen pen(QColor(0x40, 0x40, 0x40), 0, Qt::DashLine);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        // Moves each edge inwards by half a unit: a target of 100 by 50 at 0,0 is drawn from
        // 0.5,0.5 to 99.5,49.5.
        painter->drawRect(target.adjusted(0.5, 0.5, -0.5, -0.5));
    }

    HRESULT WriteKind(RecordWriter& writer) override
    {
        writer.Put(m_kind);
        writer.PutText(m_name);
        return S_OK;
    }
    std::function<void()> ReadKind(RecordReader& reader) override
    {
        // Reads in WriteKind's order, the kind before the name. Swapping one side alone would make
        // stored areas unreadable.
        const auto kind = reader.Get<std::int32_t>();
        QString name = reader.GetText();
        return [this, kind, name = std::move(name)] {
            m_kind = kind;
            m_name = name;
        };
    }

    std::int32_t m_kind = 0;
    QString m_name;
};

} // namespace

HRESULT CreatePageAreaElement(REFIID riid, void** ppv)
{
    return CreateObject<CPageAreaElement>(riid, ppv);
}

} // namespace designEngine
