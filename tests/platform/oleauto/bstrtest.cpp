/*
 * Pins down the memory layout and the null rules of BSTR strings: a byte count in front, UTF-16
 * units, then a zero. Each test allocates its own string, checks it through the length functions,
 * the raw memory or a QString, and frees it again.
 */
#include "oleauto/bstr.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Copies the four bytes in front of the first character with memcpy. The argument must be a
// non-null BSTR, since nothing is checked here.
std::uint32_t PrefixOf(BSTR text)
{
    std::uint32_t prefix = 0;
    std::memcpy(&prefix, reinterpret_cast<const char*>(text) - 4, 4);
    return prefix;
}

TEST(Bstr, CarriesItsByteLengthBeforeTheCharactersAndEndsWithZero)
{
    BSTR text = SysAllocString(u"abc");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(PrefixOf(text), 6u);
    EXPECT_EQ(SysStringLen(text), 3u);
    EXPECT_EQ(SysStringByteLen(text), 6u);
    EXPECT_EQ(text[3], u'\0');
    EXPECT_EQ(std::u16string(text), u"abc");
    SysFreeString(text);
}

TEST(Bstr, LengthComesFromThePrefixSoEmbeddedZerosStay)
{
    const char16_t chars[] = {u'a', u'\0', u'b'};
    BSTR text = SysAllocStringLen(chars, 3);
    EXPECT_EQ(SysStringLen(text), 3u);
    EXPECT_EQ(oleauto::ToQString(text), QString::fromUtf16(chars, 3));
    SysFreeString(text);
}

TEST(Bstr, WithoutSourceTheCharactersAreZeroed)
{
    BSTR text = SysAllocStringLen(nullptr, 4);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(SysStringLen(text), 4u);
    // Index 4 is included on purpose: it is the terminator behind the four counted characters.
    for (int i = 0; i <= 4; ++i)
        EXPECT_EQ(text[i], u'\0');
    SysFreeString(text);
}

TEST(Bstr, ByteLengthMayBeOddAndIsKept)
{
    BSTR text = SysAllocStringByteLen("abc", 3);
    EXPECT_EQ(SysStringByteLen(text), 3u);
    EXPECT_EQ(SysStringLen(text), 1u);
    // Three bytes make one whole character (3 / 2 = 1), and the two bytes after the odd one must
    // be zero.
    EXPECT_EQ(std::memcmp(text, "abc\0\0", 5), 0);
    SysFreeString(text);
}

TEST(Bstr, NullIsAnEmptyStringEverywhere)
{
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_EQ(SysStringByteLen(nullptr), 0u);
    EXPECT_TRUE(oleauto::ToQString(nullptr).isEmpty());
    SysFreeString(nullptr);
}

TEST(Bstr, EmptyTextGivesAnEmptyNonNullString)
{
    BSTR text = oleauto::AllocBstr(QString());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(SysStringLen(text), 0u);
    EXPECT_EQ(text[0], u'\0');
    SysFreeString(text);
}

TEST(Bstr, QStringRoundTripKeepsEveryUtf16Unit)
{
    // A byte-order mark, a character outside the BMP (surrogate pair) and non-Latin text.
    const QString original = QString(QChar(0xFEFF)) + QStringLiteral("Grüße ") + QString::fromUcs4(U"\U0001F600");
    BSTR text = oleauto::AllocBstr(original);
    EXPECT_EQ(SysStringLen(text), static_cast<std::uint32_t>(original.size()));
    EXPECT_EQ(oleauto::ToQString(text), original);
    SysFreeString(text);
}

TEST(Bstr, ReAllocReplacesTheStringAndMayReadFromTheOldOne)
{
    BSTR text = SysAllocString(u"hello world");
    // The source points into the string being replaced, six units in, so its characters must be
    // read before the old memory is released.
    ASSERT_TRUE(SysReAllocStringLen(&text, text + 6, 5));
    EXPECT_EQ(oleauto::ToQString(text), QStringLiteral("world"));
    SysFreeString(text);
}

} // namespace
