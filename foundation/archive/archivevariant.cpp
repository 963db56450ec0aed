#include "foundation/archive/archive.h"

#include "foundation/archive/archivebytesleft_p.h"

#include "oleauto/variant.h"

#include <limits>
#include <memory>
#include <new>
#include <vector>

// The VARIANT and SAFEARRAY parts of the record encoding.

namespace {

struct ArrayDestroyer {
    void operator()(SAFEARRAY* array) const { SafeArrayDestroy(array); }
};
using OwnedArray = std::unique_ptr<SAFEARRAY, ArrayDestroyer>;

void Check(HRESULT hr, int line)
{
    if (FAILED(hr))
        throw Archive::Exception(hr, __FILE__, line);
}

// Keeps an array's data in place while its rows are read or written.
class ArrayLock {
public:
    explicit ArrayLock(SAFEARRAY* array)
        : m_array(array)
    {
        Check(SafeArrayLock(m_array), __LINE__);
    }
    ArrayLock(const ArrayLock&) = delete;
    ArrayLock& operator=(const ArrayLock&) = delete;
    ~ArrayLock() { SafeArrayUnlock(m_array); }

private:
    SAFEARRAY* m_array;
};

// The element types whose values are stored: plain numbers of fixed size.
bool CarriesElementData(VARTYPE type)
{
    switch (type) {
    case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_CY: case VT_DATE:
    case VT_ERROR: case VT_BOOL: case VT_I1: case VT_UI1: case VT_UI2: case VT_UI4:
        return true;
    default:
        return false;
    }
}

// Calls visit(row, bytes) for every row of dimension 1, the other dimensions counted with
// dimension 2 varying fastest.
template <typename Visit>
void ForEachRow(SAFEARRAY* array, const std::vector<SAFEARRAYBOUND>& bounds, Visit visit)
{
    for (const SAFEARRAYBOUND& bound : bounds) {
        if (bound.cElements == 0)
            return;
    }
    const std::uint64_t rowBytes = std::uint64_t{bounds[0].cElements} * SafeArrayGetElemsize(array);
    if (rowBytes > std::numeric_limits<std::uint32_t>::max())
        throw std::bad_alloc();
    std::vector<std::int32_t> index(bounds.size());
    for (std::size_t d = 0; d < bounds.size(); ++d)
        index[d] = bounds[d].lLbound;
    for (;;) {
        void* row = nullptr;
        Check(SafeArrayPtrOfIndex(array, index.data(), &row), __LINE__);
        visit(row, static_cast<std::uint32_t>(rowBytes));
        std::size_t d = 1;
        for (; d < bounds.size(); ++d) {
            const std::int64_t last = std::int64_t{bounds[d].lLbound} + bounds[d].cElements - 1;
            if (index[d] < last) {
                ++index[d];
                break;
            }
            index[d] = bounds[d].lLbound;
        }
        if (d == bounds.size())
            return;
    }
}

// Whether elements of the type, in arrays of these bounds, take more than limit bytes; the
// product is cut off as soon as it passes the limit, so that no count overflows it.
bool ElementsExceed(VARTYPE type, const std::vector<SAFEARRAYBOUND>& bounds, std::uint64_t limit)
{
    for (const SAFEARRAYBOUND& bound : bounds) {
        if (bound.cElements == 0)
            return false;
    }
    std::uint64_t bytes = oleauto::SizeOfType(type);
    for (const SAFEARRAYBOUND& bound : bounds) {
        bytes *= bound.cElements;
        if (bytes > limit)
            return true;
    }
    return bytes > limit;
}

std::vector<SAFEARRAYBOUND> BoundsOf(SAFEARRAY* array)
{
    std::vector<SAFEARRAYBOUND> bounds(SafeArrayGetDim(array));
    for (std::uint32_t d = 0; d < bounds.size(); ++d) {
        std::int32_t lower = 0;
        std::int32_t upper = 0;
        Check(SafeArrayGetLBound(array, d + 1, &lower), __LINE__);
        Check(SafeArrayGetUBound(array, d + 1, &upper), __LINE__);
        bounds[d] = SAFEARRAYBOUND{static_cast<std::uint32_t>(std::int64_t{upper} - lower + 1), lower};
    }
    return bounds;
}

} // namespace

void Archive::WriteVariant(const VARIANT& value)
{
    Write16(value.vt);
    if (value.vt & VT_ARRAY) {
        // A missing reference is a missing array, which WriteSafeArray reports.
        WriteSafeArray((value.vt & VT_BYREF) ? (value.pparray ? *value.pparray : nullptr) : value.parray);
        return;
    }
    switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL:
        return;
    case VT_I2:
    case VT_BOOL:
        Write16(value.iVal);
        return;
    case VT_I4:
    case VT_ERROR:
        Write32(value.lVal);
        return;
    case VT_R4:
        Write32(value.fltVal);
        return;
    case VT_R8:
    case VT_DATE:
        Write64(value.dblVal);
        return;
    case VT_CY:
        Write32(value.cyVal.Lo());
        Write32(value.cyVal.Hi());
        return;
    case VT_BSTR: {
        const std::uint32_t length = SysStringByteLen(value.bstrVal);
        Write32(length);
        if (length != 0)
            Write(value.bstrVal, length);
        return;
    }
    case VT_UI1:
        Write8(value.bVal);
        return;
    default:
        throw BadSchema(__FILE__, __LINE__);
    }
}

void Archive::ReadVariant(VARIANT& value)
{
    if (value.vt != VT_EMPTY)
        Check(VariantClear(&value), __LINE__);
    VariantInit(&value);

    // The value is read into a scratch VARIANT and handed over whole, so that a failure
    // half-way never leaves the target holding a type without its value.
    VARIANT read;
    VariantInit(&read);
    const VARTYPE tag = ReadWord();
    if (tag & VT_ARRAY) {
        SAFEARRAY* array = ReadSafeArray();
        VARTYPE elementType = VT_EMPTY;
        SafeArrayGetVartype(array, &elementType);
        read.parray = array;
        read.vt = static_cast<VARTYPE>(VT_ARRAY | elementType);
        value = read;
        return;
    }
    switch (tag) {
    case VT_EMPTY:
    case VT_NULL:
        break;
    case VT_I2:
    case VT_BOOL:
        Read16(read.iVal);
        break;
    case VT_I4:
    case VT_ERROR:
        Read32(read.lVal);
        break;
    case VT_R4:
        Read32(read.fltVal);
        break;
    case VT_R8:
    case VT_DATE:
        Read64(read.dblVal);
        break;
    case VT_CY: {
        std::uint32_t low = 0;
        std::int32_t high = 0;
        Read32(low);
        Read32(high);
        read.cyVal = CY::FromHalves(low, high);
        break;
    }
    case VT_BSTR: {
        std::uint32_t length = 0;
        Read32(length);
        read.bstrVal = nullptr;
        if (length != 0) {
            QByteArray bytes;
            ReadByteRun(bytes, length);
            read.bstrVal = SysAllocStringByteLen(bytes.constData(), length);
            if (!read.bstrVal)
                throw std::bad_alloc();
        }
        break;
    }
    case VT_UI1:
        Read8(read.bVal);
        break;
    default:
        throw BadSchema(__FILE__, __LINE__);
    }
    read.vt = tag;
    value = read;
}

SAFEARRAY* Archive::ReadSafeArray()
{
    const VARTYPE elementType = ReadWord();
    std::uint32_t dimensions = 0;
    Read32(dimensions);
    // One bound at a time: a damaged count runs into the end of the data before it has
    // claimed memory for bounds that are not there.
    std::vector<SAFEARRAYBOUND> bounds;
    for (std::uint32_t d = 0; d < dimensions; ++d) {
        SAFEARRAYBOUND bound{};
        Read32(bound.lLbound);
        Read32(bound.cElements);
        bounds.push_back(bound);
    }
    // Elements the stream cannot hold are damage, found before the array claims their memory.
    if (CarriesElementData(elementType) && ElementsExceed(elementType, bounds, archivedetail::BytesLeft(*this)))
        throw EndOfFile(__FILE__, __LINE__);
    OwnedArray array(SafeArrayCreate(elementType, dimensions, bounds.data()));
    // No array of that type or shape can be made: no writer stored one.
    if (!array)
        throw Exception("Bad record", __FILE__, __LINE__);
    {
        ArrayLock lock(array.get());
        if (CarriesElementData(elementType))
            ForEachRow(array.get(), bounds, [this](void* row, std::uint32_t bytes) { ReadExact(row, bytes); });
    }
    return array.release();
}

void Archive::WriteSafeArray(SAFEARRAY* array)
{
    VARTYPE elementType = VT_EMPTY;
    Check(SafeArrayGetVartype(array, &elementType), __LINE__);
    const std::vector<SAFEARRAYBOUND> bounds = BoundsOf(array);
    Write16(elementType);
    Write32(static_cast<std::uint32_t>(bounds.size()));
    for (const SAFEARRAYBOUND& bound : bounds) {
        Write32(bound.lLbound);
        Write32(bound.cElements);
    }
    ArrayLock lock(array);
    if (CarriesElementData(elementType))
        ForEachRow(array, bounds, [this](void* row, std::uint32_t bytes) { Write(row, bytes); });
}
