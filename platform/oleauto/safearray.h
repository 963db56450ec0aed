#pragma once

#include "oleauto/varianttypes.h"

#include <cstdint>
#include <vector>

// The extent of one dimension: cElements indices starting at lLbound.
struct SAFEARRAYBOUND {
    std::uint32_t cElements;
    std::int32_t lLbound;
};

// Feature flags: what the elements are and therefore what destroying or copying the array
// must do with them.
constexpr std::uint16_t FADF_AUTO = 0x0001;
constexpr std::uint16_t FADF_STATIC = 0x0002;
constexpr std::uint16_t FADF_EMBEDDED = 0x0004;
constexpr std::uint16_t FADF_FIXEDSIZE = 0x0010;
constexpr std::uint16_t FADF_RECORD = 0x0020;
constexpr std::uint16_t FADF_HAVEIID = 0x0040;
constexpr std::uint16_t FADF_HAVEVARTYPE = 0x0080;
constexpr std::uint16_t FADF_BSTR = 0x0100;
constexpr std::uint16_t FADF_UNKNOWN = 0x0200;
constexpr std::uint16_t FADF_DISPATCH = 0x0400;
constexpr std::uint16_t FADF_VARIANT = 0x0800;

// An array of 1 to 65535 dimensions whose elements lie in one block, the first dimension
// varying fastest. Make and free it only with the SafeArray functions; read its shape
// through them too (SafeArrayGetDim, SafeArrayGetLBound, ...), since dimensions are
// numbered from 1 there. An array of BSTRs, VARIANTs or interface pointers owns its
// elements: destroying it frees them and copying it copies them.
struct SAFEARRAY {
    std::uint16_t cDims;
    std::uint16_t fFeatures;
    std::uint32_t cbElements;
    std::uint32_t cLocks;
    void* pvData;
    VARTYPE vt;
    // bounds[0] is dimension 1 (the one that varies fastest), unlike the reversed order of
    // the platform's own descriptor; that is why the member has another name.
    std::vector<SAFEARRAYBOUND> bounds;
};

// A zero-filled array of cDims dimensions (rgsabound[0] is dimension 1); null for 0
// dimensions, an element type an array cannot hold, or a size that cannot be allocated.
SAFEARRAY* SafeArrayCreate(VARTYPE vt, std::uint32_t cDims, const SAFEARRAYBOUND* rgsabound);
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, std::int32_t lLbound, std::uint32_t cElements);
// Frees the elements it owns, the data and the array; DISP_E_ARRAYISLOCKED while locked.
// A null array is S_OK.
HRESULT SafeArrayDestroy(SAFEARRAY* psa);
// A deep copy (*ppsaOut is null for a null psa); the copy is unlocked.
HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut);

std::uint32_t SafeArrayGetDim(SAFEARRAY* psa);
std::uint32_t SafeArrayGetElemsize(SAFEARRAY* psa);
HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt);
// Bounds of dimension nDim (1 = the first); DISP_E_BADINDEX outside 1..cDims.
HRESULT SafeArrayGetLBound(SAFEARRAY* psa, std::uint32_t nDim, std::int32_t* plLbound);
HRESULT SafeArrayGetUBound(SAFEARRAY* psa, std::uint32_t nDim, std::int32_t* plUbound);

// A lock keeps the data where it is and the array alive; locks nest (up to 65535).
HRESULT SafeArrayLock(SAFEARRAY* psa);
HRESULT SafeArrayUnlock(SAFEARRAY* psa);
// Lock and hand out the data block / unlock again.
HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData);
HRESULT SafeArrayUnaccessData(SAFEARRAY* psa);

// rgIndices holds one index per dimension, rgIndices[0] for dimension 1.
// DISP_E_BADINDEX when any index lies outside its dimension.
HRESULT SafeArrayPtrOfIndex(SAFEARRAY* psa, const std::int32_t* rgIndices, void** ppvData);
// Copies an element out: a BSTR element as a new BSTR, a VARIANT element with VariantCopy
// into the (empty) VARIANT at pv, an interface element AddRef'd. The caller owns the copy.
HRESULT SafeArrayGetElement(SAFEARRAY* psa, const std::int32_t* rgIndices, void* pv);
// Stores a copy of the value: pv is the BSTR itself for BSTR arrays, the interface pointer
// itself for interface arrays, and points at the value for all others. The element's old
// value is freed.
HRESULT SafeArrayPutElement(SAFEARRAY* psa, const std::int32_t* rgIndices, void* pv);

namespace oleauto {

// The number of elements over all dimensions of an array that was made.
std::uint64_t ElementCount(const SAFEARRAY& array);

} // namespace oleauto
