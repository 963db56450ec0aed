#include "document/images/lutentry.h"

#include "document/images/documentimageslog.h"
#include "foundation/archive/archive.h"
#include "foundation/graphics/colorcorrection.h"
#include "oleauto/variant.h"
#include "storage/comptr.h"

#include <cstring>

namespace {

constexpr std::uint8_t kMarker = '*';
constexpr std::uint32_t kLevels = 256;
constexpr std::uint32_t kCurves = 4;
constexpr int kClassBytes = int(sizeof(CLSID));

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

void LutEntry::GetTable(VARIANT* lut) const
{
    VariantClear(lut);
    if (!HasTable())
        return;
    if (table.size() != kClassBytes + int(kLevels * kCurves) || std::memcmp(table.constData(), &CLSID_LutObject, kClassBytes) != 0) {
        qCWarning(lcDocumentImages, "The look-up table \"%s\" is of a form the engine cannot read", qUtf8Printable(name));
        return;
    }
    MakeLutTable(reinterpret_cast<const std::uint8_t*>(table.constData()) + kClassBytes, lut);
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
    const HRESULT hr = curves.vt == VT_EMPTY ? S_OK : lut->ApplyLut(curves);
    VariantClear(&curves);
    return hr;
}
