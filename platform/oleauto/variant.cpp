/*
 * Validates, clears and copies tagged values, with ownership decided by the type tag: strings,
 * arrays and interface references held by value are given back or duplicated, while by-reference
 * values are only pointed at. Clearing and copying check the tag before they touch the union. The
 * plain copy clears the destination first, whereas the indirect copy of a reference builds a
 * by-value temporary and then stores it. Arrays of VARIANTs come back here for their elements
 * through the SafeArray functions.
 */
#include "oleauto/variant.h"

#include <cstring>

namespace oleauto {

namespace {

// The argument is compared whole, so a tag with VT_ARRAY or VT_BYREF in it is refused;
// IsValidArrayElementType relies on that.
bool IsScalarType(VARTYPE base)
{
    switch (base) {
    case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_CY: case VT_DATE: case VT_BSTR:
    case VT_DISPATCH: case VT_ERROR: case VT_BOOL: case VT_UNKNOWN: case VT_DECIMAL:
    case VT_I1: case VT_UI1: case VT_UI2: case VT_UI4: case VT_I8: case VT_UI8: case VT_INT:
    case VT_UINT:
        return true;
    default:
        return false;
    }
}

} // namespace

bool IsValidVariantType(VARTYPE vt)
{
    const VARTYPE base = vt & VT_TYPEMASK;
    const VARTYPE modifiers = vt & ~VT_TYPEMASK;
    // VT_ARRAY | VT_BYREF | VT_I4 is 0x6003: base 3, modifiers 0x6000, valid. 0x1003 has the
    // VT_VECTOR bit left over and fails here.
    if (modifiers & ~(VT_ARRAY | VT_BYREF))
        return false;
    if (modifiers == 0)
        return base == VT_EMPTY || base == VT_NULL || IsScalarType(base);
    // A VARIANT can point at or hold an array of VARIANTs, never hold one by value.
    return IsScalarType(base) || base == VT_VARIANT;
}

bool IsValidArrayElementType(VARTYPE vt) { return IsScalarType(vt) || vt == VT_VARIANT; }

// Must give a nonzero size for each type IsScalarType accepts and for VT_VARIANT: SafeArrayCreate
// uses it as the element stride and CopyReferencedValue as the byte count.
std::uint32_t SizeOfType(VARTYPE vt)
{
    switch (vt) {
    case VT_I1: case VT_UI1:
        return 1;
    case VT_I2: case VT_UI2: case VT_BOOL:
        return 2;
    case VT_I4: case VT_UI4: case VT_R4: case VT_ERROR: case VT_INT: case VT_UINT:
        return 4;
    case VT_R8: case VT_CY: case VT_DATE: case VT_I8: case VT_UI8:
        return 8;
    case VT_BSTR:
        return sizeof(BSTR);
    case VT_DISPATCH: case VT_UNKNOWN:
        return sizeof(IUnknown*);
    case VT_DECIMAL:
        return sizeof(DECIMAL);
    case VT_VARIANT:
        return sizeof(VARIANT);
    default:
        return 0;
    }
}

} // namespace oleauto

namespace {

// Makes dest (holding nothing) a copy of the value src refers to, as a by-value VARIANT.
HRESULT CopyReferencedValue(VARIANT* dest, const VARIANT& src)
{
    const VARTYPE type = src.vt & ~VT_BYREF;
    if (!src.byref)
        return E_INVALIDARG;
    if (type & VT_ARRAY) {
        SAFEARRAY* copy = nullptr;
        const HRESULT hr = SafeArrayCopy(*src.pparray, &copy);
        if (FAILED(hr))
            return hr;
        dest->parray = copy;
        dest->vt = type;
        return S_OK;
    }
    switch (type) {
    case VT_VARIANT: {
        const VARIANT& inner = *src.pvarVal;
        if (inner.vt == (VT_BYREF | VT_VARIANT))
            return E_INVALIDARG;
        // inner is not itself VT_BYREF | VT_VARIANT, so the recursion ends after one more level: a
        // reference to a VARIANT that refers to a VT_I4 of 7 yields a plain VT_I4 of 7.
        return VariantCopyInd(dest, &inner);
    }
    case VT_BSTR:
        if (*src.pbstrVal) {
            dest->bstrVal = oleauto::CopyBstr(*src.pbstrVal);
            if (!dest->bstrVal)
                return E_OUTOFMEMORY;
        } else {
            dest->bstrVal = nullptr;
        }
        break;
    case VT_UNKNOWN: case VT_DISPATCH:
        dest->punkVal = *src.ppunkVal;
        if (dest->punkVal)
            dest->punkVal->AddRef();
        break;
    case VT_DECIMAL:
        dest->decVal = *src.pdecVal;
        break;
    default:
        // The union members share one address, so copying the type's size in bytes to llVal sets
        // the matching member.
        std::memcpy(&dest->llVal, src.byref, oleauto::SizeOfType(type));
        break;
    }
    // Set last: on the failing paths above dest stays VT_EMPTY, so the caller can drop it without
    // clearing.
    dest->vt = type;
    return S_OK;
}

} // namespace

void VariantInit(VARIANT* v)
{
    if (v)
        std::memset(static_cast<void*>(v), 0, sizeof *v);
}

HRESULT VariantClear(VARIANT* v)
{
    if (!v)
        return E_INVALIDARG;
    if (!oleauto::IsValidVariantType(v->vt))
        return DISP_E_BADVARTYPE;
    if (!(v->vt & VT_BYREF)) {
        if (v->vt & VT_ARRAY) {
            const HRESULT hr = SafeArrayDestroy(v->parray);
            if (FAILED(hr))
                return hr;
        } else if (v->vt == VT_BSTR) {
            SysFreeString(v->bstrVal);
        } else if (v->vt == VT_UNKNOWN || v->vt == VT_DISPATCH) {
            if (v->punkVal)
                v->punkVal->Release();
        }
    }
    VariantInit(v);
    return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* src)
{
    if (!dest || !src)
        return E_INVALIDARG;
    if (dest == src)
        return S_OK;
    if (!oleauto::IsValidVariantType(src->vt))
        return DISP_E_BADVARTYPE;
    HRESULT hr = VariantClear(dest);
    if (FAILED(hr))
        return hr;

    if (!(src->vt & VT_BYREF)) {
        if (src->vt & VT_ARRAY) {
            SAFEARRAY* copy = nullptr;
            hr = SafeArrayCopy(src->parray, &copy);
            if (FAILED(hr))
                return hr;
            *dest = *src;
            dest->parray = copy;
            return S_OK;
        }
        if (src->vt == VT_BSTR && src->bstrVal) {
            // The duplicate is made before dest is overwritten, so a failed allocation leaves dest
            // VT_EMPTY and not with a pointer that src owns.
            BSTR copy = oleauto::CopyBstr(src->bstrVal);
            if (!copy)
                return E_OUTOFMEMORY;
            *dest = *src;
            dest->bstrVal = copy;
            return S_OK;
        }
        if ((src->vt == VT_UNKNOWN || src->vt == VT_DISPATCH) && src->punkVal)
            src->punkVal->AddRef();
    }
    *dest = *src;
    return S_OK;
}

HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* src)
{
    if (!dest || !src)
        return E_INVALIDARG;
    if (!oleauto::IsValidVariantType(src->vt))
        return DISP_E_BADVARTYPE;
    if (!(src->vt & VT_BYREF))
        return VariantCopy(dest, src);

    // Copy into a temporary first: dest may be src, or the value src refers to.
    VARIANT copy;
    VariantInit(&copy);
    HRESULT hr = CopyReferencedValue(&copy, *src);
    if (FAILED(hr))
        return hr;
    hr = VariantClear(dest);
    if (FAILED(hr)) {
        VariantClear(&copy);
        return hr;
    }
    *dest = copy;
    // Ownership moved with the bitwise assignment, so copy must not be cleared as well.
    return S_OK;
}
