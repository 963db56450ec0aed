/*
 * Reads and writes one look-up table entry and turns its stored bytes into something the engine
 * can apply. The two archive functions mirror one another field by field, so a change of order in
 * one needs the same in the other. ApplyTo goes through GetTable, and that through GetTableObject,
 * which parses the bytes anew on each call.
 */
#include "document/images/lutentry.h"

#include "document/images/documentimageslog.h"
#include "foundation/archive/archive.h"
#include "oleauto/variant.h"
#include "storage/comptr.h"

namespace {

constexpr std::uint8_t kMarker = '*';

} // namespace

void ReadLutEntry(Archive& archive, LutEntry& entry)
{
    CObjectID::Read(archive, entry.id);
    archive.ReadString(entry.name);
    std::uint8_t marker = 0;
    archive.Read8(marker);
    if (marker != kMarker)
        throw Archive::BadSchema(__FILE__, __LINE__);
    archive.ReadByteArray(entry.table);
}

void WriteLutEntry(Archive& archive, const LutEntry& entry)
{
    CObjectID::Write(archive, entry.id);
    archive.WriteString(entry.name);
    archive.Write8(kMarker);
    archive.WriteByteArray(entry.table);
}

std::optional<qyvImage::LutObject> LutEntry::GetTableObject() const
{
    if (!HasTable())
        return std::nullopt;
    std::optional<qyvImage::LutObject> object = qyvImage::LutObject::Load(table);
    if (!object) {
        qCWarning(lcDocumentImages, "The look-up table \"%s\" is of a form the engine cannot read", qUtf8Printable(name));
        return std::nullopt;
    }
    object->SetMode(output ? qyvImage::LutObject::kOutputMode : qyvImage::LutObject::kInputMode);
    return object;
}

void LutEntry::GetTable(VARIANT* lut) const
{
    // VariantClear looks at the old type, so the caller must hand in an initialised VARIANT, as
    // ApplyTo does with VariantInit.
    VariantClear(lut);
    if (const std::optional<qyvImage::LutObject> object = GetTableObject())
        object->GetTable(lut);
}

HRESULT LutEntry::ApplyTo(qyvImage::IImage* image) const
{
    if (!image || !HasTable())
        return S_OK;
    ComPtr<qyvImage::ILookupTable> lut;
    if (FAILED(image->QueryInterface(qyvImage::IID_ILookupTable, reinterpret_cast<void**>(lut.ReleaseAndGetAddressOf()))))
        return S_OK;
    VARIANT curves;
    VariantInit(&curves);
    GetTable(&curves);
    // VT_EMPTY means that no table could be made from the bytes, which counts as nothing to apply.
    const HRESULT hr = curves.vt == VT_EMPTY ? S_OK : lut->ApplyLut(curves);
    VariantClear(&curves);
    return hr;
}
