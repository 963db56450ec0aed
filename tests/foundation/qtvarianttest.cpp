/*
 * Checks how QVariantToVariant turns a QVariant into an OLE VARIANT, first the resulting type for
 * a table of Qt types, then the values themselves.
 */
#include "foundation/records/qtvariant.h"

#include "oleauto/bstr.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QVariant>

#include <ostream>
#include <string>

namespace {

struct TypeCase {
    const char* test;
    QVariant value;
    VARTYPE vt;
};

void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.test; }

class QVariantToVariantType : public ::testing::TestWithParam<TypeCase> {};

TEST_P(QVariantToVariantType, FollowsTheQtType)
{
    EXPECT_EQ(QVariantToVariant(GetParam().value).vt(), GetParam().vt);
}

// Types without a mapping become VT_EMPTY instead of a near match: a bool is not made a number,
// and a QDateTime does not lose its time to become a date. OLE dates end with the year 9999, so
// the first day of 10000 is empty too.
INSTANTIATE_TEST_SUITE_P(
    Types, QVariantToVariantType,
    ::testing::Values(TypeCase{"Int", QVariant(-7), VT_I4}, TypeCase{"UInt", QVariant(7u), VT_I4},
                      TypeCase{"Double", QVariant(2.5), VT_R8}, TypeCase{"Float", QVariant(2.5f), VT_R8},
                      TypeCase{"Text", QVariant(QStringLiteral("Anna")), VT_BSTR},
                      TypeCase{"Date", QVariant(QDate(2021, 3, 4)), VT_DATE},
                      TypeCase{"Invalid", QVariant(), VT_EMPTY}, TypeCase{"Bool", QVariant(true), VT_EMPTY},
                      TypeCase{"LongLong", QVariant(qlonglong(5)), VT_EMPTY},
                      TypeCase{"DateTime", QVariant(QDateTime(QDate(2021, 3, 4), QTime(10, 0))), VT_EMPTY},
                      TypeCase{"BeyondTheDateRange", QVariant(QDate(10000, 1, 1)), VT_EMPTY}),
    [](const auto& info) { return std::string(info.param.test); });

TEST(QVariantToVariant, KeepsTheValue)
{
    EXPECT_EQ(QVariantToVariant(QVariant(-7)).get().lVal, -7);
    EXPECT_EQ(QVariantToVariant(QVariant(0xFFFFFFFFu)).get().lVal, -1) << "the same 32 bits";
    EXPECT_EQ(QVariantToVariant(QVariant(2.5)).get().dblVal, 2.5);

    // Kept in a variable because the BSTR belongs to the variant and would be freed with a
    // temporary.
    const oleauto::Variant text = QVariantToVariant(QVariant(QStringLiteral("Anna")));
    EXPECT_EQ(QString::fromUtf16(text.get().bstrVal), QStringLiteral("Anna"));

    // OLE dates count days from 30 December 1899; 4 March 2021 is day 44259.
    EXPECT_EQ(QVariantToVariant(QVariant(QDate(2021, 3, 4))).get().date, 44259.0) << "midnight of the day";
}

} // namespace
