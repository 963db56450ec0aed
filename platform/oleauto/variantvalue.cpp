/*
 * Wraps a VARIANT in a C++ value type that clears it on destruction and turns failed copies and
 * explicit clears into exceptions. Constructors start from VT_EMPTY before they take on a value,
 * copies go through VariantCopy, and moves exchange the raw contents. Attach, Detach and Receive
 * pass ownership to and from code that uses bare VARIANTs.
 */
#include "oleauto/variantvalue.h"

#include "oleauto/changetype.h"
#include "win/systemmessage.h"

#include <new>
#include <utility>

namespace oleauto {

namespace {

void Check(HRESULT hr)
{
    // Tested first because E_OUTOFMEMORY is a failure code too and would otherwise become a
    // VariantError.
    if (hr == E_OUTOFMEMORY)
        throw std::bad_alloc();
    if (FAILED(hr))
        throw VariantError(hr);
}

} // namespace

VariantError::VariantError(HRESULT code)
    : std::runtime_error(win::SystemMessageTextOrUnknown(code).toStdString())
    , m_code(code)
{
}

Variant::Variant() noexcept { VariantInit(&m_value); }

Variant::Variant(const VARIANT& value)
{
    // VariantCopy clears its destination, so m_value has to be valid first. If Check throws, the
    // destructor does not run, but the failed copy has left m_value VT_EMPTY with nothing to free.
    VariantInit(&m_value);
    Check(VariantCopy(&m_value, &value));
}

Variant::Variant(bool value) : Variant()
{
    m_value.vt = VT_BOOL;
    m_value.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

Variant::Variant(std::int16_t value) : Variant()
{
    m_value.vt = VT_I2;
    m_value.iVal = value;
}

Variant::Variant(std::int32_t value) : Variant()
{
    m_value.vt = VT_I4;
    m_value.lVal = value;
}

Variant::Variant(std::int64_t value) : Variant()
{
    m_value.vt = VT_I8;
    m_value.llVal = value;
}

Variant::Variant(std::uint8_t value) : Variant()
{
    m_value.vt = VT_UI1;
    m_value.bVal = value;
}

Variant::Variant(std::uint32_t value) : Variant()
{
    m_value.vt = VT_UI4;
    m_value.ulVal = value;
}

Variant::Variant(float value) : Variant()
{
    m_value.vt = VT_R4;
    m_value.fltVal = value;
}

Variant::Variant(double value) : Variant()
{
    m_value.vt = VT_R8;
    m_value.dblVal = value;
}

Variant::Variant(const QString& value) : Variant()
{
    BSTR text = AllocBstr(value);
    if (!text)
        throw std::bad_alloc();
    m_value.vt = VT_BSTR;
    m_value.bstrVal = text;
}

Variant::Variant(CY value) : Variant()
{
    m_value.vt = VT_CY;
    m_value.cyVal = value;
}

Variant::Variant(const DECIMAL& value) : Variant()
{
    m_value.vt = VT_DECIMAL;
    m_value.decVal = value;
}

Variant::Variant(const Variant& other) : Variant(other.m_value) {}

Variant::Variant(Variant&& other) noexcept : Variant() { std::swap(m_value, other.m_value); }

Variant::~Variant()
{
    // Fails only for an array that is still locked, which its locker must unlock first.
    VariantClear(&m_value);
}

Variant& Variant::operator=(const Variant& other)
{
    if (this != &other) {
        // The copy is made first, so if it throws, this value is unchanged; the old contents go
        // with copy at the end of the block.
        Variant copy(other);
        std::swap(m_value, copy.m_value);
    }
    return *this;
}

Variant& Variant::operator=(Variant&& other) noexcept
{
    // The old contents are not freed here: they pass to other and live until it is cleared or
    // destroyed.
    std::swap(m_value, other.m_value);
    return *this;
}

Variant Variant::FromDate(DATE value)
{
    Variant result;
    result.m_value.vt = VT_DATE;
    result.m_value.date = value;
    return result;
}

Variant Variant::FromError(SCODE value)
{
    Variant result;
    result.m_value.vt = VT_ERROR;
    result.m_value.scode = value;
    return result;
}

Variant Variant::FromUnknown(IUnknown* object)
{
    Variant result;
    result.m_value.vt = VT_UNKNOWN;
    result.m_value.punkVal = object;
    if (object)
        object->AddRef();
    return result;
}

Variant Variant::Null()
{
    Variant result;
    result.m_value.vt = VT_NULL;
    return result;
}

Variant Variant::Attach(VARIANT& value) noexcept
{
    Variant result;
    result.m_value = value;
    VariantInit(&value);
    return result;
}

VARIANT* Variant::Receive()
{
    // Anything still held would leak once the callee writes over it; this throws if a held array
    // is locked.
    Clear();
    return &m_value;
}

VARIANT Variant::Detach() noexcept
{
    VARIANT value = m_value;
    VariantInit(&m_value);
    return value;
}

void Variant::Clear() { Check(VariantClear(&m_value)); }

HRESULT Variant::ChangeType(VARTYPE vt, std::uint16_t flags)
{
    // Converts in place; failure is returned as a code, not thrown as in Clear.
    return VariantChangeType(&m_value, &m_value, flags, vt);
}

} // namespace oleauto
