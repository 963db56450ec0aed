/*
 * Carries a frame through a VARIANT as a byte array. Writing fills a new array with the bytes of
 * WriteFrame; reading finds the array behind its references, checks its byte count and passes the
 * data to ReadFrame. ArrayData holds the array locked while either direction touches it.
 */
#include "imaging/framevariant.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace qyvImage {

namespace {

// The array a value holds, following references; null when the array itself is null.
SAFEARRAY* HeldArray(const VARIANT& value)
{
    const VARIANT* held = &value;
    if (held->vt == (VT_BYREF | VT_VARIANT) && held->pvarVal)
        held = held->pvarVal;
    if (!(held->vt & VT_ARRAY))
        throw std::invalid_argument("Invalid argument");
    // Here the value holds the address of an array pointer, and either of the two may be null.
    if (held->vt & VT_BYREF)
        return held->pparray ? *held->pparray : nullptr;
    return held->parray;
}

// Keeps the data of an array in place while it is read.
class ArrayData {
public:
    explicit ArrayData(SAFEARRAY* array)
        : m_array(array)
    {
        const HRESULT hr = SafeArrayAccessData(m_array, &m_data);
        // A constructor that throws gets no destructor call, so a failed lock is not unlocked.
        if (FAILED(hr))
            throw oleauto::VariantError(hr);
    }
    ~ArrayData() { SafeArrayUnaccessData(m_array); }
    ArrayData(const ArrayData&) = delete;
    ArrayData& operator=(const ArrayData&) = delete;

    std::uint8_t* bytes() const { return static_cast<std::uint8_t*>(m_data); }

private:
    SAFEARRAY* m_array;
    void* m_data = nullptr;
};

} // namespace

oleauto::Variant FrameToVariant(const TQyvFrame& frame)
{
    SAFEARRAY* array = SafeArrayCreateVector(VT_I1, 0, kFrameSize);
    if (!array)
        throw std::bad_alloc();
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_ARRAY | VT_I1;
    value.parray = array;
    oleauto::Variant result = oleauto::Variant::Attach(value);
    const FrameBytes bytes = WriteFrame(frame);
    const ArrayData data(array);
    std::copy(bytes.begin(), bytes.end(), data.bytes());
    return result;
}

TQyvFrame FrameFromVariant(const VARIANT& value)
{
    SAFEARRAY* array = HeldArray(value);
    // Total bytes count, not the element type: 48 elements of one byte and 6 of eight both pass.
    if (!array || oleauto::ElementCount(*array) * SafeArrayGetElemsize(array) != kFrameSize)
        return TQyvFrame();
    const ArrayData data(array);
    return ReadFrame(data.bytes());
}

} // namespace qyvImage
