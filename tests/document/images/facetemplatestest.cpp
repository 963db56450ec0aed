/*
 * Checks the stored form of a face template, which is the MD5 digest of the plain value followed
 * by the enciphered value, while the type stays readable beside it. Decoding has to give the plain
 * value back, or an empty one when the stored bytes cannot be right.
 */
#include "document/images/facetemplates.h"
#include "foundation/archive/md5.h"

#include <gtest/gtest.h>

namespace {

TEST(FaceTemplates, EncodingThenDecodingGivesTheTemplateBack)
{
    const FaceTemplate plain{2460234, QByteArray("a recognition template \x01\x02\xff", 27)};
    const FaceTemplate stored = EncodeFaceTemplate(plain);
    EXPECT_EQ(stored.type, plain.type);
    ASSERT_GT(stored.value.size(), 16);
    const auto digest = MD5OfByteArray(plain.value);
    EXPECT_EQ(stored.value.left(16), QByteArray(reinterpret_cast<const char*>(digest.data()), 16));
    EXPECT_FALSE(stored.value.contains(plain.value));

    const FaceTemplate decoded = DecodeFaceTemplate(stored);
    EXPECT_EQ(decoded.type, plain.type);
    EXPECT_EQ(decoded.value, plain.value);
}

TEST(FaceTemplates, TheSameTemplateIsStoredAlikeWhateverItsType)
{
    const QByteArray value("same template");
    // Only the digest in front is compared; it depends on the value alone.
    EXPECT_EQ(EncodeFaceTemplate({1, value}).value.left(16), EncodeFaceTemplate({2, value}).value.left(16));
}

TEST(FaceTemplates, AValueTooShortForADigestGivesNoTemplate)
{
    // One byte less than the 16 of a digest. Here the type is lost too and comes back as 0.
    const FaceTemplate decoded = DecodeFaceTemplate({7, QByteArray(15, 'x')});
    EXPECT_EQ(decoded.type, 0);
    EXPECT_TRUE(decoded.value.isEmpty());
}

TEST(FaceTemplates, ADamagedCipherGivesAnEmptyTemplate)
{
    FaceTemplate stored = EncodeFaceTemplate({5, QByteArray("template bytes to damage")});
    // One bit of the last byte is flipped, so the digest in front stays whole and the damage lies
    // in the cipher. The type survives, the value does not.
    stored.value[stored.value.size() - 1] = static_cast<char>(stored.value.back() ^ 0x40);
    const FaceTemplate decoded = DecodeFaceTemplate(stored);
    EXPECT_EQ(decoded.type, 5);
    EXPECT_TRUE(decoded.value.isEmpty());
}

TEST(FaceTemplates, TheKeyOfTheEmptyDigestKeepsTheSignedBytesMark)
{
    EXPECT_EQ(DeriveFaceTemplateKey(MD5OfByteArray(QByteArray())), 0xE980F69813F8427EULL);
}

} // namespace
