#pragma once

#include "oleauto/variant.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <optional>

namespace qyvImage {

// The class of the engine's look-up-table objects.
constexpr CLSID CLSID_LutObject = {0x12B65E10, 0x171C, 0x11D3, {0xBD, 0x0F, 0x00, 0x80, 0xC8, 0xE4, 0xAF, 0xC3}};

// The engine's look-up-table object: four tone curves of 256 levels each (0 the common curve,
// then red, green and blue) and the mode it was set to, 1 for input work (import) and 2 for
// output work (export, bitmap printing). The curves are the same in both modes; the mode is
// what the owner asked for and is not stored.
class LutObject {
public:
    using Curve = std::array<std::uint8_t, 256>;
    using Curves = std::array<Curve, 4>;

    static constexpr std::int32_t kInputMode = 1;
    static constexpr std::int32_t kOutputMode = 2;

    // Identity curves in input mode.
    LutObject();
    explicit LutObject(const Curves& curves);

    const Curves& GetCurves() const { return m_curves; }
    std::int32_t GetMode() const { return m_mode; }
    // Only the two modes exist; false, and the mode unchanged, for any other value.
    bool SetMode(std::int32_t mode);

    // The table VARIANT that ILookupTable::ApplyLut takes: VT_ARRAY | VT_UI1 of 256 × 4.
    void GetTable(VARIANT* table) const;

    // The stored object: the class id in memory order, then the four curves.
    QByteArray Save() const;
    // The object stored in bytes; none when they hold another class or another length.
    static std::optional<LutObject> Load(const QByteArray& bytes);

private:
    Curves m_curves;
    std::int32_t m_mode = kInputMode;
};

// Four curves of 256 bytes (each curve's bytes together) as a look-up table VARIANT: cleared
// first, left empty when the array cannot be addressed; std::bad_alloc when it cannot be made.
void MakeLutTable(const std::uint8_t* curves, VARIANT* table);

} // namespace qyvImage
