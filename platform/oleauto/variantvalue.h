#pragma once

#include "oleauto/variant.h"

#include <QString>

#include <cstdint>
#include <stdexcept>

namespace oleauto {

// A failed VARIANT operation inside Variant (out of memory is std::bad_alloc instead).
class VariantError : public std::runtime_error {
public:
    explicit VariantError(HRESULT code);
    HRESULT code() const { return m_code; }

private:
    HRESULT m_code;
};

// A VARIANT that frees what it holds when it goes, for C++ code that keeps values around.
// Copies are deep (VariantCopy); moves hand the value over and leave VT_EMPTY behind. The
// constructors from values are explicit so that a pointer never becomes a VT_BOOL.
class Variant {
public:
    Variant() noexcept;
    explicit Variant(const VARIANT& value);
    explicit Variant(bool value);
    explicit Variant(std::int16_t value);
    explicit Variant(std::int32_t value);
    explicit Variant(std::int64_t value);
    explicit Variant(std::uint8_t value);
    explicit Variant(std::uint32_t value);
    explicit Variant(float value);
    explicit Variant(double value);
    explicit Variant(const QString& value);
    explicit Variant(CY value);
    explicit Variant(const DECIMAL& value);
    Variant(const Variant& other);
    Variant(Variant&& other) noexcept;
    ~Variant();

    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept;

    static Variant FromDate(DATE value);
    static Variant FromError(SCODE value);
    // VT_UNKNOWN holding object with a reference of its own (null stays null).
    static Variant FromUnknown(IUnknown* object);
    static Variant Null();
    // Takes over what value holds and leaves it VT_EMPTY.
    static Variant Attach(VARIANT& value) noexcept;

    VARTYPE vt() const { return m_value.vt; }
    const VARIANT& get() const { return m_value; }
    const VARIANT* ptr() const { return &m_value; }
    // For calls that read and write the value in place; they must leave a valid VARIANT.
    VARIANT* ptr() { return &m_value; }
    // Clears the value and hands out the VARIANT for a call that fills it.
    VARIANT* Receive();
    // Hands the value over to the caller, who then owns it; leaves VT_EMPTY.
    VARIANT Detach() noexcept;
    void Clear();
    // Converts in place (VariantChangeType); the value is unchanged on failure.
    HRESULT ChangeType(VARTYPE vt, std::uint16_t flags = 0);

private:
    VARIANT m_value;
};

} // namespace oleauto
