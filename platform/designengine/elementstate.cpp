/*
 * Turns the state common to every element into a flat record and back, and tests property names
 * and values before they are stored. The record carries no field tags, so Write and Read must
 * handle the same fields in the same order and widths. The kind's own content follows in the same
 * record, so a mismatch here also shifts that. Clone copies through this record too, so a field
 * left out is lost in copies.
 */
#include "designengine/elementstate_p.h"

#include "designengine/heldelement_p.h"
#include "oleauto/bstr.h"

namespace designEngine {

namespace {

// The smallest stored property: an empty name and a VT_EMPTY value.
constexpr std::size_t kPropertyMinimum = 4 + 2;
// The smallest stored effect: class id and an empty byte count.
constexpr std::size_t kEffectMinimum = 16 + 4;

} // namespace

HRESULT ElementState::Write(RecordWriter& writer) const
{
    writer.Put(extent.unit);
    writer.Put(extent.width);
    writer.Put(extent.height);
    writer.Put(extent.extra);
    writer.Put(fitMode);
    writer.PutRaw(identity.data(), identity.size());
    writer.Put(std::uint32_t(properties.size()));
    for (const auto& [name, value] : properties) {
        writer.PutText(name);
        writer.Put(std::uint16_t(value.vt()));
        // VT_EMPTY puts nothing after its type word; Read relies on that.
        if (value.vt() == VT_I2)
            writer.Put(value.get().iVal);
        else if (value.vt() == VT_BSTR)
            writer.PutText(oleauto::ToQString(value.get().bstrVal));
    }
    writer.Put(std::uint32_t(effects.size()));
    for (const auto& effect : effects) {
        CLSID clsid{};
        QByteArray bytes;
        // A failure here leaves a partial record in the writer; SaveData then returns without
        // handing out its bytes.
        const HRESULT hr = SaveHeldElement(effect.Get(), &clsid, &bytes);
        if (FAILED(hr))
            return hr;
        writer.Put(clsid);
        writer.PutBytes(bytes);
    }
    return S_OK;
}

// Fills the object in place, so false can leave it half read; LoadData therefore reads into a
// local state and moves it over only on success.
bool ElementState::Read(RecordReader& reader)
{
    extent.unit = reader.Get<std::int32_t>();
    extent.width = reader.Get<double>();
    extent.height = reader.Get<double>();
    extent.extra = reader.Get<double>();
    fitMode = reader.Get<std::int32_t>();
    reader.GetRaw(identity.data(), identity.size());
    properties.clear();
    const std::uint32_t count = reader.GetCount(kPropertyMinimum);
    for (std::uint32_t i = 0; i < count && !reader.Failed(); ++i) {
        const QString name = reader.GetText();
        const auto type = reader.Get<std::uint16_t>();
        // An unknown type ends the read, since the length of its value is unknown and the next
        // property could not be found. A repeated name keeps the last value.
        if (type == VT_EMPTY)
            properties[name] = oleauto::Variant();
        else if (type == VT_I2)
            properties[name] = oleauto::Variant(reader.Get<std::int16_t>());
        else if (type == VT_BSTR)
            properties[name] = oleauto::Variant(reader.GetText());
        else
            return false;
        if (name.isEmpty())
            return false;
    }
    effects.clear();
    const std::uint32_t effectCount = reader.GetCount(kEffectMinimum);
    for (std::uint32_t i = 0; i < effectCount && !reader.Failed(); ++i) {
        const auto clsid = reader.Get<CLSID>();
        const QByteArray bytes = reader.GetBytes();
        ComPtr<IDesignEffect> effect;
        if (reader.Failed()
            || FAILED(LoadHeldObject(clsid, bytes, IID_IDesignEffect, reinterpret_cast<void**>(effect.ReleaseAndGetAddressOf()))))
            return false;
        effects.push_back(effect);
    }
    // The same range as PutFitMode accepts, so stored data cannot bring in a mode the setter
    // refuses.
    return !reader.Failed() && fitMode >= kFitStretch && fitMode <= kFitCover;
}

bool IsPropertyName(const char16_t* name)
{
    return name && *name;
}

bool IsPropertyValue(const VARIANT& value)
{
    return value.vt == VT_EMPTY || value.vt == VT_I2 || value.vt == VT_BSTR;
}

} // namespace designEngine
