#include "oleauto/safearray.h"
#include "oleauto/variant.h"

#include "oleautotestsupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using oleautotest::CountedObject;

struct ArrayDeleter {
    void operator()(SAFEARRAY* array) const { EXPECT_EQ(SafeArrayDestroy(array), S_OK); }
};
using ArrayPtr = std::unique_ptr<SAFEARRAY, ArrayDeleter>;

ArrayPtr Create(VARTYPE vt, std::vector<SAFEARRAYBOUND> bounds)
{
    return ArrayPtr(SafeArrayCreate(vt, static_cast<std::uint32_t>(bounds.size()), bounds.data()));
}

// ---- shape and addressing ----

struct ShapeCase {
    const char* name;
    std::vector<SAFEARRAYBOUND> bounds; // dimension 1 first
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class SafeArrayShape : public ::testing::TestWithParam<ShapeCase> {};

// Visits every index tuple with dimension 1 varying fastest, i.e. in memory order.
template <typename F>
void ForEachIndex(const std::vector<SAFEARRAYBOUND>& bounds, F visit)
{
    std::vector<std::int32_t> index;
    for (const SAFEARRAYBOUND& b : bounds)
        index.push_back(b.lLbound);
    for (;;) {
        visit(index);
        std::size_t d = 0;
        for (; d < bounds.size(); ++d) {
            if (++index[d] < bounds[d].lLbound + static_cast<std::int32_t>(bounds[d].cElements))
                break;
            index[d] = bounds[d].lLbound;
        }
        if (d == bounds.size())
            return;
    }
}

TEST_P(SafeArrayShape, ReportsEachDimensionNumberedFromOne)
{
    const auto& bounds = GetParam().bounds;
    ArrayPtr array = Create(VT_I4, bounds);
    ASSERT_TRUE(array);
    EXPECT_EQ(SafeArrayGetDim(array.get()), bounds.size());
    EXPECT_EQ(SafeArrayGetElemsize(array.get()), 4u);
    for (std::uint32_t d = 1; d <= bounds.size(); ++d) {
        std::int32_t lower = 0;
        std::int32_t upper = 0;
        EXPECT_EQ(SafeArrayGetLBound(array.get(), d, &lower), S_OK);
        EXPECT_EQ(SafeArrayGetUBound(array.get(), d, &upper), S_OK);
        EXPECT_EQ(lower, bounds[d - 1].lLbound) << "dimension " << d;
        EXPECT_EQ(upper, bounds[d - 1].lLbound + static_cast<std::int32_t>(bounds[d - 1].cElements) - 1)
            << "dimension " << d;
    }
    std::int32_t bound = 0;
    EXPECT_EQ(SafeArrayGetLBound(array.get(), 0, &bound), DISP_E_BADINDEX);
    EXPECT_EQ(SafeArrayGetUBound(array.get(), static_cast<std::uint32_t>(bounds.size()) + 1, &bound),
              DISP_E_BADINDEX);
}

TEST_P(SafeArrayShape, FirstIndexVariesFastestInMemory)
{
    const auto& bounds = GetParam().bounds;
    ArrayPtr array = Create(VT_I4, bounds);
    ASSERT_TRUE(array);
    auto* data = static_cast<std::int32_t*>(array->pvData);
    std::int32_t expectedCell = 0;
    ForEachIndex(bounds, [&](const std::vector<std::int32_t>& index) {
        void* element = nullptr;
        ASSERT_EQ(SafeArrayPtrOfIndex(array.get(), index.data(), &element), S_OK);
        EXPECT_EQ(element, data + expectedCell);
        std::int32_t value = expectedCell * 10;
        ASSERT_EQ(SafeArrayPutElement(array.get(), index.data(), &value), S_OK);
        ++expectedCell;
    });
    // Every cell was written once, in memory order.
    for (std::int32_t cell = 0; cell < expectedCell; ++cell)
        EXPECT_EQ(data[cell], cell * 10);
    ForEachIndex(bounds, [&](const std::vector<std::int32_t>& index) {
        std::int32_t value = -1;
        ASSERT_EQ(SafeArrayGetElement(array.get(), index.data(), &value), S_OK);
        void* element = nullptr;
        SafeArrayPtrOfIndex(array.get(), index.data(), &element);
        EXPECT_EQ(value, *static_cast<std::int32_t*>(element));
    });
}

TEST_P(SafeArrayShape, AnIndexJustOutsideAnyDimensionIsBadIndex)
{
    const auto& bounds = GetParam().bounds;
    ArrayPtr array = Create(VT_I4, bounds);
    ASSERT_TRUE(array);
    for (std::size_t d = 0; d < bounds.size(); ++d) {
        std::vector<std::int32_t> index;
        for (const SAFEARRAYBOUND& b : bounds)
            index.push_back(b.lLbound);
        for (std::int32_t outside : {bounds[d].lLbound - 1,
                                     bounds[d].lLbound + static_cast<std::int32_t>(bounds[d].cElements)}) {
            index[d] = outside;
            void* element = nullptr;
            std::int32_t value = 7;
            EXPECT_EQ(SafeArrayPtrOfIndex(array.get(), index.data(), &element), DISP_E_BADINDEX)
                << "dimension " << d + 1 << " index " << outside;
            EXPECT_EQ(SafeArrayGetElement(array.get(), index.data(), &value), DISP_E_BADINDEX);
            EXPECT_EQ(SafeArrayPutElement(array.get(), index.data(), &value), DISP_E_BADINDEX);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SafeArrayShape,
    ::testing::Values(ShapeCase{"Vector", {{5, 0}}},
                      ShapeCase{"VectorNegativeLowerBound", {{4, -3}}},
                      ShapeCase{"TwoByThreeLowerBoundsOneAndZero", {{2, 1}, {3, 0}}},
                      ShapeCase{"ThreeByTwoShifted", {{3, -2}, {2, 5}}},
                      ShapeCase{"ThreeDimensions", {{2, 1}, {3, -1}, {4, 10}}},
                      ShapeCase{"ThreeDimensionsWithSingleExtents", {{1, 7}, {4, 0}, {1, -9}}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(SafeArray, TwoByThreeArrayKeepsRowsOfDimensionOneTogether)
{
    // Dimension 1: lower bound 1, 2 elements; dimension 2: lower bound 0, 3 elements.
    ArrayPtr array = Create(VT_I4, {{2, 1}, {3, 0}});
    for (std::int32_t j = 0; j < 3; ++j) {
        for (std::int32_t i = 1; i <= 2; ++i) {
            const std::int32_t index[] = {i, j};
            std::int32_t value = 10 * i + j;
            ASSERT_EQ(SafeArrayPutElement(array.get(), index, &value), S_OK);
        }
    }
    const auto* data = static_cast<const std::int32_t*>(array->pvData);
    EXPECT_EQ(std::vector<std::int32_t>(data, data + 6), (std::vector<std::int32_t>{10, 20, 11, 21, 12, 22}));
}

TEST(SafeArray, EmptyDimensionHasUpperBoundBelowLowerAndNoElements)
{
    ArrayPtr array(SafeArrayCreateVector(VT_I4, 3, 0));
    ASSERT_TRUE(array);
    std::int32_t upper = 0;
    EXPECT_EQ(SafeArrayGetUBound(array.get(), 1, &upper), S_OK);
    EXPECT_EQ(upper, 2);
    const std::int32_t index = 3;
    void* element = nullptr;
    EXPECT_EQ(SafeArrayPtrOfIndex(array.get(), &index, &element), DISP_E_BADINDEX);
}

TEST(SafeArray, CannotBeCreatedWithoutDimensionsOrForTypesWithoutValues)
{
    const SAFEARRAYBOUND bound{3, 0};
    EXPECT_EQ(SafeArrayCreate(VT_I4, 0, &bound), nullptr);
    EXPECT_EQ(SafeArrayCreate(VT_EMPTY, 1, &bound), nullptr);
    EXPECT_EQ(SafeArrayCreate(VT_NULL, 1, &bound), nullptr);
    EXPECT_EQ(SafeArrayCreate(VT_I4 | VT_BYREF, 1, &bound), nullptr);
}

struct ElementSizeCase {
    const char* name;
    VARTYPE vt;
    std::uint32_t size;
    std::uint16_t ownershipFeature;
};

void PrintTo(const ElementSizeCase& c, std::ostream* os) { *os << c.name; }

class SafeArrayElement : public ::testing::TestWithParam<ElementSizeCase> {};

TEST_P(SafeArrayElement, HasTheSizeTypeAndFeaturesOfItsElementType)
{
    ArrayPtr array(SafeArrayCreateVector(GetParam().vt, 0, 2));
    ASSERT_TRUE(array);
    EXPECT_EQ(SafeArrayGetElemsize(array.get()), GetParam().size);
    VARTYPE vt = VT_EMPTY;
    EXPECT_EQ(SafeArrayGetVartype(array.get(), &vt), S_OK);
    EXPECT_EQ(vt, GetParam().vt);
    EXPECT_TRUE(array->fFeatures & FADF_HAVEVARTYPE);
    EXPECT_EQ(array->fFeatures & (FADF_BSTR | FADF_UNKNOWN | FADF_DISPATCH | FADF_VARIANT),
              GetParam().ownershipFeature);
}

INSTANTIATE_TEST_SUITE_P(
    Types, SafeArrayElement,
    ::testing::Values(ElementSizeCase{"I1", VT_I1, 1, 0}, ElementSizeCase{"UI1", VT_UI1, 1, 0},
                      ElementSizeCase{"I2", VT_I2, 2, 0}, ElementSizeCase{"BOOL", VT_BOOL, 2, 0},
                      ElementSizeCase{"UI2", VT_UI2, 2, 0}, ElementSizeCase{"I4", VT_I4, 4, 0},
                      ElementSizeCase{"ERROR", VT_ERROR, 4, 0}, ElementSizeCase{"R4", VT_R4, 4, 0},
                      ElementSizeCase{"R8", VT_R8, 8, 0}, ElementSizeCase{"CY", VT_CY, 8, 0},
                      ElementSizeCase{"DATE", VT_DATE, 8, 0}, ElementSizeCase{"I8", VT_I8, 8, 0},
                      ElementSizeCase{"DECIMAL", VT_DECIMAL, 16, 0},
                      ElementSizeCase{"BSTR", VT_BSTR, sizeof(BSTR), FADF_BSTR},
                      ElementSizeCase{"UNKNOWN", VT_UNKNOWN, sizeof(void*), FADF_UNKNOWN},
                      ElementSizeCase{"DISPATCH", VT_DISPATCH, sizeof(void*), FADF_DISPATCH},
                      ElementSizeCase{"VARIANT", VT_VARIANT, sizeof(VARIANT), FADF_VARIANT}),
    [](const ::testing::TestParamInfo<ElementSizeCase>& info) { return std::string(info.param.name); });

// ---- locks ----

TEST(SafeArrayLock, LockedArrayCannotBeDestroyedUntilEveryLockIsGone)
{
    SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, 1);
    ASSERT_EQ(SafeArrayLock(array), S_OK);
    void* data = nullptr;
    ASSERT_EQ(SafeArrayAccessData(array, &data), S_OK);
    EXPECT_EQ(data, array->pvData);
    EXPECT_EQ(array->cLocks, 2u);
    EXPECT_EQ(SafeArrayDestroy(array), DISP_E_ARRAYISLOCKED);
    EXPECT_EQ(SafeArrayUnaccessData(array), S_OK);
    EXPECT_EQ(SafeArrayDestroy(array), DISP_E_ARRAYISLOCKED);
    EXPECT_EQ(SafeArrayUnlock(array), S_OK);
    EXPECT_EQ(SafeArrayDestroy(array), S_OK);
}

TEST(SafeArrayLock, UnlockingAnUnlockedArrayFails)
{
    ArrayPtr array(SafeArrayCreateVector(VT_I4, 0, 1));
    EXPECT_EQ(SafeArrayUnlock(array.get()), E_UNEXPECTED);
    EXPECT_EQ(SafeArrayUnaccessData(array.get()), E_UNEXPECTED);
}

TEST(SafeArrayLock, NullArraysAreRefusedAndDestroyingOneIsHarmless)
{
    void* data = nullptr;
    EXPECT_EQ(SafeArrayLock(nullptr), E_INVALIDARG);
    EXPECT_EQ(SafeArrayAccessData(nullptr, &data), E_INVALIDARG);
    EXPECT_EQ(SafeArrayDestroy(nullptr), S_OK);
}

TEST(SafeArrayLock, GetAndPutElementWorkOnALockedArray)
{
    ArrayPtr array(SafeArrayCreateVector(VT_I4, 0, 1));
    ASSERT_EQ(SafeArrayLock(array.get()), S_OK);
    const std::int32_t index = 0;
    std::int32_t value = 5;
    EXPECT_EQ(SafeArrayPutElement(array.get(), &index, &value), S_OK);
    value = 0;
    EXPECT_EQ(SafeArrayGetElement(array.get(), &index, &value), S_OK);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(array->cLocks, 1u);
    EXPECT_EQ(SafeArrayUnlock(array.get()), S_OK);
}

// ---- owned elements ----

TEST(SafeArrayOwnership, BstrElementsAreCopiedInAndOut)
{
    ArrayPtr array(SafeArrayCreateVector(VT_BSTR, 1, 2));
    BSTR mine = SysAllocString(u"first");
    const std::int32_t index = 1;
    ASSERT_EQ(SafeArrayPutElement(array.get(), &index, mine), S_OK);
    BSTR stored = static_cast<BSTR*>(array->pvData)[0];
    EXPECT_NE(stored, mine);
    EXPECT_EQ(oleauto::ToQString(stored), QStringLiteral("first"));
    SysFreeString(mine);

    // Replacing frees the old element; storing null leaves a null element.
    BSTR second = SysAllocString(u"second");
    ASSERT_EQ(SafeArrayPutElement(array.get(), &index, second), S_OK);
    SysFreeString(second);
    BSTR out = nullptr;
    ASSERT_EQ(SafeArrayGetElement(array.get(), &index, &out), S_OK);
    EXPECT_EQ(oleauto::ToQString(out), QStringLiteral("second"));
    EXPECT_NE(out, static_cast<BSTR*>(array->pvData)[0]);
    SysFreeString(out);
    ASSERT_EQ(SafeArrayPutElement(array.get(), &index, nullptr), S_OK);
    EXPECT_EQ(static_cast<BSTR*>(array->pvData)[0], nullptr);
}

TEST(SafeArrayOwnership, StoringAnElementsOwnStringAgainKeepsIt)
{
    ArrayPtr array(SafeArrayCreateVector(VT_BSTR, 0, 1));
    const std::int32_t index = 0;
    BSTR text = SysAllocString(u"same");
    SafeArrayPutElement(array.get(), &index, text);
    SysFreeString(text);
    ASSERT_EQ(SafeArrayPutElement(array.get(), &index, static_cast<BSTR*>(array->pvData)[0]), S_OK);
    EXPECT_EQ(oleauto::ToQString(static_cast<BSTR*>(array->pvData)[0]), QStringLiteral("same"));
}

TEST(SafeArrayOwnership, InterfaceElementsHoldOneReferenceEach)
{
    CountedObject object;
    {
        ArrayPtr array(SafeArrayCreateVector(VT_UNKNOWN, 0, 2));
        for (std::int32_t i = 0; i < 2; ++i)
            ASSERT_EQ(SafeArrayPutElement(array.get(), &i, static_cast<IUnknown*>(&object)), S_OK);
        EXPECT_EQ(object.count(), 3u);

        SAFEARRAY* copy = nullptr;
        ASSERT_EQ(SafeArrayCopy(array.get(), &copy), S_OK);
        EXPECT_EQ(object.count(), 5u);
        EXPECT_EQ(SafeArrayDestroy(copy), S_OK);
        EXPECT_EQ(object.count(), 3u);

        IUnknown* out = nullptr;
        const std::int32_t index = 0;
        ASSERT_EQ(SafeArrayGetElement(array.get(), &index, &out), S_OK);
        EXPECT_EQ(out, &object);
        EXPECT_EQ(object.count(), 4u);
        out->Release();

        // Replacing an element releases the old one.
        ASSERT_EQ(SafeArrayPutElement(array.get(), &index, nullptr), S_OK);
        EXPECT_EQ(object.count(), 2u);
    }
    EXPECT_EQ(object.count(), 1u);
}

TEST(SafeArrayOwnership, VariantElementsAreDeepCopiedAndClearedOnDestroy)
{
    CountedObject object;
    ArrayPtr array(SafeArrayCreateVector(VT_VARIANT, 0, 3));
    VARIANT text = oleautotest::MakeBstr(QStringLiteral("inside"));
    VARIANT unknown;
    VariantInit(&unknown);
    unknown.vt = VT_UNKNOWN;
    unknown.punkVal = &object;
    object.AddRef();
    VARIANT nested;
    VariantInit(&nested);
    nested.vt = VT_ARRAY | VT_BSTR;
    nested.parray = SafeArrayCreateVector(VT_BSTR, 0, 1);
    const std::int32_t zero = 0;
    BSTR nestedText = SysAllocString(u"deep");
    SafeArrayPutElement(nested.parray, &zero, nestedText);
    SysFreeString(nestedText);

    VARIANT* values[] = {&text, &unknown, &nested};
    for (std::int32_t i = 0; i < 3; ++i)
        ASSERT_EQ(SafeArrayPutElement(array.get(), &i, values[i]), S_OK);
    EXPECT_EQ(object.count(), 3u);
    auto* elements = static_cast<VARIANT*>(array->pvData);
    EXPECT_NE(elements[0].bstrVal, text.bstrVal);
    EXPECT_NE(elements[2].parray, nested.parray);
    for (VARIANT* v : values)
        VariantClear(v);
    EXPECT_EQ(object.count(), 2u);

    SAFEARRAY* copy = nullptr;
    ASSERT_EQ(SafeArrayCopy(array.get(), &copy), S_OK);
    auto* copied = static_cast<VARIANT*>(copy->pvData);
    EXPECT_NE(copied[0].bstrVal, elements[0].bstrVal);
    EXPECT_EQ(oleauto::ToQString(copied[0].bstrVal), QStringLiteral("inside"));
    EXPECT_NE(copied[2].parray, elements[2].parray);
    EXPECT_EQ(oleauto::ToQString(static_cast<BSTR*>(copied[2].parray->pvData)[0]), QStringLiteral("deep"));
    EXPECT_EQ(object.count(), 3u);
    EXPECT_EQ(copy->cLocks, 0u);
    EXPECT_EQ(SafeArrayDestroy(copy), S_OK);
    EXPECT_EQ(object.count(), 2u);

    VARIANT out;
    VariantInit(&out);
    const std::int32_t first = 0;
    ASSERT_EQ(SafeArrayGetElement(array.get(), &first, &out), S_OK);
    EXPECT_NE(out.bstrVal, elements[0].bstrVal);
    EXPECT_EQ(oleautotest::Describe(out), "BSTR \"inside\"");
    VariantClear(&out);

    array.reset();
    EXPECT_EQ(object.count(), 1u);
}

TEST(SafeArrayOwnership, CopyOfNumbersHasOwnDataAndTheSameShape)
{
    ArrayPtr array = Create(VT_R8, {{2, -1}, {2, 4}});
    auto* data = static_cast<double*>(array->pvData);
    for (int i = 0; i < 4; ++i)
        data[i] = i + 0.5;
    SAFEARRAY* raw = nullptr;
    ASSERT_EQ(SafeArrayCopy(array.get(), &raw), S_OK);
    ArrayPtr copy(raw);
    EXPECT_NE(copy->pvData, array->pvData);
    EXPECT_EQ(SafeArrayGetDim(copy.get()), 2u);
    std::int32_t lower = 0;
    SafeArrayGetLBound(copy.get(), 2, &lower);
    EXPECT_EQ(lower, 4);
    const std::int32_t index[] = {0, 5};
    double value = 0;
    ASSERT_EQ(SafeArrayGetElement(copy.get(), index, &value), S_OK);
    EXPECT_EQ(value, 3.5);

    SAFEARRAY* none = reinterpret_cast<SAFEARRAY*>(1);
    EXPECT_EQ(SafeArrayCopy(nullptr, &none), S_OK);
    EXPECT_EQ(none, nullptr);
}

} // namespace
