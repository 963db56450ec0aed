/*
 * Creates, copies, indexes and frees multi-dimensional arrays whose elements sit in one
 * zero-filled block. The element type given at creation is turned into feature flags, and those
 * flags decide how an element is copied or released. Element reads and writes map an index tuple
 * to a cell, then hold a lock while they touch it. A zeroed element counts as holding nothing,
 * which lets a half-filled copy be destroyed like a full one. Destruction is refused until the
 * lock count is back at zero.
 */
#include "oleauto/safearray.h"

#include "oleauto/bstr.h"
#include "oleauto/variant.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr std::uint32_t kMaxLocks = 0xFFFF;

// The ownership flag set here steers CopyElement, ReleaseElement and SafeArrayPutElement; a type
// that falls to the default is copied as plain bytes and has nothing to release.
std::uint16_t FeaturesFor(VARTYPE vt)
{
    switch (vt) {
    case VT_BSTR: return FADF_HAVEVARTYPE | FADF_BSTR;
    case VT_UNKNOWN: return FADF_HAVEVARTYPE | FADF_UNKNOWN;
    case VT_DISPATCH: return FADF_HAVEVARTYPE | FADF_DISPATCH;
    case VT_VARIANT: return FADF_HAVEVARTYPE | FADF_VARIANT;
    default: return FADF_HAVEVARTYPE;
    }
}

// Number of elements, or nothing when it cannot be addressed in memory.
bool CountElements(const SAFEARRAY& array, std::uint64_t* count)
{
    std::uint64_t total = 1;
    for (const SAFEARRAYBOUND& bound : array.bounds) {
        // Dividing the limit instead of multiplying first keeps the test itself from overflowing:
        // with total 65536 and cElements 65536, 4294967295 / 65536 is 65535, so the array is
        // refused. The zero test avoids a division by zero; an empty dimension makes the total 0.
        if (bound.cElements != 0 && total > std::numeric_limits<std::uint32_t>::max() / bound.cElements)
            return false;
        total *= bound.cElements;
    }
    *count = total;
    return true;
}

void* ElementAt(const SAFEARRAY& array, std::uint64_t cell)
{
    return static_cast<char*>(array.pvData) + cell * array.cbElements;
}

// Gives back what one element owns and leaves it zeroed (VT_EMPTY, null pointer).
void ReleaseElement(const SAFEARRAY& array, void* element)
{
    if (array.fFeatures & FADF_BSTR) {
        SysFreeString(*static_cast<BSTR*>(element));
    } else if (array.fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
        if (IUnknown* unknown = *static_cast<IUnknown**>(element))
            unknown->Release();
    } else if (array.fFeatures & FADF_VARIANT) {
        VariantClear(static_cast<VARIANT*>(element));
    }
    // Zeroing keeps a second release of the same element harmless and is the state CopyElement
    // expects of its destination.
    std::memset(element, 0, array.cbElements);
}

void ReleaseElements(const SAFEARRAY& array)
{
    if (!array.pvData || !(array.fFeatures & (FADF_BSTR | FADF_UNKNOWN | FADF_DISPATCH | FADF_VARIANT)))
        return;
    const std::uint64_t count = oleauto::ElementCount(array);
    for (std::uint64_t cell = 0; cell < count; ++cell)
        ReleaseElement(array, ElementAt(array, cell));
}

void FreeArray(SAFEARRAY* array)
{
    std::free(array->pvData);
    delete array;
}

// The cell of an index tuple: dimension 1 varies fastest, so its index is the low digit.
HRESULT CellOf(const SAFEARRAY& array, const std::int32_t* indices, std::uint64_t* cell)
{
    std::uint64_t offset = 0;
    std::uint64_t stride = 1;
    for (std::size_t d = 0; d < array.bounds.size(); ++d) {
        const SAFEARRAYBOUND& bound = array.bounds[d];
        const std::int64_t relative = std::int64_t{indices[d]} - bound.lLbound;
        // An empty dimension refuses every index, so ElementAt is not reached for an array without
        // a data block.
        if (relative < 0 || relative >= std::int64_t{bound.cElements})
            return DISP_E_BADINDEX;
        // With 3 elements from 1 in dimension 1 and 4 from 0 in dimension 2, indices (2, 3) become
        // 1 and 3, giving cell 1 + 3 × 3 = 10.
        offset += static_cast<std::uint64_t>(relative) * stride;
        stride *= bound.cElements;
    }
    *cell = offset;
    return S_OK;
}

// Copies one element value from a source element into a zeroed destination element.
HRESULT CopyElement(const SAFEARRAY& array, void* dest, const void* src)
{
    if (array.fFeatures & FADF_BSTR) {
        const BSTR text = *static_cast<const BSTR*>(src);
        BSTR copy = nullptr;
        if (text) {
            // Null was handled apart, so a null result here can only mean that the copy failed.
            copy = oleauto::CopyBstr(text);
            if (!copy)
                return E_OUTOFMEMORY;
        }
        *static_cast<BSTR*>(dest) = copy;
    } else if (array.fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
        IUnknown* unknown = *static_cast<IUnknown* const*>(src);
        if (unknown)
            unknown->AddRef();
        *static_cast<IUnknown**>(dest) = unknown;
    } else if (array.fFeatures & FADF_VARIANT) {
        auto* variant = static_cast<VARIANT*>(dest);
        // Whatever dest held is overwritten, not freed: VariantCopy clears its destination first
        // and must not act on leftover bytes there.
        VariantInit(variant);
        return VariantCopy(variant, static_cast<const VARIANT*>(src));
    } else {
        std::memcpy(dest, src, array.cbElements);
    }
    return S_OK;
}

// Creates an array of the same element type and shape, with zeroed data.
SAFEARRAY* CreateLike(const SAFEARRAY& source)
{
    return SafeArrayCreate(source.vt, source.cDims, source.bounds.data());
}

} // namespace

std::uint64_t oleauto::ElementCount(const SAFEARRAY& array)
{
    std::uint64_t total = 0;
    CountElements(array, &total);
    return total;
}

SAFEARRAY* SafeArrayCreate(VARTYPE vt, std::uint32_t cDims, const SAFEARRAYBOUND* rgsabound)
{
    if (cDims == 0 || cDims > 0xFFFF || !rgsabound || !oleauto::IsValidArrayElementType(vt))
        return nullptr;
    auto* array = new (std::nothrow) SAFEARRAY{};
    if (!array)
        return nullptr;
    array->cDims = static_cast<std::uint16_t>(cDims);
    array->fFeatures = FeaturesFor(vt);
    array->cbElements = oleauto::SizeOfType(vt);
    array->vt = vt;
    array->bounds.assign(rgsabound, rgsabound + cDims);

    std::uint64_t count = 0;
    // The count fits in 32 bits after CountElements, so the 64-bit product with the element size
    // cannot wrap before it is compared with 2147483647 bytes.
    if (!CountElements(*array, &count) || count * array->cbElements > std::numeric_limits<std::int32_t>::max()) {
        delete array;
        return nullptr;
    }
    if (count > 0) {
        // The zeros from calloc are valid empty elements: a null BSTR, a null interface pointer or
        // a VT_EMPTY VARIANT.
        array->pvData = std::calloc(static_cast<std::size_t>(count), array->cbElements);
        if (!array->pvData) {
            delete array;
            return nullptr;
        }
    }
    return array;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, std::int32_t lLbound, std::uint32_t cElements)
{
    const SAFEARRAYBOUND bound{cElements, lLbound};
    return SafeArrayCreate(vt, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* psa)
{
    // VariantClear counts on null being accepted, since a VARIANT of array type may carry a null
    // parray.
    if (!psa)
        return S_OK;
    if (psa->cLocks > 0)
        return DISP_E_ARRAYISLOCKED;
    ReleaseElements(*psa);
    FreeArray(psa);
    return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut)
{
    if (!ppsaOut)
        return E_INVALIDARG;
    *ppsaOut = nullptr;
    if (!psa)
        return S_OK;
    // The copy is built apart and handed out only when complete, so the caller sees either a whole
    // array or null.
    SAFEARRAY* copy = CreateLike(*psa);
    if (!copy)
        return E_OUTOFMEMORY;
    copy->fFeatures = psa->fFeatures;
    const std::uint64_t count = oleauto::ElementCount(*psa);
    for (std::uint64_t cell = 0; cell < count; ++cell) {
        const HRESULT hr = CopyElement(*copy, ElementAt(*copy, cell), ElementAt(*psa, cell));
        if (FAILED(hr)) {
            // Cells not yet reached are still zero, so destroying the partial copy releases just
            // what was copied.
            SafeArrayDestroy(copy);
            return hr;
        }
    }
    *ppsaOut = copy;
    return S_OK;
}

std::uint32_t SafeArrayGetDim(SAFEARRAY* psa) { return psa ? psa->cDims : 0; }

std::uint32_t SafeArrayGetElemsize(SAFEARRAY* psa) { return psa ? psa->cbElements : 0; }

HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt)
{
    if (!psa || !pvt)
        return E_INVALIDARG;
    *pvt = psa->vt;
    return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* psa, std::uint32_t nDim, std::int32_t* plLbound)
{
    if (!psa || !plLbound)
        return E_INVALIDARG;
    if (nDim < 1 || nDim > psa->cDims)
        return DISP_E_BADINDEX;
    *plLbound = psa->bounds[nDim - 1].lLbound;
    return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* psa, std::uint32_t nDim, std::int32_t* plUbound)
{
    if (!psa || !plUbound)
        return E_INVALIDARG;
    if (nDim < 1 || nDim > psa->cDims)
        return DISP_E_BADINDEX;
    const SAFEARRAYBOUND& bound = psa->bounds[nDim - 1];
    // An empty dimension has an upper bound one below its lower bound.
    *plUbound = static_cast<std::int32_t>(std::int64_t{bound.lLbound} + bound.cElements - 1);
    return S_OK;
}

HRESULT SafeArrayLock(SAFEARRAY* psa)
{
    if (!psa)
        return E_INVALIDARG;
    if (psa->cLocks >= kMaxLocks)
        return E_UNEXPECTED;
    ++psa->cLocks;
    return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* psa)
{
    if (!psa)
        return E_INVALIDARG;
    if (psa->cLocks == 0)
        return E_UNEXPECTED;
    --psa->cLocks;
    return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData)
{
    if (!psa || !ppvData)
        return E_INVALIDARG;
    // On failure *ppvData is null and no lock is held, so SafeArrayUnaccessData belongs only after
    // a successful call. An empty array succeeds with a null block.
    const HRESULT hr = SafeArrayLock(psa);
    *ppvData = SUCCEEDED(hr) ? psa->pvData : nullptr;
    return hr;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* psa) { return SafeArrayUnlock(psa); }

HRESULT SafeArrayPtrOfIndex(SAFEARRAY* psa, const std::int32_t* rgIndices, void** ppvData)
{
    if (!psa || !rgIndices || !ppvData)
        return E_INVALIDARG;
    std::uint64_t cell = 0;
    // No lock is taken here, so the pointer stays good only while the caller keeps the array from
    // being destroyed.
    const HRESULT hr = CellOf(*psa, rgIndices, &cell);
    if (FAILED(hr))
        return hr;
    *ppvData = ElementAt(*psa, cell);
    return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY* psa, const std::int32_t* rgIndices, void* pv)
{
    if (!psa || !rgIndices || !pv)
        return E_INVALIDARG;
    std::uint64_t cell = 0;
    HRESULT hr = CellOf(*psa, rgIndices, &cell);
    if (FAILED(hr))
        return hr;
    hr = SafeArrayLock(psa);
    if (FAILED(hr))
        return hr;
    hr = CopyElement(*psa, pv, ElementAt(*psa, cell));
    SafeArrayUnlock(psa);
    return hr;
}

HRESULT SafeArrayPutElement(SAFEARRAY* psa, const std::int32_t* rgIndices, void* pv)
{
    if (!psa || !rgIndices)
        return E_INVALIDARG;
    // Interface and string elements are passed as the pointer itself, which may be null.
    const bool byPointer = psa->fFeatures & (FADF_BSTR | FADF_UNKNOWN | FADF_DISPATCH);
    if (!pv && !byPointer)
        return E_INVALIDARG;
    std::uint64_t cell = 0;
    HRESULT hr = CellOf(*psa, rgIndices, &cell);
    if (FAILED(hr))
        return hr;
    // Releasing the old value can run an object's own code; with the lock held, SafeArrayDestroy
    // refuses and the element's memory stays in place.
    hr = SafeArrayLock(psa);
    if (FAILED(hr))
        return hr;
    void* element = ElementAt(*psa, cell);
    if (byPointer) {
        // Copy first, so that storing an element's own value again stays valid.
        void* fresh = nullptr;
        // &pv acts as the source element: for these types an element is one pointer wide, and pv
        // is that pointer. If the copy fails, the old value stays stored.
        hr = CopyElement(*psa, &fresh, &pv);
        if (SUCCEEDED(hr)) {
            ReleaseElement(*psa, element);
            std::memcpy(element, &fresh, sizeof fresh);
        }
    } else if (psa->fFeatures & FADF_VARIANT) {
        hr = VariantCopy(static_cast<VARIANT*>(element), static_cast<const VARIANT*>(pv));
    } else {
        // memmove, since pv may point into this array's own block, even at the same cell.
        std::memmove(element, pv, psa->cbElements);
    }
    SafeArrayUnlock(psa);
    return hr;
}
