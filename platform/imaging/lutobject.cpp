/*
 * Keeps four tone curves and converts them between three forms: the object in memory, a flat byte
 * string for storage, and an OLE array for callers. Save and Load share one fixed layout, so a
 * change to either must be made in both.
 */
#include "imaging/lutobject.h"

#include "oleauto/safearray.h"

#include <cstring>
#include <new>

namespace qyvImage {
namespace {

constexpr std::uint32_t kLevels = 256;
constexpr std::uint32_t kCurves = 4;
constexpr int kClassBytes = int(sizeof(CLSID));
// 16 bytes of class id and 4 × 256 of curves make 1040.
constexpr int kStoredBytes = kClassBytes + int(kLevels * kCurves);

} // namespace

LutObject::LutObject()
{
    for (Curve& curve : m_curves) {
        for (std::uint32_t n = 0; n < kLevels; ++n)
            curve[n] = std::uint8_t(n);
    }
}

LutObject::LutObject(const Curves& curves)
    : m_curves(curves)
{
}

bool LutObject::SetMode(std::int32_t mode)
{
    if (mode != kInputMode && mode != kOutputMode)
        return false;
    m_mode = mode;
    return true;
}

void LutObject::GetTable(VARIANT* table) const
{
    // Passing the first curve's address hands over all four, since nested std::arrays lie back to
    // back.
    MakeLutTable(m_curves[0].data(), table);
}

QByteArray LutObject::Save() const
{
    QByteArray bytes(reinterpret_cast<const char*>(&CLSID_LutObject), kClassBytes);
    for (const Curve& curve : m_curves)
        bytes.append(reinterpret_cast<const char*>(curve.data()), int(curve.size()));
    return bytes;
}

std::optional<LutObject> LutObject::Load(const QByteArray& bytes)
{
    // The exact length check keeps the copies below inside bytes.
    if (bytes.size() != kStoredBytes || std::memcmp(bytes.constData(), &CLSID_LutObject, kClassBytes) != 0)
        return std::nullopt;
    Curves curves;
    for (std::uint32_t k = 0; k < kCurves; ++k)
        std::memcpy(curves[k].data(), bytes.constData() + kClassBytes + k * kLevels, kLevels);
    // The mode is not in the bytes, so a loaded object starts in input mode.
    return LutObject(curves);
}

void MakeLutTable(const std::uint8_t* curves, VARIANT* table)
{
    VariantClear(table);
    // The first dimension varies fastest in memory; putting the levels there keeps a curve's 256
    // bytes together, and one memcpy fills the array.
    const SAFEARRAYBOUND bounds[2] = {{kLevels, 0}, {kCurves, 0}};
    SAFEARRAY* array = SafeArrayCreate(VT_UI1, 2, bounds);
    if (!array)
        throw std::bad_alloc();
    void* data = nullptr;
    if (FAILED(SafeArrayAccessData(array, &data)) || !data) {
        // The table does not own the array yet, so it has to be destroyed here.
        SafeArrayDestroy(array);
        return;
    }
    std::memcpy(data, curves, kLevels * kCurves);
    SafeArrayUnaccessData(array);
    table->vt = VT_ARRAY | VT_UI1;
    table->parray = array;
}

} // namespace qyvImage
