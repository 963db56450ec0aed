#pragma once

#include "oleauto/variant.h"

#include <QString>

#include <cstdint>
#include <string>

namespace oleautotest {

// An object whose references the tests count; it lives on the stack, so Release never
// deletes it. It answers IDispatch only when asked to.
class CountedObject : public IDispatch {
public:
    explicit CountedObject(bool answersDispatch = true) : m_answersDispatch(answersDispatch) {}
    ~CountedObject() override = default;

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    std::uint32_t AddRef() override { return ++m_count; }
    std::uint32_t Release() override { return --m_count; }
    std::uint32_t count() const { return m_count; }

private:
    bool m_answersDispatch;
    std::uint32_t m_count = 1;
};

// "I4 5", "BSTR \"text\"", "DECIMAL -125e-2" ... so that a failed comparison shows both
// values readably.
std::string Describe(const VARIANT& value);

// A VARIANT of the type holding the value (the caller clears it).
VARIANT MakeI4(std::int32_t value);
VARIANT MakeR8(double value);
VARIANT MakeBstr(const QString& text);
VARIANT MakeDecimal(std::uint64_t lo64, std::uint32_t hi32, std::uint8_t scale, bool negative);
VARIANT MakeCy(std::int64_t int64);

DECIMAL Decimal(std::uint64_t lo64, std::uint32_t hi32, std::uint8_t scale, bool negative);

} // namespace oleautotest
