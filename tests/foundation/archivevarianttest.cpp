/*
 * Checks how VARIANT values and SAFEARRAYs are stored in an archive and rebuilt from it. A variant
 * is a 16-bit type tag followed by its value; an array is its element type, the number of
 * dimensions, a lower bound and a length per dimension, then the elements. The tests compare the
 * written bytes with literals, rewind, and read into a new object. Small owner types release what
 * was built or read, also when a check leaves the test early. Refused types and short data must
 * raise an archive exception and leave the target variant empty.
 */
#include "foundation/archive/archive.h"

#include "archivebytes.h"
#include "oleauto/variant.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

using testbytes::Bytes;
using testbytes::Contents;

// Owns a VARIANT for one test.
struct Variant {
    Variant() { VariantInit(&value); }
    // A copy would hold the same string or array pointer, and both destructors would release it.
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    ~Variant() { VariantClear(&value); }
    VARIANT value;
};

// Takes over a SAFEARRAY and destroys it at the end of the scope, including after a failed ASSERT
// or an exception. The pointer is public because one test needs its address for a by-reference
// variant.
struct ArrayOwner {
    explicit ArrayOwner(SAFEARRAY* a)
        : array(a)
    {
    }
    ArrayOwner(const ArrayOwner&) = delete;
    ArrayOwner& operator=(const ArrayOwner&) = delete;
    ~ArrayOwner() { SafeArrayDestroy(array); }
    SAFEARRAY* array;
};

struct ValueCase {
    const char* name;
    // Fills a variant that VariantInit has already prepared. A function is stored instead of a
    // value, so each run creates its own string or array, which the test's Variant then owns.
    std::function<void(VARIANT&)> make;
    Bytes bytes;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class VariantEncoding : public ::testing::TestWithParam<ValueCase> {};

TEST_P(VariantEncoding, IsTheTagThenTheValueAndReadsBackTheSame)
{
    Variant written;
    GetParam().make(written.value);
    ArchiveMemory archive;
    archive.WriteVariant(written.value);
    EXPECT_EQ(Contents(archive), GetParam().bytes);

    archive.Seek(0, Archive::Begin);
    Variant read;
    read.value.vt = VT_BSTR; // a value held before is given back first
    read.value.bstrVal = SysAllocString(u"stale");
    archive.ReadVariant(read.value);
    EXPECT_EQ(read.value.vt, written.value.vt);
    // VARIANT has no comparison operator, so the value read is written once more and the bytes are
    // compared. That covers the contents of strings and arrays, not just their pointers.
    ArchiveMemory again;
    again.WriteVariant(read.value);
    EXPECT_EQ(Contents(again), GetParam().bytes);
}

// Tags and values are stored low byte first: E_FAIL, 0x80004005, becomes 05 40 00 80, and
// VARIANT_TRUE is -1, so FF FF. A string's length is in bytes, so the two characters of "aé" give
// 4. A null string is stored like an empty one, with a length of 0.
INSTANTIATE_TEST_SUITE_P(
    Types, VariantEncoding,
    ::testing::Values(
        ValueCase{"Empty", [](VARIANT&) {}, {0x00, 0x00}},
        ValueCase{"Null", [](VARIANT& v) { v.vt = VT_NULL; }, {0x01, 0x00}},
        ValueCase{"I2", [](VARIANT& v) { v.vt = VT_I2; v.iVal = -2; }, {0x02, 0x00, 0xFE, 0xFF}},
        ValueCase{"Bool", [](VARIANT& v) { v.vt = VT_BOOL; v.boolVal = VARIANT_TRUE; }, {0x0B, 0x00, 0xFF, 0xFF}},
        ValueCase{"I4", [](VARIANT& v) { v.vt = VT_I4; v.lVal = 0x01020304; }, {0x03, 0x00, 4, 3, 2, 1}},
        ValueCase{"Error", [](VARIANT& v) { v.vt = VT_ERROR; v.scode = E_FAIL; }, {0x0A, 0x00, 0x05, 0x40, 0x00, 0x80}},
        ValueCase{"R4", [](VARIANT& v) { v.vt = VT_R4; v.fltVal = 1.0f; }, {0x04, 0x00, 0x00, 0x00, 0x80, 0x3F}},
        ValueCase{"R8", [](VARIANT& v) { v.vt = VT_R8; v.dblVal = -2.0; }, {0x05, 0x00, 0, 0, 0, 0, 0, 0, 0x00, 0xC0}},
        ValueCase{"Date", [](VARIANT& v) { v.vt = VT_DATE; v.date = 1.5; }, {0x07, 0x00, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}},
        ValueCase{"CurrencyLowHalfFirst", [](VARIANT& v) { v.vt = VT_CY; v.cyVal.int64 = 0x0000000100003A98; },
                  {0x06, 0x00, 0x98, 0x3A, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}},
        ValueCase{"NegativeCurrency", [](VARIANT& v) { v.vt = VT_CY; v.cyVal.int64 = -15000; },
                  {0x06, 0x00, 0x68, 0xC5, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        ValueCase{"Bstr", [](VARIANT& v) { v.vt = VT_BSTR; v.bstrVal = SysAllocString(u"a\u00E9"); },
                  {0x08, 0x00, 0x04, 0x00, 0x00, 0x00, 0x61, 0x00, 0xE9, 0x00}},
        ValueCase{"NullBstr", [](VARIANT& v) { v.vt = VT_BSTR; v.bstrVal = nullptr; },
                  {0x08, 0x00, 0x00, 0x00, 0x00, 0x00}},
        ValueCase{"UI1", [](VARIANT& v) { v.vt = VT_UI1; v.bVal = 0x7F; }, {0x11, 0x00, 0x7F}},
        ValueCase{"Array", [](VARIANT& v) {
                      // The tag 0x2002 is followed by the element type 2 once more, since the
                      // array record is complete in itself. Then come one dimension, the lower
                      // bound -1 as FF FF FF FF, the length 2, and two zeroed 16-bit elements.
                      v.vt = VT_ARRAY | VT_I2;
                      v.parray = SafeArrayCreateVector(VT_I2, -1, 2);
                  },
                  {0x02, 0x20, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00,
                   0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    VARTYPE tag;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedVariant : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedVariant, LeavesItsTagBehindAndReadsAsBadSchema)
{
    const VARTYPE tag = GetParam().tag;
    // A plain VARIANT and not the owning Variant, so no destructor acts on a tag that was set
    // without a value.
    VARIANT value;
    VariantInit(&value);
    value.vt = tag; // written only: nothing is held that would need clearing
    ArchiveMemory archive;
    EXPECT_THROW(archive.WriteVariant(value), Archive::BadSchema);
    // The tag is written before the type is refused, so two bytes stay in the archive. For
    // VT_BYREF | VT_I4, 0x4003, they are 03 40. The read below meets just this tag and must refuse
    // it as well.
    EXPECT_EQ(Contents(archive), (Bytes{static_cast<std::uint8_t>(tag), static_cast<std::uint8_t>(tag >> 8)}));

    archive.Seek(0, Archive::Begin);
    Variant read;
    EXPECT_THROW(archive.ReadVariant(read.value), Archive::BadSchema);
    EXPECT_EQ(read.value.vt, VT_EMPTY);
}

// A reference to a simple value is refused here, while a reference to an array is accepted, as the
// next test shows.
INSTANTIATE_TEST_SUITE_P(Tags, RefusedVariant,
                         ::testing::Values(RefusedCase{"VariantByValue", VT_VARIANT},
                                           RefusedCase{"Dispatch", VT_DISPATCH},
                                           RefusedCase{"Unknown", VT_UNKNOWN},
                                           RefusedCase{"Decimal", VT_DECIMAL},
                                           RefusedCase{"I1", VT_I1},
                                           RefusedCase{"I8", VT_I8},
                                           RefusedCase{"ByReference", VT_BYREF | VT_I4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ArchiveVariant, AnArrayHeldByReferenceIsWrittenAndReadBackByValue)
{
    ArrayOwner owner(SafeArrayCreateVector(VT_UI1, 0, 1));
    VARIANT byReference;
    VariantInit(&byReference);
    byReference.vt = VT_BYREF | VT_ARRAY | VT_UI1;
    // The variant points at the owner's pointer and owns nothing itself. It is not cleared, and
    // the owner has to outlive it.
    byReference.pparray = &owner.array;
    ArchiveMemory archive;
    archive.WriteVariant(byReference);
    // The stored tag keeps the reference bit: 0x4000 | 0x2000 | 0x11 is 0x6011, written as 11 60.
    EXPECT_EQ(Contents(archive), (Bytes{0x11, 0x60, 0x11, 0x00, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));

    archive.Seek(0, Archive::Begin);
    Variant read;
    archive.ReadVariant(read.value);
    // Reading drops the reference bit. The variant now holds the new array itself, so VariantClear
    // in its destructor frees it.
    EXPECT_EQ(read.value.vt, VT_ARRAY | VT_UI1);
    EXPECT_EQ(SafeArrayGetDim(read.value.parray), 1u);
}

TEST(ArchiveVariant, AShortValueLeavesTheTargetEmpty)
{
    // The first input has one of the four bytes of a 32-bit integer. The second promises a string
    // of four bytes and holds one.
    for (const Bytes& stored : {Bytes{0x03, 0x00, 0x01}, Bytes{0x08, 0x00, 0x04, 0x00, 0x00, 0x00, 0x61}}) {
        testbytes::Blob blob(stored);
        Variant read;
        EXPECT_THROW(blob.archive.ReadVariant(read.value), Archive::EndOfFile);
        // The tag was read before the value failed. It must not stay in the variant, or clearing
        // it later would treat an unfinished value as a real one.
        EXPECT_EQ(read.value.vt, VT_EMPTY);
    }
}

// A 2 x 3 array of 32-bit integers, lower bounds 1 and 0, element (i, j) = 10 i + j.
SAFEARRAY* MakeTwoByThree()
{
    // SAFEARRAYBOUND lists the number of elements first and the lower bound second, so {2, 1}
    // means the indexes 1 and 2.
    const SAFEARRAYBOUND bounds[] = {{2, 1}, {3, 0}};
    SAFEARRAY* array = SafeArrayCreate(VT_I4, 2, bounds);
    for (std::int32_t i = 1; i <= 2; ++i) {
        for (std::int32_t j = 0; j <= 2; ++j) {
            const std::int32_t index[] = {i, j};
            std::int32_t element = 10 * i + j;
            // SafeArrayPutElement takes actual indexes, lower bound included, with dimension 1
            // first. That is why i runs from 1 and j from 0.
            SafeArrayPutElement(array, index, &element);
        }
    }
    // The caller owns the array and must destroy it.
    return array;
}

// The first index changes fastest: 10 is element (1, 0) and 20 is (2, 0), followed by 11 and 21
// for second index 1. The record takes 2 + 4 + 16 + 24 = 46 bytes.
const Bytes kTwoByThree{
    0x03, 0x00,                                 // element type
    0x02, 0x00, 0x00, 0x00,                     // dimensions
    0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, // dimension 1: from 1, 2 elements
    0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, // dimension 2: from 0, 3 elements
    10, 0, 0, 0, 20, 0, 0, 0,                   // second index 0
    11, 0, 0, 0, 21, 0, 0, 0,                   // second index 1
    12, 0, 0, 0, 22, 0, 0, 0,                   // second index 2
};

TEST(ArchiveSafeArray, IsTheShapeThenTheRowsOfDimensionOne)
{
    ArrayOwner written(MakeTwoByThree());
    ArchiveMemory archive;
    archive.WriteSafeArray(written.array);
    EXPECT_EQ(Contents(archive), kTwoByThree);

    archive.Seek(0, Archive::Begin);
    ArrayOwner read(archive.ReadSafeArray());
    // An ASSERT, because the bound and element calls below need both dimensions to exist.
    ASSERT_EQ(SafeArrayGetDim(read.array), 2u);
    std::int32_t lower = 0;
    std::int32_t upper = 0;
    SafeArrayGetLBound(read.array, 1, &lower);
    SafeArrayGetUBound(read.array, 1, &upper);
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(upper, 2);
    // Element (2, 1) is 10 * 2 + 1 = 21. With rows and columns exchanged, a different value would
    // be found here.
    const std::int32_t index[] = {2, 1};
    std::int32_t element = 0;
    SafeArrayGetElement(read.array, index, &element);
    EXPECT_EQ(element, 21);
}

TEST(ArchiveSafeArray, ThreeDimensionsCountTheSecondFastest)
{
    const SAFEARRAYBOUND bounds[] = {{2, 0}, {2, 0}, {2, 0}};
    ArrayOwner written(SafeArrayCreate(VT_UI1, 3, bounds));
    for (std::int32_t k = 0; k < 2; ++k) {
        for (std::int32_t j = 0; j < 2; ++j) {
            for (std::int32_t i = 0; i < 2; ++i) {
                const std::int32_t index[] = {i, j, k};
                // The digits of the value spell its indexes: k = 1, j = 0, i = 1 gives 101. The
                // order of the stored bytes can be read off directly.
                std::uint8_t element = static_cast<std::uint8_t>(100 * k + 10 * j + i);
                SafeArrayPutElement(written.array, index, &element);
            }
        }
    }
    ArchiveMemory archive;
    archive.WriteSafeArray(written.array);
    const Bytes bytes = Contents(archive);
    // Eight one-byte elements end the record. i changes fastest, then j, then k, which gives 0, 1,
    // 10, 11 before the values from 100 on.
    EXPECT_EQ(Bytes(bytes.end() - 8, bytes.end()), (Bytes{0, 1, 10, 11, 100, 101, 110, 111}));
}

TEST(ArchiveSafeArray, AnArrayOfTextsKeepsItsShapeOnly)
{
    ArrayOwner written(SafeArrayCreateVector(VT_BSTR, 5, 2));
    const std::int32_t first[] = {5};
    BSTR text = SysAllocString(u"kept out");
    // SafeArrayPutElement stores its own copy of a BSTR, so the local string still has to be
    // freed.
    SafeArrayPutElement(written.array, first, text);
    SysFreeString(text);

    ArchiveMemory archive;
    archive.WriteSafeArray(written.array);
    // The 14 bytes are the element type, the number of dimensions, the lower bound 5 and the
    // length 2. No text and no placeholder for it follows.
    EXPECT_EQ(Contents(archive), (Bytes{0x08, 0x00, 1, 0, 0, 0, 5, 0, 0, 0, 2, 0, 0, 0}));

    archive.Seek(0, Archive::Begin);
    ArrayOwner read(archive.ReadSafeArray());
    VARTYPE type = VT_EMPTY;
    SafeArrayGetVartype(read.array, &type);
    EXPECT_EQ(type, VT_BSTR);
    BSTR element = nullptr;
    SafeArrayGetElement(read.array, first, &element);
    // SysStringLen returns 0 for a null BSTR too, so it doesn't matter whether the element is null
    // or empty.
    EXPECT_EQ(SysStringLen(element), 0u);
    SysFreeString(element);
}

TEST(ArchiveSafeArray, AnArrayWithoutDimensionsCannotBeRead)
{
    testbytes::Blob blob({0x03, 0x00, 0x00, 0x00, 0x00, 0x00});
    try {
        // If the read succeeded against expectation, the result would be destroyed before FAIL
        // reports it.
        SafeArrayDestroy(blob.archive.ReadSafeArray());
        FAIL() << "no exception";
    } catch (const Archive::Exception& e) {
        // The exact code is left open; it just has to be a failure HRESULT.
        EXPECT_TRUE(FAILED(e.GetHResult()));
    }
}

TEST(ArchiveSafeArray, ShortElementDataRaisesEndOfFile)
{
    Bytes stored = kTwoByThree;
    // The shape stays whole and 23 of the 24 element bytes remain, so the failure comes after the
    // array's size is known.
    stored.pop_back();
    testbytes::Blob blob(stored);
    EXPECT_THROW(SafeArrayDestroy(blob.archive.ReadSafeArray()), Archive::EndOfFile);
}

} // namespace
