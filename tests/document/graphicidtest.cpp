// The ids of the graphics the back ends hand out: the MD5 digest of a prefix with its zero
// byte, then the text as UTF-16LE and any further bytes, against digests made elsewhere.

#include "document/graphicid.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <string>

namespace {

std::string Hex(const GraphicId& id)
{
    std::string text;
    for (const std::uint8_t byte : id) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", byte);
        text += digits;
    }
    return text;
}

struct IdCase {
    const char* name;
    QByteArray prefix;
    const char16_t* text;
    QByteArray further;
    const char* digest;
};

class GraphicIdOf : public ::testing::TestWithParam<IdCase> {};

TEST_P(GraphicIdOf, IsTheDigestOfPrefixTextAndFurtherBytes)
{
    const IdCase& c = GetParam();
    EXPECT_EQ(Hex(MakeGraphicId(c.prefix, QString::fromUtf16(c.text), c.further)), c.digest);
}

const char16_t kKey[] = u"AbCdEfGhIjKlMnOpQrStUv";

INSTANTIATE_TEST_SUITE_P(Kinds, GraphicIdOf,
    ::testing::Values(
        IdCase{"FileGraphic", QByteArray("graphic/", 9), u"/photos/logo.png", {}, "5d6beb2cb6b3e59d6cf4ee69f2121e63"},
        IdCase{"JobDatabaseRecord", QByteArray("graphic/", 9), kKey, {}, "c26cfbcb56c8548ae89fe6f0b857e4ff"},
        IdCase{"AuxiliaryStore", QByteArray("sql/graphic/aux/", 17), kKey, {}, "d221a3d937ce00e2152cbbf7800db634"},
        IdCase{"SourceFileBeyondLatin1", QByteArray("graphic/file/", 14), u"/photos/\u00c4 logo.png", {},
            "ad7fcfb8544c97e5fa13dd4c9bd8828c"},
        IdCase{"JobFileWithBitmaps", QByteArray("graphic", 8), kKey, QByteArray("\x01\x00\x00\x00", 4),
            "8e4ad0e0fc2e7464a53534f727b8a90a"},
        IdCase{"JobFileWithoutBitmaps", QByteArray("graphic", 8), kKey, QByteArray(4, '\0'),
            "f05e4bef3e8cd4f16a5443d864b76e41"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
