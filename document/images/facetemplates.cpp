#include "document/images/facetemplates.h"

#include "foundation/archive/md5.h"
#include "foundation/text/textcipher.h"

#include <algorithm>

namespace {

constexpr int kDigestSize = 16;

} // namespace

std::uint64_t DeriveFaceTemplateKey(const std::array<std::uint8_t, 16>& digest)
{
    std::uint64_t key = 0;
    for (const std::uint8_t byte : digest) {
        // The byte counts as signed: one of 0x80 or more sets the upper bits of the low word.
        const auto widened = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(byte)));
        key = (key << 8) ^ widened;
    }
    return key;
}

FaceTemplate EncodeFaceTemplate(const FaceTemplate& plain)
{
    const std::array<std::uint8_t, 16> digest = MD5OfByteArray(plain.value);
    CTextCipher cipher(DeriveFaceTemplateKey(digest));
    QByteArray stored(reinterpret_cast<const char*>(digest.data()), kDigestSize);
    stored += cipher.Encrypt(plain.value);
    return {plain.type, stored};
}

FaceTemplate DecodeFaceTemplate(const FaceTemplate& stored)
{
    if (stored.value.size() < kDigestSize)
        return {};
    std::array<std::uint8_t, 16> digest{};
    std::copy_n(reinterpret_cast<const std::uint8_t*>(stored.value.constData()), kDigestSize, digest.begin());
    CTextCipher cipher(DeriveFaceTemplateKey(digest));
    return {stored.type, cipher.Decrypt(stored.value.mid(kDigestSize))};
}
