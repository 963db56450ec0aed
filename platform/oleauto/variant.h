#pragma once

#include "com/unknown.h"
#include "oleauto/bstr.h"
#include "oleauto/safearray.h"
#include "oleauto/varianttypes.h"

#include <cstdint>

// A tagged value: vt says which member of the union is meaningful. A VARIANT owns what it
// holds by value: its BSTR, its array (with the array's elements) and one reference on its
// interface pointer; VariantClear gives them back. With VT_BYREF it only points at a value
// that somebody else owns. The decimal is one of the union members, so vt stays readable
// while a decimal is held (the platform's own layout lets the decimal overlap vt).
struct VARIANT {
    VARTYPE vt;
    std::uint16_t wReserved1;
    std::uint16_t wReserved2;
    std::uint16_t wReserved3;
    union {
        std::int64_t llVal;
        std::int32_t lVal;
        std::uint8_t bVal;
        std::int16_t iVal;
        float fltVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        CY cyVal;
        DATE date;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        SAFEARRAY* parray;
        std::int8_t cVal;
        std::uint16_t uiVal;
        std::uint32_t ulVal;
        std::uint64_t ullVal;
        int intVal;
        unsigned int uintVal;
        DECIMAL decVal;

        std::uint8_t* pbVal;
        std::int16_t* piVal;
        std::int32_t* plVal;
        std::int64_t* pllVal;
        float* pfltVal;
        double* pdblVal;
        VARIANT_BOOL* pboolVal;
        SCODE* pscode;
        CY* pcyVal;
        DATE* pdate;
        BSTR* pbstrVal;
        IUnknown** ppunkVal;
        IDispatch** ppdispVal;
        SAFEARRAY** pparray;
        VARIANT* pvarVal;
        void* byref;
        std::int8_t* pcVal;
        std::uint16_t* puiVal;
        std::uint32_t* pulVal;
        std::uint64_t* pullVal;
        int* pintVal;
        unsigned int* puintVal;
        DECIMAL* pdecVal;
    };
};

using VARIANTARG = VARIANT;

// Makes v VT_EMPTY without looking at what it held (for memory that holds nothing yet).
void VariantInit(VARIANT* v);
// Frees what v owns and makes it VT_EMPTY. DISP_E_BADVARTYPE for a type a VARIANT cannot
// hold and DISP_E_ARRAYISLOCKED for a locked array; v is left as it was then.
HRESULT VariantClear(VARIANT* v);
// Clears dest, then makes it a copy of src: strings and arrays are duplicated, interfaces
// AddRef'd; a VT_BYREF value copies the reference only. Copying a VARIANT onto itself does
// nothing. A src of a bad type (DISP_E_BADVARTYPE) or a dest that cannot be cleared leaves
// dest unchanged; any later failure leaves it VT_EMPTY.
HRESULT VariantCopy(VARIANT* dest, const VARIANT* src);
// As VariantCopy, but a VT_BYREF source is replaced by a copy of the value it refers to
// (one VT_BYREF | VT_VARIANT level is followed; a second one is E_INVALIDARG). dest and
// src may be the same VARIANT.
HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* src);

namespace oleauto {

// Whether vt is a type a VARIANT can hold (base type, with VT_ARRAY and/or VT_BYREF).
bool IsValidVariantType(VARTYPE vt);
// Whether vt can be the element type of a SAFEARRAY.
bool IsValidArrayElementType(VARTYPE vt);
// Size in bytes of one value of a base type (0 for types that have no value).
std::uint32_t SizeOfType(VARTYPE vt);

} // namespace oleauto
