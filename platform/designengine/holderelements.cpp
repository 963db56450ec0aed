/*
 * Implements the two image holders and the packing of a fit mode into a fitting record. Both
 * elements get their holder behaviour from HolderBase and fill in its hooks: class id and
 * interface lookup, and for the labeled one also the placeholder and the two texts stored after
 * the base's part. The setters pass their assignment to Change as a lambda, and loading works
 * through a closure that assigns the fields later.
 */
#include "designengine/holderelements.h"

#include "designengine/factories_p.h"
#include "designengine/holderbase_p.h"
#include "oleauto/bstr.h"
#include "oleauto/variantvalue.h"

#include <cstring>

// Value-initialising zeroes the record, so mode 2 gives the bytes 02 00 00 00 followed by 60
// zeros.
FittingRecord MakeFittingRecord(std::int32_t mode)
{
    FittingRecord record{};
    std::memcpy(record.data(), &mode, sizeof mode);
    return record;
}

// The mode comes back as stored, without a range check, so it may lie outside kHolderFit …
// kHolderStretch.
std::int32_t FittingMode(const FittingRecord& record)
{
    std::int32_t mode = 0;
    std::memcpy(&mode, record.data(), sizeof mode);
    return mode;
}

namespace designEngine {
namespace {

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
        // The conversion runs on a local value, so the caller's VARIANT stays as it was and a
        // failed conversion leaves the old label in place. A VT_I4 of 12 becomes the label "12".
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
    void DrawEmpty(QPainter* painter, const QRectF& target) override { DrawHolderPlaceholder(painter, target, m_label); }
    HRESULT WriteKind(RecordWriter& writer) override
    {
        writer.PutText(m_label);
        writer.PutText(m_name);
        return S_OK;
    }
    // The texts must be read in the order WriteKind puts them. They go into locals first, and the
    // members change only when the returned closure runs, which needs this element to be still
    // alive.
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
