#include "oleauto/variant.h"
#include "oleauto/variantvalue.h"

#include "oleautotestsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

using oleautotest::CountedObject;
using oleautotest::Describe;

// ---- copy and clear of every owning type ----

struct OwnedCase {
    const char* name;
    // Fills v with a value that owns memory; object is available for interface values.
    std::function<void(VARIANT* v, CountedObject* object)> make;
    // Whether the copy must hold a different block than the original.
    std::function<bool(const VARIANT& original, const VARIANT& copy)> isDeep;
    std::uint32_t referencesPerValue;
};

void PrintTo(const OwnedCase& c, std::ostream* os) { *os << c.name; }

class VariantOwnership : public ::testing::TestWithParam<OwnedCase> {};

SAFEARRAY* BstrArray()
{
    SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, 2);
    for (std::int32_t i = 0; i < 2; ++i) {
        BSTR text = oleauto::AllocBstr(QStringLiteral("element %1").arg(i));
        SafeArrayPutElement(array, &i, text);
        SysFreeString(text);
    }
    return array;
}

SAFEARRAY* VariantArray()
{
    SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, 2);
    VARIANT text = oleautotest::MakeBstr(QStringLiteral("in a variant"));
    VARIANT number = oleautotest::MakeI4(7);
    std::int32_t i = 0;
    SafeArrayPutElement(array, &i, &text);
    i = 1;
    SafeArrayPutElement(array, &i, &number);
    VariantClear(&text);
    return array;
}

TEST_P(VariantOwnership, CopyIsIndependentAndClearFreesIt)
{
    CountedObject object;
    VARIANT original;
    VariantInit(&original);
    GetParam().make(&original, &object);
    const std::uint32_t before = object.count();

    VARIANT copy;
    VariantInit(&copy);
    ASSERT_EQ(VariantCopy(&copy, &original), S_OK);
    EXPECT_EQ(copy.vt, original.vt);
    EXPECT_TRUE(GetParam().isDeep(original, copy));
    EXPECT_EQ(object.count(), before + GetParam().referencesPerValue);

    // Copying onto a VARIANT that holds something frees that first.
    ASSERT_EQ(VariantCopy(&copy, &original), S_OK);
    EXPECT_EQ(object.count(), before + GetParam().referencesPerValue);

    EXPECT_EQ(VariantClear(&copy), S_OK);
    EXPECT_EQ(copy.vt, VT_EMPTY);
    EXPECT_EQ(object.count(), before);
    EXPECT_EQ(VariantClear(&original), S_OK);
    EXPECT_EQ(object.count(), before - GetParam().referencesPerValue);
}

TEST_P(VariantOwnership, RaiiCopiesAndMovesWithoutLeaksOrDoubleFrees)
{
    CountedObject object;
    VARIANT raw;
    VariantInit(&raw);
    GetParam().make(&raw, &object);
    {
        oleauto::Variant owner = oleauto::Variant::Attach(raw);
        EXPECT_EQ(raw.vt, VT_EMPTY);
        oleauto::Variant copied(owner);
        EXPECT_TRUE(GetParam().isDeep(owner.get(), copied.get()));
        oleauto::Variant moved(std::move(copied));
        EXPECT_EQ(copied.vt(), VT_EMPTY);
        oleauto::Variant assigned;
        assigned = moved;
        assigned = std::move(moved);
        assigned = assigned;
        EXPECT_EQ(assigned.vt(), owner.vt());
        // owner, moved (which took the earlier copy in the swap) and assigned.
        EXPECT_EQ(object.count(), 1u + 3 * GetParam().referencesPerValue);
    }
    EXPECT_EQ(object.count(), 1u);
}

bool DifferentString(const VARIANT& a, const VARIANT& b)
{
    return a.bstrVal != b.bstrVal && oleauto::ToQString(a.bstrVal) == oleauto::ToQString(b.bstrVal);
}

bool DifferentArray(const VARIANT& a, const VARIANT& b)
{
    return a.parray != b.parray && a.parray->pvData != b.parray->pvData;
}

bool DifferentBstrElements(const VARIANT& a, const VARIANT& b)
{
    auto* left = static_cast<BSTR*>(a.parray->pvData);
    auto* right = static_cast<BSTR*>(b.parray->pvData);
    return DifferentArray(a, b) && left[0] != right[0] && left[1] != right[1]
        && oleauto::ToQString(right[1]) == QStringLiteral("element 1");
}

bool DifferentVariantElements(const VARIANT& a, const VARIANT& b)
{
    auto* left = static_cast<VARIANT*>(a.parray->pvData);
    auto* right = static_cast<VARIANT*>(b.parray->pvData);
    return DifferentArray(a, b) && DifferentString(left[0], right[0]) && Describe(right[1]) == "I4 7";
}

bool SamePointer(const VARIANT& a, const VARIANT& b) { return a.punkVal == b.punkVal; }

INSTANTIATE_TEST_SUITE_P(
    Types, VariantOwnership,
    ::testing::Values(
        OwnedCase{"Bstr",
                  [](VARIANT* v, CountedObject*) { *v = oleautotest::MakeBstr(QStringLiteral("owned text")); },
                  DifferentString, 0},
        OwnedCase{"ArrayOfNumbers",
                  [](VARIANT* v, CountedObject*) {
                      v->vt = VT_ARRAY | VT_I4;
                      v->parray = SafeArrayCreateVector(VT_I4, 0, 3);
                  },
                  DifferentArray, 0},
        OwnedCase{"ArrayOfBstr",
                  [](VARIANT* v, CountedObject*) {
                      v->vt = VT_ARRAY | VT_BSTR;
                      v->parray = BstrArray();
                  },
                  DifferentBstrElements, 0},
        OwnedCase{"ArrayOfVariant",
                  [](VARIANT* v, CountedObject*) {
                      v->vt = VT_ARRAY | VT_VARIANT;
                      v->parray = VariantArray();
                  },
                  DifferentVariantElements, 0},
        OwnedCase{"Unknown",
                  [](VARIANT* v, CountedObject* object) {
                      v->vt = VT_UNKNOWN;
                      v->punkVal = object;
                      object->AddRef();
                  },
                  SamePointer, 1},
        OwnedCase{"Dispatch",
                  [](VARIANT* v, CountedObject* object) {
                      v->vt = VT_DISPATCH;
                      v->pdispVal = object;
                      object->AddRef();
                  },
                  SamePointer, 1},
        OwnedCase{"ArrayOfUnknown",
                  [](VARIANT* v, CountedObject* object) {
                      v->vt = VT_ARRAY | VT_UNKNOWN;
                      v->parray = SafeArrayCreateVector(VT_UNKNOWN, 0, 1);
                      const std::int32_t index = 0;
                      SafeArrayPutElement(v->parray, &index, static_cast<IUnknown*>(object));
                  },
                  DifferentArray, 1}),
    [](const ::testing::TestParamInfo<OwnedCase>& info) { return std::string(info.param.name); });

// ---- by reference: nothing is owned ----

TEST(VariantByRef, ClearAndCopyLeaveTheReferencedValueAlone)
{
    CountedObject object;
    BSTR text = SysAllocString(u"not owned");
    IUnknown* unknown = &object;
    SAFEARRAY* array = SafeArrayCreateVector(VT_I4, 0, 2);

    VARIANT refs[3];
    for (VARIANT& v : refs)
        VariantInit(&v);
    refs[0].vt = VT_BYREF | VT_BSTR;
    refs[0].pbstrVal = &text;
    refs[1].vt = VT_BYREF | VT_UNKNOWN;
    refs[1].ppunkVal = &unknown;
    refs[2].vt = VT_BYREF | VT_ARRAY | VT_I4;
    refs[2].pparray = &array;

    for (VARIANT& v : refs) {
        VARIANT copy;
        VariantInit(&copy);
        ASSERT_EQ(VariantCopy(&copy, &v), S_OK);
        EXPECT_EQ(copy.vt, v.vt);
        EXPECT_EQ(copy.byref, v.byref);
        EXPECT_EQ(VariantClear(&copy), S_OK);
        EXPECT_EQ(VariantClear(&v), S_OK);
    }
    EXPECT_EQ(object.count(), 1u);
    EXPECT_EQ(oleauto::ToQString(text), QStringLiteral("not owned"));
    EXPECT_EQ(SafeArrayDestroy(array), S_OK);
    SysFreeString(text);
}

TEST(VariantByRef, CopyIndCopiesTheReferencedValue)
{
    CountedObject object;
    BSTR text = SysAllocString(u"referenced");
    IUnknown* unknown = &object;
    std::int32_t number = 42;
    DECIMAL decimal = oleautotest::Decimal(125, 0, 1, true);
    SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, 1);

    VARIANT v;
    VariantInit(&v);
    VARIANT copy;
    VariantInit(&copy);

    v.vt = VT_BYREF | VT_BSTR;
    v.pbstrVal = &text;
    ASSERT_EQ(VariantCopyInd(&copy, &v), S_OK);
    EXPECT_EQ(Describe(copy), "BSTR \"referenced\"");
    EXPECT_NE(copy.bstrVal, text);

    v.vt = VT_BYREF | VT_I4;
    v.plVal = &number;
    ASSERT_EQ(VariantCopyInd(&copy, &v), S_OK);
    EXPECT_EQ(Describe(copy), "I4 42");

    v.vt = VT_BYREF | VT_DECIMAL;
    v.pdecVal = &decimal;
    ASSERT_EQ(VariantCopyInd(&copy, &v), S_OK);
    EXPECT_EQ(Describe(copy), "DECIMAL -125e-1");

    v.vt = VT_BYREF | VT_UNKNOWN;
    v.ppunkVal = &unknown;
    ASSERT_EQ(VariantCopyInd(&copy, &v), S_OK);
    EXPECT_EQ(copy.vt, VT_UNKNOWN);
    EXPECT_EQ(object.count(), 2u);

    v.vt = VT_BYREF | VT_ARRAY | VT_BSTR;
    v.pparray = &array;
    ASSERT_EQ(VariantCopyInd(&copy, &v), S_OK);
    EXPECT_EQ(copy.vt, VT_ARRAY | VT_BSTR);
    EXPECT_NE(copy.parray, array);
    EXPECT_EQ(object.count(), 1u);

    // One level of VT_BYREF | VT_VARIANT is followed, a second one is refused.
    VARIANT inner = oleautotest::MakeI4(9);
    VARIANT outer;
    VariantInit(&outer);
    outer.vt = VT_BYREF | VT_VARIANT;
    outer.pvarVal = &inner;
    ASSERT_EQ(VariantCopyInd(&copy, &outer), S_OK);
    EXPECT_EQ(Describe(copy), "I4 9");
    VARIANT outermost;
    VariantInit(&outermost);
    outermost.vt = VT_BYREF | VT_VARIANT;
    outermost.pvarVal = &outer;
    EXPECT_EQ(VariantCopyInd(&copy, &outermost), E_INVALIDARG);

    VariantClear(&copy);
    SafeArrayDestroy(array);
    SysFreeString(text);
}

TEST(VariantByRef, CopyIndInPlaceReplacesTheReference)
{
    BSTR text = SysAllocString(u"in place");
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BYREF | VT_BSTR;
    v.pbstrVal = &text;
    ASSERT_EQ(VariantCopyInd(&v, &v), S_OK);
    EXPECT_EQ(Describe(v), "BSTR \"in place\"");
    EXPECT_NE(v.bstrVal, text);
    VariantClear(&v);
    SysFreeString(text);
}

// ---- refusals ----

TEST(VariantClear, LockedArrayStaysUntilUnlocked)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_ARRAY | VT_BSTR;
    v.parray = BstrArray();
    SafeArrayLock(v.parray);
    EXPECT_EQ(VariantClear(&v), DISP_E_ARRAYISLOCKED);
    EXPECT_EQ(v.vt, VT_ARRAY | VT_BSTR);
    VARIANT copy = oleautotest::MakeI4(1);
    EXPECT_EQ(VariantCopy(&v, &copy), DISP_E_ARRAYISLOCKED);
    EXPECT_EQ(v.vt, VT_ARRAY | VT_BSTR);
    SafeArrayUnlock(v.parray);
    EXPECT_EQ(VariantClear(&v), S_OK);
    EXPECT_EQ(v.vt, VT_EMPTY);
}

class VariantBadType : public ::testing::TestWithParam<VARTYPE> {};

TEST_P(VariantBadType, IsRefusedByClearAndCopy)
{
    VARIANT bad;
    VariantInit(&bad);
    bad.vt = GetParam();
    EXPECT_EQ(VariantClear(&bad), DISP_E_BADVARTYPE);
    EXPECT_EQ(bad.vt, GetParam());
    VARIANT dest = oleautotest::MakeI4(3);
    EXPECT_EQ(VariantCopy(&dest, &bad), DISP_E_BADVARTYPE);
    EXPECT_EQ(Describe(dest), "I4 3");
}

INSTANTIATE_TEST_SUITE_P(Types, VariantBadType,
                         ::testing::Values(VARTYPE{VT_VARIANT}, VARTYPE{15}, VARTYPE{VT_VOID}, VARTYPE{VT_RECORD},
                                           VARTYPE{VT_BYREF | VT_EMPTY}, VARTYPE{VT_ARRAY | VT_NULL},
                                           VARTYPE{VT_VECTOR | VT_I4}, VARTYPE{0x7FFF}));

TEST(VariantCopy, OntoItselfChangesNothing)
{
    VARIANT v = oleautotest::MakeBstr(QStringLiteral("self"));
    const BSTR before = v.bstrVal;
    EXPECT_EQ(VariantCopy(&v, &v), S_OK);
    EXPECT_EQ(v.bstrVal, before);
    VariantClear(&v);
}

TEST(VariantCopy, NullBstrStaysNull)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    VARIANT copy;
    VariantInit(&copy);
    EXPECT_EQ(VariantCopy(&copy, &v), S_OK);
    EXPECT_EQ(copy.vt, VT_BSTR);
    EXPECT_EQ(copy.bstrVal, nullptr);
}

// ---- the RAII wrapper ----

TEST(VariantValue, ConstructorsSetTheMatchingType)
{
    EXPECT_EQ(Describe(oleauto::Variant().get()), "EMPTY");
    EXPECT_EQ(Describe(oleauto::Variant::Null().get()), "NULL");
    EXPECT_EQ(Describe(oleauto::Variant(true).get()), "BOOL -1");
    EXPECT_EQ(Describe(oleauto::Variant(std::int16_t{-2}).get()), "I2 -2");
    EXPECT_EQ(Describe(oleauto::Variant(std::int32_t{5}).get()), "I4 5");
    EXPECT_EQ(Describe(oleauto::Variant(std::int64_t{1} << 40).get()), "I8 1099511627776");
    EXPECT_EQ(Describe(oleauto::Variant(std::uint8_t{200}).get()), "UI1 200");
    EXPECT_EQ(Describe(oleauto::Variant(std::uint32_t{4000000000u}).get()), "UI4 4000000000");
    EXPECT_EQ(Describe(oleauto::Variant(2.5f).get()), "R4 2.5");
    EXPECT_EQ(Describe(oleauto::Variant(2.5).get()), "R8 2.5");
    EXPECT_EQ(Describe(oleauto::Variant(QStringLiteral("text")).get()), "BSTR \"text\"");
    EXPECT_EQ(Describe(oleauto::Variant(CY{125000}).get()), "CY 125000");
    EXPECT_EQ(Describe(oleauto::Variant(oleautotest::Decimal(15, 0, 1, false)).get()), "DECIMAL 15e-1");
    EXPECT_EQ(Describe(oleauto::Variant::FromDate(2.0).get()), "DATE 2");
    EXPECT_EQ(Describe(oleauto::Variant::FromError(DISP_E_OVERFLOW).get()), "ERROR 8002000a");
}

TEST(VariantValue, DetachHandsOwnershipOverAndReceiveClearsFirst)
{
    oleauto::Variant value(QStringLiteral("handed over"));
    VARIANT raw = value.Detach();
    EXPECT_EQ(value.vt(), VT_EMPTY);
    EXPECT_EQ(Describe(raw), "BSTR \"handed over\"");

    oleauto::Variant target(QStringLiteral("old"));
    ASSERT_EQ(VariantCopy(target.Receive(), &raw), S_OK);
    EXPECT_EQ(Describe(target.get()), "BSTR \"handed over\"");
    VariantClear(&raw);
}

TEST(VariantValue, CopyOfAnInvalidVariantThrows)
{
    VARIANT bad;
    VariantInit(&bad);
    bad.vt = VT_VARIANT;
    try {
        oleauto::Variant copy(bad);
        FAIL() << "no exception";
    } catch (const oleauto::VariantError& error) {
        EXPECT_EQ(error.code(), DISP_E_BADVARTYPE);
        EXPECT_STREQ(error.what(), "Bad variable type.");
    }
}

TEST(VariantValue, ChangeTypeConvertsInPlaceAndKeepsTheValueOnFailure)
{
    oleauto::Variant value(QStringLiteral(" 42 "));
    EXPECT_EQ(value.ChangeType(VT_I4), S_OK);
    EXPECT_EQ(Describe(value.get()), "I4 42");
    oleauto::Variant text(QStringLiteral("not a number"));
    EXPECT_EQ(text.ChangeType(VT_I4), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(Describe(text.get()), "BSTR \"not a number\"");
}

} // namespace
