// The identifications of order items: their keys (digests of the set texts behind their
// names) and their labels.
#include "document/orders/orderitemidentify.h"

#include "foundation/archive/base64.h"
#include "foundation/archive/md5.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <memory>
#include <string>

namespace {

// The key worked out from the bytes a key is defined to hash.
QString KeyOfBytes(const QByteArray& bytes)
{
    // An MD5 digest is 16 bytes, which Base64 without padding turns into the 22 characters of a
    // key.
    std::array<std::uint8_t, 16> digest{};
    MD5Digest(digest, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return QString::fromStdString(EncodeDigest(digest));
}

QByteArray Utf16(const QString& text)
{
    // Two bytes for each UTF-16 unit, in the byte order of the machine, without the terminating
    // zero. QByteArray copies them, so the result does not depend on the text living on.
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

TEST(OrderItemIdentification, ASubjectKnownByItsLastNameHasTheKnownKey)
{
    const COrderItemIdentifiySubject subject(QStringLiteral("abc"), {}, {}, {}, {});
    // A literal key, not one from KeyOfBytes: it pins the hashed bytes and the encoding together,
    // so a change to either shows here even if the helper changes with it.
    EXPECT_EQ(subject.GetKey(), QStringLiteral("iWy7vbl8cbXctPSBjKFHxA"));
    EXPECT_EQ(subject.GetKind(), CObjectRef::kSubject);
    EXPECT_TRUE(subject.IsValid());
}

struct LabelCase {
    const char* name;
    // Held by pointer to the base class, so that one table can mix subjects, families and folders.
    std::shared_ptr<const COrderItemIdentifiyObject> identification;
    const char* label;
};

class OrderItemIdentificationLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(OrderItemIdentificationLabel, ShowsTheSetTextsInFieldOrder)
{
    EXPECT_EQ(GetParam().identification->GetLabel(), QString::fromUtf8(GetParam().label));
}

// Each text is different, so a label shows which constructor argument went to which place.
const QString a = QStringLiteral("a");
const QString b = QStringLiteral("b");
const QString one = QStringLiteral("1");
const QString c = QStringLiteral("c");
const QString d = QStringLiteral("d");

// A text that is not set takes its brackets with it, but the first text of a subject or folder
// keeps its comma even when no second name follows, hence "50%1,". That case also guards against
// building the label with chained QString::arg calls, which would take the %1 inside the text for
// a place to fill.
INSTANTIATE_TEST_SUITE_P(
    , OrderItemIdentificationLabel,
    ::testing::Values(
        LabelCase{"Subject", std::make_shared<COrderItemIdentifiySubject>(a, b, one, c, d), "a, b (1) [c] {d}"},
        LabelCase{"Family", std::make_shared<COrderItemIdentifiyFamily>(a, b, one, c, d), "a - b (1) [c] {d}"},
        LabelCase{"Folder", std::make_shared<COrderItemIdentifiyFolder>(a, one, c, d), "a, (1) [c] {d}"},
        LabelCase{"FolderById", std::make_shared<COrderItemIdentifiyFolder>(QString(), QStringLiteral("17"),
                                                                            QString(), QString()),
                  "(17)"},
        LabelCase{"SubjectExtraOnly",
                  std::make_shared<COrderItemIdentifiySubject>(QString(), QString(), QString(), QString(), d), "{d}"},
        LabelCase{"PercentInAText",
                  std::make_shared<COrderItemIdentifiySubject>(QStringLiteral("50%1"), QString(), QString(),
                                                               QString(), QString()),
                  "50%1,"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OrderItemIdentification, WithNoTextSetThereIsNoKeyAndNoLabel)
{
    // Each {} is a null QString, so no field counts as set and there is nothing to hash.
    const COrderItemIdentifiySubject subject({}, {}, {}, {}, {});
    EXPECT_FALSE(subject.IsValid());
    EXPECT_EQ(subject.GetKey(), QString());
    EXPECT_EQ(subject.GetLabel(), QString());
    const COrderItemIdentifiyFolder folder({}, {}, {}, {});
    EXPECT_FALSE(folder.IsValid());
    EXPECT_EQ(folder.GetKey(), QString());
}

TEST(OrderItemIdentification, EveryTextIsHashedBehindItsOwnName)
{
    // Run together without their names, "ab" + "c" and "a" + "bc" would be the same bytes and give
    // the same key.
    const COrderItemIdentifiySubject first(QStringLiteral("ab"), QStringLiteral("c"), {}, {}, {});
    const COrderItemIdentifiySubject second(QStringLiteral("a"), QStringLiteral("bc"), {}, {}, {});
    EXPECT_NE(first.GetKey(), second.GetKey());
    const COrderItemIdentifiySubject extraOnly({}, {}, {}, {}, QStringLiteral("d"));
    // The length 19 takes in the zero that ends the literal: 18 characters and the zero byte are
    // hashed before the first name. The names that follow are added without their zeros.
    EXPECT_EQ(extraOnly.GetKey(), KeyOfBytes(QByteArray("orderitem-subject/", 19) + "extra:" + Utf16(d)));
}

TEST(OrderItemIdentification, AFolderHashesItsExtraTextBeforeItsFolder)
{
    const COrderItemIdentifiyFolder folder({}, {}, QStringLiteral("x"), QStringLiteral("y"));
    // The hashing order differs from the order of the constructor and the label, where the folder
    // text x comes before the extra text y. Keys already stored would no longer match if the two
    // were swapped.
    EXPECT_EQ(folder.GetKey(), KeyOfBytes(QByteArray("orderitem-folder/", 18) + "extra:" + Utf16(QStringLiteral("y"))
                                          + "folder:" + Utf16(QStringLiteral("x"))));
    EXPECT_EQ(folder.GetLabel(), QStringLiteral("[x] {y}"));
}

TEST(OrderItemIdentification, KindsWithOneNameHaveDifferentKeys)
{
    // Both hold only the name "a"; what sets the keys apart is the prefix with the kind's name
    // that is hashed first.
    const COrderItemIdentifiyFolder folder(a, {}, {}, {});
    const COrderItemIdentifiyFamily family(a, {}, {}, {}, {});
    EXPECT_NE(folder.GetKey(), family.GetKey());
    EXPECT_EQ(family.GetKey(), KeyOfBytes(QByteArray("orderitem-family/", 18) + "name:" + Utf16(a)));
}

TEST(OrderItemIdentification, ATextBeyondAsciiIsHashedAsUtf16LittleEndian)
{
    const COrderItemIdentifiySubject subject(QStringLiteral("é"), {}, {}, {}, {});
    // é is U+00E9, so its low byte E9 comes first and then 00. The explicit length 2 keeps that
    // zero, at which a plain C string would end.
    EXPECT_EQ(subject.GetKey(),
              KeyOfBytes(QByteArray("orderitem-subject/", 19) + "lastname:" + QByteArray("\xE9\x00", 2)));
    EXPECT_EQ(subject.GetKey(), QStringLiteral("R7BkYd_7kyVTHEmo-fR-Zg"));
}

TEST(OrderItemIdentification, ACloneIsAnIndependentCopyOfTheSameKind)
{
    const COrderItemIdentifiyFamily family(a, b, one, c, d);
    const std::unique_ptr<COrderItemIdentifiyObject> clone = family.Clone();
    // Clone returns a pointer to the base class, so the cast is what proves that the kind survived
    // the copy.
    ASSERT_TRUE(dynamic_cast<COrderItemIdentifiyFamily*>(clone.get()));
    EXPECT_NE(clone.get(), &family);
    EXPECT_EQ(clone->GetFieldTexts(), family.GetFieldTexts());
    EXPECT_EQ(clone->GetKey(), family.GetKey());
}

TEST(OrderItemIdentification, NoneIsKindZeroWithoutKeyOrLabel)
{
    const COrderItemIdentifiyNone& none = COrderItemIdentifiyNone::Instance();
    // Instance hands out the same object each time, so its address can be compared.
    EXPECT_EQ(&none, &COrderItemIdentifiyNone::Instance());
    EXPECT_EQ(none.GetKind(), 0);
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(none.GetKey(), QString());
    EXPECT_EQ(none.GetLabel(), QString());
    // Cloning the shared object gives a new object of its class, not null.
    EXPECT_TRUE(dynamic_cast<COrderItemIdentifiyNone*>(none.Clone().get()));
}

} // namespace
