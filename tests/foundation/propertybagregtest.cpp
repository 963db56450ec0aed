/*
 * Tests PropertyBagReg, a COM property bag that keeps its values in one registry key, inside a
 * temporary settings folder. The fixture opens a bag for reading and writing, and its tests look
 * at the same key through a separate RegKey, so what is stored is checked apart from what the bag
 * reads back. The tests without the fixture cover bags with no key, with a second key or with
 * read-only rights, then the COM reference count and the deletion of a whole key tree.
 */
#include "foundation/files/propertybagreg.h"

#include "platform/registry/temporarysettings.h"
#include "win/win32error.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using qyv::PropertyBagReg;

const QString kKey = QStringLiteral("Software\\Vellacord\\Brevanto\\Print\\{3F2504E0-4F89-11D3-9A0C-0305E82C3301}");

// A VARIANT the test owns.
class Value {
public:
    // VariantClear reads the type field, so the variant has to be initialised before the
    // destructor can run on it.
    Value() { VariantInit(&v); }
    ~Value() { VariantClear(&v); }
    // A copy would hold the same BSTR, and both destructors would free it.
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;
    VARIANT v;
};

// Overwrites the variant without clearing it, so it must not own anything yet. The number is cut
// to the width of the type, and a type not listed gets its tag but no value. A VT_BOOL keeps the
// raw number, which lets a test pass 5 as a true that is not VARIANT_TRUE.
void Set(VARIANT& v, VARTYPE type, std::int64_t number)
{
    VariantInit(&v);
    v.vt = type;
    switch (type) {
    case VT_I1: v.cVal = static_cast<std::int8_t>(number); break;
    case VT_I2: v.iVal = static_cast<std::int16_t>(number); break;
    case VT_I4: v.lVal = static_cast<std::int32_t>(number); break;
    case VT_INT: v.intVal = static_cast<int>(number); break;
    case VT_UI1: v.bVal = static_cast<std::uint8_t>(number); break;
    case VT_UI2: v.uiVal = static_cast<std::uint16_t>(number); break;
    case VT_UI4: v.ulVal = static_cast<std::uint32_t>(number); break;
    case VT_UINT: v.uintVal = static_cast<unsigned>(number); break;
    case VT_BOOL: v.boolVal = static_cast<VARIANT_BOOL>(number); break;
    default: break;
    }
}

// Widens the member that the type tag selects, keeping its sign: 0xFFFFFFFF comes back as
// 4294967295 from a VT_UI4, while VARIANT_TRUE comes back as -1. The -999 for other types matches
// no expected value in the table, so a wrong type fails the comparison.
std::int64_t NumberOf(const VARIANT& v)
{
    switch (v.vt) {
    case VT_I1: return v.cVal;
    case VT_I2: return v.iVal;
    case VT_I4: return v.lVal;
    case VT_INT: return v.intVal;
    case VT_UI1: return v.bVal;
    case VT_UI2: return v.uiVal;
    case VT_UI4: return v.ulVal;
    case VT_UINT: return v.uintVal;
    case VT_BOOL: return v.boolVal;
    default: return -999;
    }
}

class PropertyBagTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_settings.isValid());
        // Asking for the right to set values makes this succeed although the key does not exist
        // yet; a bag opened only for reading fails on a missing key. A failed assertion here keeps
        // the test body from running.
        ASSERT_EQ(m_bag.OpenKey(HKEY_CURRENT_USER, kKey, qyv::KEY_QUERY_VALUE | qyv::KEY_SET_VALUE), S_OK);
    }

    // The bag's key as the registry holds it; closed, so that it holds nothing, when the key
    // is gone with its last value.
    RegKey Stored() const
    {
        RegKey key;
        key.Open(HKEY_CURRENT_USER, kKey);
        return key;
    }

    // Declared before the bag so that it is destroyed after it: the bag lets go of its key while
    // the folder still exists.
    TemporarySettingsFolder m_settings;
    PropertyBagReg m_bag;
};

// One number to write and what must come of it. Only one of `stored` and `text` is compared, as
// `kind` decides; the other is filled with 0 or nullptr. `readBack` differs from `value` only
// where a boolean is normalised.
struct NumberCase {
    const char* name;
    VARTYPE type;
    std::int64_t value;
    DWORD kind;
    DWORD stored;       // REG_DWORD
    const char* text;   // REG_SZ
    std::int64_t readBack;
};

// GoogleTest finds this by argument type and prints the name in its messages instead of the raw
// bytes of the struct.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class PropertyBagNumbers : public PropertyBagTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(PropertyBagNumbers, AreStoredAsTheirKindAndReadBackAsTheAskedType)
{
    const NumberCase& c = GetParam();
    Value written;
    Set(written.v, c.type, c.value);
    ASSERT_EQ(m_bag.Write(u"Value", &written.v), S_OK);

    // Looks past the bag at the registry itself; otherwise a wrong kind that the bag writes and
    // reads consistently would go unnoticed.
    const RegKey key = Stored();
    DWORD kind = REG_NONE;
    ASSERT_EQ(key.QueryType(QStringLiteral("Value"), kind), ERROR_SUCCESS);
    EXPECT_EQ(kind, c.kind);
    if (c.kind == REG_DWORD) {
        DWORD stored = 0;
        key.QueryDWORD(QStringLiteral("Value"), stored);
        EXPECT_EQ(stored, c.stored);
    } else {
        QString stored;
        key.QueryString(QStringLiteral("Value"), stored);
        EXPECT_EQ(stored, QString::fromLatin1(c.text));
    }

    Value read;
    // The type set before the call is the request: Read converts the stored value to it. For -5 as
    // VT_I4 the registry holds the text "-5", which must become the number again.
    read.v.vt = c.type;
    ASSERT_EQ(m_bag.Read(u"Value", &read.v, nullptr), S_OK);
    EXPECT_EQ(read.v.vt, c.type);
    EXPECT_EQ(NumberOf(read.v), c.readBack);
}

// Negative numbers go to text, since a REG_DWORD is unsigned, and the others go to a REG_DWORD.
// The rows sit at the edges of that rule: 0 is still a REG_DWORD, and so is 0xFFFFFFFF from a
// VT_UI4. The VT_BOOL 5 is stored as 1 and read back as VARIANT_TRUE, not as 5. The lowest int is
// written as -2147483647 - 1 because 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Types, PropertyBagNumbers,
    ::testing::Values(NumberCase{"NegativeI1", VT_I1, -3, REG_SZ, 0, "-3", -3},
                      NumberCase{"I1", VT_I1, 100, REG_DWORD, 100, nullptr, 100},
                      NumberCase{"NegativeI2", VT_I2, -300, REG_SZ, 0, "-300", -300},
                      NumberCase{"I2", VT_I2, 300, REG_DWORD, 300, nullptr, 300},
                      NumberCase{"NegativeI4", VT_I4, -5, REG_SZ, 0, "-5", -5},
                      NumberCase{"ZeroI4", VT_I4, 0, REG_DWORD, 0, nullptr, 0},
                      NumberCase{"NegativeInt", VT_INT, -2147483647 - 1, REG_SZ, 0, "-2147483648", -2147483647 - 1},
                      NumberCase{"Int", VT_INT, 2147483647, REG_DWORD, 2147483647, nullptr, 2147483647},
                      NumberCase{"UI1", VT_UI1, 200, REG_DWORD, 200, nullptr, 200},
                      NumberCase{"UI2", VT_UI2, 65535, REG_DWORD, 65535, nullptr, 65535},
                      NumberCase{"UI4", VT_UI4, 0xFFFFFFFF, REG_DWORD, 0xFFFFFFFF, nullptr, 0xFFFFFFFF},
                      NumberCase{"UInt", VT_UINT, 42, REG_DWORD, 42, nullptr, 42},
                      NumberCase{"True", VT_BOOL, VARIANT_TRUE, REG_DWORD, 1, nullptr, VARIANT_TRUE},
                      NumberCase{"AnyNonZeroIsTrue", VT_BOOL, 5, REG_DWORD, 1, nullptr, VARIANT_TRUE},
                      NumberCase{"False", VT_BOOL, VARIANT_FALSE, REG_DWORD, 0, nullptr, VARIANT_FALSE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropertyBagTest, TextsAreStoredAsTextsAndReadBackAsBstrs)
{
    Value text;
    text.v.vt = VT_BSTR;
    // The variant owns this string from here on, and the destructor of Value frees it.
    text.v.bstrVal = oleauto::AllocBstr(u"Matt finish");
    ASSERT_EQ(m_bag.Write(u"Paper", &text.v), S_OK);
    Value none;
    none.v.vt = VT_BSTR;
    // A null BSTR stands for an empty text, so it is stored as one. It does not delete the value,
    // as VT_EMPTY does.
    none.v.bstrVal = nullptr;
    ASSERT_EQ(m_bag.Write(u"Empty", &none.v), S_OK);

    QString stored;
    EXPECT_EQ(Stored().QueryString(QStringLiteral("Empty"), stored), ERROR_SUCCESS);
    EXPECT_TRUE(stored.isEmpty());
    Value read;
    // A fresh Value is VT_EMPTY, which asks for no particular type, so the stored kind decides and
    // a REG_SZ arrives as a BSTR.
    ASSERT_EQ(m_bag.Read(u"Paper", &read.v, nullptr), S_OK);
    ASSERT_EQ(read.v.vt, VT_BSTR);
    EXPECT_EQ(oleauto::ToQString(read.v.bstrVal), QStringLiteral("Matt finish"));
}

TEST_F(PropertyBagTest, NumbersReadWithoutATypeAreUnsigned)
{
    Value number;
    Set(number.v, VT_UI4, 0xFFFFFFFF);
    ASSERT_EQ(m_bag.Write(u"Mask", &number.v), S_OK);

    Value plain;
    ASSERT_EQ(m_bag.Read(u"Mask", &plain.v, nullptr), S_OK);
    EXPECT_EQ(plain.v.vt, VT_UI4);
    EXPECT_EQ(plain.v.ulVal, 0xFFFFFFFFu);
    // Asked for a signed type, the same bits are a signed number.
    Value signedValue;
    signedValue.v.vt = VT_I4;
    ASSERT_EQ(m_bag.Read(u"Mask", &signedValue.v, nullptr), S_OK);
    EXPECT_EQ(signedValue.v.lVal, -1);
    // A text asked for as a number that it is not gives the conversion's failure.
    Value text;
    text.v.vt = VT_BSTR;
    text.v.bstrVal = oleauto::AllocBstr(u"glossy");
    ASSERT_EQ(m_bag.Write(u"Paper", &text.v), S_OK);
    Value asNumber;
    asNumber.v.vt = VT_I4;
    EXPECT_EQ(m_bag.Read(u"Paper", &asNumber.v, nullptr), DISP_E_TYPEMISMATCH);
}

TEST_F(PropertyBagTest, AMissingValueIsABadArgumentAndEmptiesTheVariant)
{
    Value read;
    // Filled beforehand, so that the VT_EMPTY below can only come from the failed Read.
    Set(read.v, VT_I4, 7);
    EXPECT_EQ(m_bag.Read(u"Missing", &read.v, nullptr), E_INVALIDARG);
    EXPECT_EQ(read.v.vt, VT_EMPTY);
}

TEST_F(PropertyBagTest, EmptyValuesDeleteAndDeletingWhatIsNotThereSucceeds)
{
    Value number;
    Set(number.v, VT_I4, 12);
    ASSERT_EQ(m_bag.Write(u"Copies", &number.v), S_OK);
    // The first pass deletes the stored 12; the later two find nothing to delete and must still
    // succeed.
    for (VARTYPE empty : {VT_EMPTY, VT_NULL, VT_VOID}) {
        Value nothing;
        nothing.v.vt = empty;
        EXPECT_EQ(m_bag.Write(u"Copies", &nothing.v), S_OK) << empty;
    }
    DWORD kind = REG_NONE;
    EXPECT_EQ(Stored().QueryType(QStringLiteral("Copies"), kind), ERROR_FILE_NOT_FOUND);
}

// Both refused writes return E_FAIL but leave the caller's variant in different states: the VT_R8
// keeps its type, while the by-reference one comes back as VT_EMPTY. A caller cannot count on a
// variant being intact after a failed Write.
TEST_F(PropertyBagTest, OtherTypesAreNotStored)
{
    Value real;
    real.v.vt = VT_R8;
    real.v.dblVal = 1.5;
    EXPECT_EQ(m_bag.Write(u"Gamma", &real.v), E_FAIL);
    EXPECT_EQ(real.v.vt, VT_R8);

    std::int32_t target = 3;
    Value reference;
    reference.v.vt = VT_I4 | VT_BYREF;
    // Points at a local variable. VariantClear does not free what a by-reference variant points
    // to, so Value may hold it.
    reference.v.plVal = &target;
    EXPECT_EQ(m_bag.Write(u"Gamma", &reference.v), E_FAIL);
    EXPECT_EQ(reference.v.vt, VT_EMPTY);

    DWORD kind = REG_NONE;
    EXPECT_EQ(Stored().QueryType(QStringLiteral("Gamma"), kind), ERROR_FILE_NOT_FOUND);
}

TEST_F(PropertyBagTest, KindsTheBagNeverWritesAreNotRead)
{
    // A second handle on the bag's key plants the kinds directly, since the bag itself offers no
    // way to write them.
    RegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kKey), ERROR_SUCCESS);
    // The length is given because the bytes are data, not a text ended by a zero.
    ASSERT_EQ(key.SetBinary(QStringLiteral("Blob"), QByteArray("\x01\x02", 2)), ERROR_SUCCESS);
    ASSERT_EQ(key.SetExpandString(QStringLiteral("Path"), QStringLiteral("%TEMP%")), ERROR_SUCCESS);

    for (const char16_t* name : {u"Blob", u"Path"}) {
        Value read;
        EXPECT_EQ(m_bag.Read(name, &read.v, nullptr), E_FAIL);
    }
}

// Without OpenKey, Write fails with E_FAIL, while Read gives the same E_INVALIDARG as for a
// missing value. Both leave the variant empty, even the one passed in for writing.
TEST(PropertyBag, WithoutAKeyNothingIsReadOrWritten)
{
    PropertyBagReg bag;
    Value number;
    Set(number.v, VT_I4, 1);
    EXPECT_EQ(bag.Write(u"On", &number.v), E_FAIL);
    EXPECT_EQ(number.v.vt, VT_EMPTY);
    Value read;
    Set(read.v, VT_I4, 1);
    EXPECT_EQ(bag.Read(u"On", &read.v, nullptr), E_INVALIDARG);
    EXPECT_EQ(read.v.vt, VT_EMPTY);
}

TEST(PropertyBag, ASecondKeyIsRefusedAndTheFirstStays)
{
    TemporarySettingsFolder settings;
    PropertyBagReg bag;
    ASSERT_EQ(bag.OpenKey(HKEY_CURRENT_USER, kKey, qyv::KEY_SET_VALUE), S_OK);
    EXPECT_EQ(bag.OpenKey(HKEY_CURRENT_USER, QStringLiteral("Software\\Other"), qyv::KEY_SET_VALUE), E_UNEXPECTED);

    Value number;
    Set(number.v, VT_I4, 9);
    // Finding the 9 under the first path shows that the refused OpenKey did not move or close the
    // bag's key.
    ASSERT_EQ(bag.Write(u"Kernel", &number.v), S_OK);
    RegKey key;
    DWORD stored = 0;
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, kKey), ERROR_SUCCESS);
    EXPECT_EQ(key.QueryDWORD(QStringLiteral("Kernel"), stored), ERROR_SUCCESS);
    EXPECT_EQ(stored, 9u);
}

TEST(PropertyBag, ReadingOpensOnlyAKeyThatIsThereAndCannotWrite)
{
    TemporarySettingsFolder settings;
    PropertyBagReg missing;
    // With read rights only, the missing key is reported and not created. This has to run before
    // the key is made below.
    EXPECT_EQ(missing.OpenKey(HKEY_CURRENT_USER, kKey, qyv::KEY_READ), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));

    RegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kKey), ERROR_SUCCESS);
    ASSERT_EQ(key.SetDWORD(QStringLiteral("On"), 1), ERROR_SUCCESS);
    PropertyBagReg reader;
    ASSERT_EQ(reader.OpenKey(HKEY_CURRENT_USER, kKey, qyv::KEY_QUERY_VALUE), S_OK);
    Value read;
    // Asks for the stored 1 as a boolean, which must arrive as VARIANT_TRUE, that is -1 and not 1.
    read.v.vt = VT_BOOL;
    ASSERT_EQ(reader.Read(u"On", &read.v, nullptr), S_OK);
    EXPECT_EQ(read.v.boolVal, VARIANT_TRUE);

    Value number;
    Set(number.v, VT_I4, 0);
    // The write tries 0 over the stored 1, so a write that went through despite the error would
    // show in the value read afterwards.
    EXPECT_EQ(reader.Write(u"On", &number.v), HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED));
    DWORD stored = 0;
    EXPECT_EQ(key.QueryDWORD(QStringLiteral("On"), stored), ERROR_SUCCESS);
    EXPECT_EQ(stored, 1u);
}

// The count starts at 1 and the two successful queries raise it to 3, so the releases return 2, 1
// and 0. The refused query must add nothing and must set the pointer to null, replacing the answer
// left by the query before it.
TEST(PropertyBag, AnswersOnlyItsOwnInterfacesAndCountsReferences)
{
    auto* bag = new PropertyBagReg;
    void* answer = nullptr;
    EXPECT_EQ(bag->QueryInterface(IID_IPropertyBag, &answer), S_OK);
    EXPECT_EQ(answer, static_cast<IPropertyBag*>(bag));
    EXPECT_EQ(bag->QueryInterface(IID_IUnknown, &answer), S_OK);
    EXPECT_EQ(bag->QueryInterface(IID_IDispatch, &answer), E_NOINTERFACE);
    EXPECT_EQ(answer, nullptr);
    EXPECT_EQ(bag->Release(), 2u);
    EXPECT_EQ(bag->Release(), 1u);
    EXPECT_EQ(bag->Release(), 0u);
}

TEST(DeleteRegistryKeyTree, RemovesTheKeyWithEverythingBelowIt)
{
    TemporarySettingsFolder settings;
    RegKey key;
    // Creating the deepest path makes the keys above it too, so the deletion below has several
    // levels to remove.
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, QStringLiteral("Software\\Vellacord\\Plugins\\Dump\\Pages")), ERROR_SUCCESS);
    ASSERT_EQ(key.SetDWORD(QStringLiteral("Count"), 3), ERROR_SUCCESS);
    // The same RegKey moves on to a sibling of the tree to be deleted, which must survive.
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, QStringLiteral("Software\\Vellacord\\Keep")), ERROR_SUCCESS);
    ASSERT_EQ(key.SetDWORD(QStringLiteral("Count"), 1), ERROR_SUCCESS);

    EXPECT_EQ(DeleteRegistryKeyTree(HKEY_CURRENT_USER, QStringLiteral("Software\\Vellacord\\Plugins")), ERROR_SUCCESS);
    EXPECT_EQ(key.Open(HKEY_CURRENT_USER, QStringLiteral("Software\\Vellacord\\Plugins")), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key.Open(HKEY_CURRENT_USER, QStringLiteral("Software\\Vellacord\\Keep")), ERROR_SUCCESS);
    // Unlike deleting a bag value, deleting a tree that is already gone is reported as an error.
    EXPECT_EQ(DeleteRegistryKeyTree(HKEY_CURRENT_USER, QStringLiteral("Software\\Vellacord\\Plugins")),
              ERROR_FILE_NOT_FOUND);
}

} // namespace
