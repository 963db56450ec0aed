#pragma once

#include "designengine/designelement.h"
#include "designengine/effects_p.h"
#include "designengine/recordbytes_p.h"
#include "oleauto/variantvalue.h"

#include <QString>

#include <map>

namespace designEngine {

// What every element holds whatever its kind, and its part of the element's stored data:
//   PageExtent   int32 unit, double width, double height, double extra
//   int32        fit mode
//   16 bytes     identity
//   u32          property count, then per property: text name, u16 type (VT_EMPTY, VT_I2,
//                VT_BSTR), and the value (nothing, int16, text)
//   u32          effect count, then per effect: 16-byte class id, u32 byte count and the
//                effect's own data
// Texts are a u32 count of UTF-16 units and the units.
struct ElementState {
    // A new element fills the whole of whatever it is placed in.
    PageExtent extent{qyvImage::kUnitRelative, 1.0, 1.0, 0.0};
    std::int32_t fitMode = kFitStretch;
    ElementIdentity identity{};
    std::map<QString, oleauto::Variant> properties;
    EffectList effects;

    HRESULT Write(RecordWriter& writer) const;
    // False, the state then partly read, when the bytes do not hold a valid state.
    bool Read(RecordReader& reader);
};

// Property names and values the elements accept (see IDesignElement::SetProperty).
bool IsPropertyName(const char16_t* name);
bool IsPropertyValue(const VARIANT& value);

} // namespace designEngine
